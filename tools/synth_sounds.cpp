// Synthesises the game's short sound effects as 44.1 kHz 16-bit mono WAV files.
//
//   ie_synth_sounds OUT_DIR [NAME...]     (no names: all of them)
//   ie_synth_sounds --list
//
// Every effect is built from a few oscillators, envelopes and filters, then
// given a touch of room, normalised to its own peak level and faded at both
// ends so that nothing clicks.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Envelope, note and buffer lengths are derived from this rate through Samples or a division by
// kRate. The delay lengths in Room are plain sample counts, so a new rate would change the size of
// its echoes while the notes kept their pitch.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

// Equal temperament: 12 steps double the frequency and note 69 is 440 Hz, so Midi(81) gives 880.
// Fractional notes work too.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Small deterministic noise source (xorshift), so builds are reproducible.
class Noise {
public:
    // Xorshift can never leave state 0 and would return the same value for good, so a zero seed is
    // replaced by 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    // The state runs from 1 to 2^32 - 1, so dividing by 2^31 and subtracting 1 gives a value
    // strictly between -1 and 1. Each call advances the state, so the order of draws is part of
    // how an effect sounds.
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    // Moves Next from -1..1 to lo..hi: a draw of 0 in Range(2600, 4200) gives 3400.
    double Range(double lo, double hi) { return lo + (Next() + 1.0) * 0.5 * (hi - lo); }

private:
    uint32_t state_;
};

// RBJ biquad: low-pass, high-pass and band-pass.
class Biquad {
public:
    enum Kind { kLow, kHigh, kBand };
    // Set switches on kind_, so kind_ has to be initialised before the body runs.
    Biquad(Kind kind, double freq, double q) : kind_(kind) { Set(freq, q); }
    // Recomputes the coefficients only and leaves the sample history alone. Tone and FilteredNoise
    // rely on this to move the cutoff on every sample without a jump in the output.
    void Set(double freq, double q) {
        // The upper limit is 19845 Hz, below half the sample rate. Within these limits sin(w)
        // stays positive, so alpha is positive for any positive q and the filter stays stable.
        freq = std::clamp(freq, 20.0, kRate * 0.45);
        const double w = kTwoPi * freq / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w);
        double b0 = 0, b1 = 0, b2 = 0;
        switch (kind_) {
            case kLow:
                b0 = (1 - c) / 2;
                b1 = 1 - c;
                b2 = (1 - c) / 2;
                break;
            case kHigh:
                b0 = (1 + c) / 2;
                b1 = -(1 + c);
                b2 = (1 + c) / 2;
                break;
            case kBand:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
        }
        // Dividing everything by a0 here saves Run a division per sample.
        const double a0 = 1 + alpha;
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }
    double Run(double x) {
        // The output depends on the last two inputs and outputs. The older slot of each pair must
        // be overwritten first below, or both would end up holding the same sample.
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Band-limited saw and square by polyBLEP, so high notes do not alias.
double PolyBlep(double t, double dt) {
    // Here t is the phase from 0 to 1 and dt the phase step per sample. The correction touches
    // only the sample on either side of a jump: it starts at -1 for t = 0 and reaches 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // The mirror case just before the wrap: 0 at t = 1 - dt, rising towards +1 as t nears 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Osc {
public:
    enum Shape { kSine, kTriangle, kSaw, kSquare };
    explicit Osc(Shape shape) : shape_(shape) {}
    // The frequency may differ on every call. Phase is accumulated rather than computed from time,
    // so glides and vibrato bend the pitch without breaking the waveform.
    double Run(double freq) {
        const double dt = freq / kRate;
        double v = 0;
        switch (shape_) {
            case kSine: v = std::sin(kTwoPi * phase_); break;
            // Runs from -1 at phase 0 up to +1 at phase 0.5 and back.
            case kTriangle: v = 1.0 - 4.0 * std::fabs(phase_ - 0.5); break;
            // At phase 0 the raw saw is -1 and the correction is -1, so the result is 0, the
            // middle of the jump.
            case kSaw: v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); break;
            // A square jumps twice per cycle. The rise at phase 0 gets the correction added; for
            // the fall at 0.5 the phase is shifted by half a cycle and the correction is
            // subtracted.
            case kSquare: {
                v = phase_ < 0.5 ? 1.0 : -1.0;
                v += PolyBlep(phase_, dt);
                v -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
                break;
            }
        }
        phase_ += dt;
        // Keeps the phase in 0..1, the range that the shapes and PolyBlep expect.
        phase_ -= std::floor(phase_);
        return v;
    }

private:
    Shape shape_;
    double phase_ = 0;
};

// Attack, then exponential decay with time constant `tau`, released to zero
// over `release` seconds before `length`.
double Env(double t, double attack, double tau, double length, double release = 0.02) {
    // Handling the outside first also protects the divisions below: with attack 0 the ramp is
    // never chosen, and with release 0 the fade never starts.
    if (t < 0 || t >= length) return 0.0;
    double v = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    // The release scales whatever level the attack or decay has reached. With length 0.03 and
    // release 0.005, the factor at t = 0.0275 is 0.5.
    if (t > length - release) v *= (length - t) / release;
    return v;
}

// Fractions of a sample are cut off, not rounded.
int Samples(double seconds) { return static_cast<int>(seconds * kRate); }

void Mix(Buffer& out, double at, const Buffer& in, double gain = 1.0) {
    // The offset must not be negative, because it is added to an unsigned size. The output grows
    // with silence as needed and samples are summed, so layers may overlap, and the latest ending
    // layer sets the length.
    const int start = Samples(at);
    if (out.size() < start + in.size()) out.resize(start + in.size(), 0.0f);
    for (size_t i = 0; i < in.size(); ++i) out[start + i] += static_cast<float>(in[i] * gain);
}

// A struck bell or chime: two-operator FM whose brightness dies away faster
// than its loudness, plus a quiet octave partial.
Buffer Bell(double freq, double length, double tau, double ratio = 3.5, double index = 1.2,
            double attack = 0.004) {
    Buffer b(Samples(length));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The release is capped at 30 % of the length so that short bells keep a body: 0.12 s gets
        // 0.036 s of release instead of 0.05.
        const double env = Env(t, attack, tau, length, std::min(0.05, length * 0.3));
        // The modulation depth decays with about a third of tau. For tau 0.22 that is 0.077 s, so
        // the tone is nearly pure long before it is silent.
        const double idx = index * std::exp(-t / (tau * 0.35));
        const double mod = idx * std::sin(kTwoPi * freq * ratio * t);
        // The octave partial has its own decay on top of the envelope applied below, so after the
        // attack it fades three times as fast as the fundamental.
        const double v = std::sin(kTwoPi * freq * t + mod) +
                         0.18 * std::sin(kTwoPi * freq * 2.0 * t) * std::exp(-t / (tau * 0.5));
        b[i] = static_cast<float>(v * env);
    }
    return b;
}

// A metal ping with inharmonic partials (coins, keys, a cell door).
Buffer Metal(double freq, double length, double tau, const std::vector<double>& ratios, Noise& noise) {
    Buffer b(Samples(length));
    std::vector<double> phase(ratios.size());
    // Random start phases keep repeated hits from sounding identical. This takes one draw per
    // ratio, so changing the number of ratios alters everything drawn later from the same Noise.
    for (auto& p : phase) p = noise.Range(0, 1);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double v = 0;
        for (size_t k = 0; k < ratios.size(); ++k) {
            // Higher partials start quieter and die sooner. With tau 0.05, partial k = 2 has half
            // the amplitude of the first and a time constant of about 0.023 s.
            v += std::sin(kTwoPi * (freq * ratios[k] * t + phase[k])) *
                 std::exp(-t / (tau / (1.0 + 0.6 * k))) / (1.0 + 0.5 * k);
        }
        // The partials already decay on their own, so the envelope gets a tau of 10 s, nearly
        // flat, and supplies just the attack and the final release.
        b[i] = static_cast<float>(v * Env(t, 0.001, 10.0, length, std::min(0.04, length * 0.3)));
    }
    return b;
}

// A soft synth voice: oscillator through a low-pass whose cutoff follows an
// envelope, with a little vibrato after the onset.
struct Voice {
    // Several effects, such as Coin and Wait, fill this struct by position, so reordering the
    // fields or inserting one would silently change their sounds.
    Osc::Shape shape = Osc::kSaw;
    double attack = 0.01;
    double tau = 0.3;
    double cutoff = 2500;
    double cutoffEnv = 2500;  // added at the onset, decaying with tau
    double vibrato = 0.0;     // depth in semitones
    double detune = 0.0;      // second oscillator, in semitones (0: none)
};

// For each sample this works out the pitch, moves the filter, runs the oscillators through it and
// applies the envelope last, so that filter ringing is also gone by the end.
Buffer Tone(const Voice& v, double freq, double length, double glideTo = 0.0) {
    Buffer b(Samples(length));
    Osc a(v.shape), c(v.shape);
    Biquad lp(Biquad::kLow, v.cutoff, 0.8);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = freq;
        // The glide is geometric, covering equal musical intervals in equal times: from note 65 to
        // 67 it passes 66 halfway. A glideTo of 0 means no glide.
        if (glideTo > 0) f = freq * std::pow(glideTo / freq, std::min(1.0, t / length));
        // Vibrato swings 5.5 times a second and grows to full depth over the first 0.15 s, so the
        // note starts on pitch. It multiplies the glided frequency, so the two combine.
        if (v.vibrato > 0)
            f *= std::pow(2.0, v.vibrato * std::min(1.0, t / 0.15) * std::sin(kTwoPi * 5.5 * t) / 12.0);
        // The extra cutoff fades with half of tau, but no faster than 0.02 s. With cutoff 3000,
        // cutoffEnv 1000 and tau 0.05 the filter opens at 4000 Hz and falls towards 3000 with a
        // time constant of 0.025 s.
        lp.Set(v.cutoff + v.cutoffEnv * std::exp(-t / std::max(0.02, v.tau * 0.5)), 0.8);
        double s = a.Run(f);
        // Averaging keeps the level in range. The two oscillators drift apart slowly: a detune of
        // 0.12 on a 110 Hz note beats about 0.77 times a second.
        if (v.detune != 0) s = 0.5 * (s + c.Run(f * std::pow(2.0, v.detune / 12.0)));
        b[i] = static_cast<float>(lp.Run(s) * Env(t, v.attack, v.tau, length, std::min(0.04, length * 0.4)));
    }
    return b;
}

Buffer FilteredNoise(double length, Biquad::Kind kind, double fromHz, double toHz, double q, double attack,
                     double tau, Noise& noise) {
    Buffer b(Samples(length));
    Biquad f(kind, fromHz, q);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // A geometric sweep, so both frequencies must be above zero. From 350 to 3200 Hz the
        // midpoint is about 1058 Hz, not the arithmetic mean.
        f.Set(fromHz * std::pow(toHz / fromHz, t / length), q);
        b[i] = static_cast<float>(f.Run(noise.Next()) * Env(t, attack, tau, length));
    }
    return b;
}

// A small room (Schroeder: four combs into two all-passes) mixed in lightly.
void Room(Buffer& b, double wet, double tail = 0.25) {
    // Delays in samples, about 32 to 35 ms for the combs. They all differ so that the echoes do
    // not pile up on the same instants.
    const std::array<int, 4> combs{1557, 1617, 1491, 1422};
    const std::array<int, 2> passes{225, 556};
    // The added silence gives the echoes room to ring on after the dry sound ends; without it they
    // would be cut off at the last dry sample.
    b.resize(b.size() + Samples(tail), 0.0f);
    Buffer out(b.size(), 0.0f);
    for (int len : combs) {
        std::vector<double> line(len, 0.0);
        double store = 0;
        int at = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            // The slot is read before it is overwritten, which makes the delay exactly len
            // samples.
            const double y = line[at];
            // A one-pole low-pass in the feedback path, so each round trip loses more treble than
            // bass. The feedback of 0.78 below is under 1, so the echoes die out.
            store = y * 0.6 + store * 0.4;  // damping
            line[at] = b[i] * 0.25 + store * 0.78;
            if (++at == len) at = 0;
            out[i] += static_cast<float>(y);
        }
    }
    // These run one after the other over the combs' sum, in place. The delay line needs the
    // incoming value of s, so it is written before s is replaced.
    for (int len : passes) {
        std::vector<double> line(len, 0.0);
        int at = 0;
        for (auto& s : out) {
            const double y = line[at];
            line[at] = s + y * 0.5;
            s = static_cast<float>(y - s * 0.5);
            if (++at == len) at = 0;
        }
    }
    // The dry signal stays at full level and wet sets only the echoes. Nothing is added during the
    // first 1422 samples, the shortest comb delay.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<float>(b[i] + wet * out[i]);
}

// Trim trailing near-silence, normalise to `peak`, fade both ends.
void Finish(Buffer& b, double peak) {
    // Trimming comes before the gain, so the threshold applies to the raw mix and not to the final
    // level.
    size_t end = b.size();
    while (end > 0 && std::fabs(b[end - 1]) < 1e-4f) --end;
    // At least 0.02 s is kept, padded with zeros if need be. This also means that the buffer is
    // never empty, which the size subtraction and the fade divisions below depend on.
    b.resize(std::max<size_t>(end, Samples(0.02)));
    float maxAbs = 0;
    for (float s : b) maxAbs = std::max(maxAbs, std::fabs(s));
    // A silent buffer gets gain 0 instead of a division by zero.
    const double gain = maxAbs > 0 ? peak / maxAbs : 0.0;
    // Capping the fades at a quarter and a third of the length keeps them from overlapping in very
    // short sounds.
    const size_t fadeIn = std::min<size_t>(Samples(0.001), b.size() / 4);
    const size_t fadeOut = std::min<size_t>(Samples(0.015), b.size() / 3);
    for (size_t i = 0; i < b.size(); ++i) {
        double g = gain;
        if (i < fadeIn) g *= static_cast<double>(i) / fadeIn;
        // The last sample gets a factor of exactly 0, as the first one does in the fade-in.
        if (i >= b.size() - fadeOut) g *= static_cast<double>(b.size() - 1 - i) / fadeOut;
        b[i] = static_cast<float>(b[i] * g);
    }
}

// ---------------------------------------------------------------- effects

Buffer Click() {
    // Effects that need noise make their own generator with a fixed seed, so the result does not
    // depend on which other effects are rendered or in what order.
    Noise n(11);
    Buffer b;
    Buffer blip(Samples(0.03));
    for (size_t i = 0; i < blip.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        blip[i] = static_cast<float>(std::sin(kTwoPi * 1750 * t) * Env(t, 0.0008, 0.006, 0.03, 0.005));
    }
    Mix(b, 0, blip);
    Mix(b, 0, FilteredNoise(0.02, Biquad::kBand, 3200, 2600, 1.5, 0.0005, 0.003, n), 0.5);
    // The order used throughout: mix the layers, then Room, then Finish. Room lengthens the buffer
    // and changes its peak, so trimming and normalising must follow. Since Finish rescales the
    // total, the Mix gains only set the balance between layers.
    Room(b, 0.08, 0.08);
    Finish(b, 0.45);
    return b;
}

Buffer Info() {
    Buffer b;
    Mix(b, 0.0, Bell(Midi(81), 0.7, 0.22, 2.0, 0.8, 0.006));  // A5
    Mix(b, 0.13, Bell(Midi(88), 0.9, 0.3, 2.0, 0.8, 0.006));  // E6
    Room(b, 0.18, 0.3);
    Finish(b, 0.6);
    return b;
}

Buffer Money() {
    Noise n(23);
    Buffer b;
    // "cha": a short bright rattle of the drawer, then the "ching".
    Mix(b, 0.0, FilteredNoise(0.05, Biquad::kBand, 5000, 3500, 1.2, 0.001, 0.012, n), 0.35);
    // A ratio just off a whole number puts the FM sidebands slightly out of tune, which gives a
    // shimmer that the plain 2.0 used in Info does not have.
    Mix(b, 0.06, Bell(Midi(91), 0.8, 0.28, 3.01, 1.5, 0.002), 0.7);  // G6
    Mix(b, 0.06, Bell(Midi(96), 0.8, 0.25, 3.01, 1.2, 0.002), 0.5);  // C7
    // Sparkle: coins settling.
    const std::array<double, 5> at{0.1, 0.16, 0.21, 0.27, 0.34};
    for (size_t i = 0; i < at.size(); ++i) {
        // The pitch is drawn before Metal draws its three phases from the same generator. The gain
        // falls from 0.22 for the first coin to 0.10 for the fifth.
        Mix(b, at[i], Metal(n.Range(2600, 4200), 0.25, 0.05, {1.0, 2.76, 5.4}, n), 0.22 - 0.03 * i);
    }
    Room(b, 0.15, 0.25);
    Finish(b, 0.62);
    return b;
}

Buffer Warning() {
    Buffer b;
    Voice v;
    v.shape = Osc::kSaw;
    v.attack = 0.01;
    // Much longer than the notes, so they hold almost level until their release.
    v.tau = 1.0;
    v.cutoff = 520;
    v.cutoffEnv = 300;
    v.detune = 0.12;
    Mix(b, 0.0, Tone(v, Midi(45), 0.15));  // A2
    Mix(b, 0.2, Tone(v, Midi(44), 0.22));  // G#2, a little lower: "no"
    Room(b, 0.1, 0.15);
    Finish(b, 0.6);
    return b;
}

Buffer LevelUp() {
    Noise n(31);
    Buffer b;
    Voice v;
    v.shape = Osc::kSquare;
    v.attack = 0.008;
    v.tau = 0.25;
    v.cutoff = 1400;
    v.cutoffEnv = 2500;
    const std::array<int, 5> notes{72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        Voice w = v;
        if (last) {
            w.tau = 0.45;
            w.vibrato = 0.25;
        }
        // Notes start 0.075 s apart but last 0.14 s, so neighbours overlap and the run sounds
        // connected. The bell below doubles each note an octave higher.
        Mix(b, 0.075 * i, Tone(w, Midi(notes[i]), last ? 0.6 : 0.14), 0.5);
        Mix(b, 0.075 * i, Bell(Midi(notes[i] + 12), last ? 0.6 : 0.2, 0.15, 2.0, 0.6), 0.25);
    }
    for (int i = 0; i < 6; ++i) {
        Mix(b, 0.32 + 0.05 * i, Metal(Midi(96 + 2 * i), 0.25, 0.06, {1.0, 2.0, 3.01}, n), 0.12);
    }
    Room(b, 0.18, 0.3);
    Finish(b, 0.62);
    return b;
}

// Returns a fresh value each time, so callers can adjust their copy without affecting other
// effects.
Voice Brass() {
    Voice v;
    v.shape = Osc::kSaw;
    v.attack = 0.03;
    v.tau = 0.6;
    v.cutoff = 900;
    v.cutoffEnv = 1800;
    v.detune = 0.08;
    return v;
}

Buffer JobDone() {
    Buffer b;
    const Voice v = Brass();
    Mix(b, 0.0, Tone(v, Midi(67), 0.1), 0.5);  // G4
    Mix(b, 0.1, Tone(v, Midi(72), 0.1), 0.5);  // C5
    Mix(b, 0.2, Tone(v, Midi(76), 0.1), 0.5);  // E5
    Voice hold = v;
    hold.vibrato = 0.2;
    hold.tau = 0.8;
    // The melody's last note is held while two quieter voices fill in the chord beneath it, all
    // starting as the third step ends.
    Mix(b, 0.3, Tone(hold, Midi(79), 0.55), 0.55);  // G5
    Mix(b, 0.3, Tone(hold, Midi(72), 0.55), 0.3);
    Mix(b, 0.3, Tone(hold, Midi(76), 0.55), 0.3);
    Mix(b, 0.3, Bell(Midi(91), 0.6, 0.2, 2.0, 0.5), 0.15);
    Room(b, 0.2, 0.3);
    Finish(b, 0.62);
    return b;
}

Buffer HackAlarm() {
    Buffer b(Samples(1.6));
    Osc o(Osc::kSquare), sub(Osc::kTriangle);
    Biquad lp(Biquad::kLow, 2400, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The 1.6 s buffer holds exactly two cycles, so the siren ends at the bottom of its sweep.
        const double cycle = std::fmod(t, 0.8) / 0.8;  // up for 60 %, down for 40 %
        const double rise = cycle < 0.6 ? cycle / 0.6 : 1.0 - (cycle - 0.6) / 0.4;
        // Sweeps 0.9 octave, from 620 Hz to about 1157 Hz and back.
        const double f = 620.0 * std::pow(2.0, rise * 0.9);
        const double v = 0.55 * o.Run(f) + 0.45 * sub.Run(f);
        // A tau of 100 s keeps the envelope flat between attack and release. The second factor is
        // a 12 Hz tremolo between 0.7 and 1.0.
        b[i] = static_cast<float>(lp.Run(v) * Env(t, 0.03, 100.0, 1.6, 0.12) *
                                  (0.85 + 0.15 * std::sin(kTwoPi * 12 * t)));
    }
    Room(b, 0.12, 0.2);
    Finish(b, 0.45);
    return b;
}

Buffer Buy() {
    Noise n(41);
    Buffer b;
    // A coin dropped on the counter: bounces that come faster and softer.
    double at = 0;
    double gap = 0.11;
    double gain = 1.0;
    for (int i = 0; i < 5; ++i) {
        // With the factors below, the hits land at 0, 0.11, 0.178, 0.220 and 0.247 s, at gains of
        // 0.5, 0.3, 0.18, 0.108 and 0.065.
        Mix(b, at, Metal(3100, 0.22, 0.07, {1.0, 1.52, 2.76, 4.1}, n), gain * 0.5);
        at += gap;
        gap *= 0.62;
        gain *= 0.6;
    }
    Mix(b, 0.0, Bell(Midi(88), 0.5, 0.16, 3.01, 1.0, 0.002), 0.3);
    Room(b, 0.12, 0.2);
    Finish(b, 0.55);
    return b;
}

Buffer Payout() {
    Noise n(59);
    Buffer b;
    // A handful of coins poured onto a pile: quick bright pings that thicken and settle,
    // over a rising two-note chime.
    double at = 0.0;
    for (int i = 0; i < 11; ++i) {
        const double gain = 0.34 * (1.0 - 0.05 * i);
        Mix(b, at, Metal(n.Range(2900, 4300), 0.2, 0.05, {1.0, 1.52, 2.76, 4.1}, n), gain);
        // The wait is 35 to 55 ms at random plus 6 ms per coin already played, so the pouring
        // slows down while the gain above falls from 0.34 to 0.17.
        at += 0.035 + 0.02 * n.Range(0, 1) + 0.006 * i;
    }
    Mix(b, 0.02, Bell(Midi(84), 0.35, 0.12, 2.0, 0.7), 0.45);  // C6
    Mix(b, 0.12, Bell(Midi(91), 0.6, 0.22, 2.0, 0.7), 0.5);   // G6
    Room(b, 0.14, 0.22);
    Finish(b, 0.6);
    return b;
}

Buffer Collect() {
    Buffer b;
    Mix(b, 0.0, Bell(Midi(83), 0.25, 0.09, 2.0, 0.7), 0.8);  // B5
    Mix(b, 0.07, Bell(Midi(88), 0.4, 0.15, 2.0, 0.7), 0.8);  // E6
    Room(b, 0.15, 0.2);
    Finish(b, 0.55);
    return b;
}

Buffer Coin() {
    Noise n(43);
    Buffer b;
    Mix(b, 0.0, Tone(Voice{Osc::kSquare, 0.002, 0.05, 3000, 1000, 0, 0}, Midi(83), 0.06), 0.4);  // B5
    Voice high{Osc::kSquare, 0.002, 0.16, 3500, 1500, 0, 0};
    // Starts 5 ms before the first note ends, so there is no gap between the two.
    Mix(b, 0.055, Tone(high, Midi(88), 0.3), 0.4);  // E6
    Mix(b, 0.055, Metal(Midi(100), 0.3, 0.08, {1.0, 2.0}, n), 0.1);
    Room(b, 0.1, 0.15);
    Finish(b, 0.5);
    return b;
}

Buffer Problem() {
    Buffer b;
    Voice v{Osc::kTriangle, 0.008, 0.12, 1200, 600, 0, 0};
    Mix(b, 0.0, Tone(v, Midi(64), 0.14));  // E4
    Mix(b, 0.15, Tone(v, Midi(60), 0.2));  // C4
    Room(b, 0.1, 0.15);
    Finish(b, 0.55);
    return b;
}

Buffer Choose() {
    Buffer b(Samples(0.12));
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The phase is f * t and not a running sum, so the heard pitch differs from f: it starts
        // at 1220 Hz, crosses 520 at 15 ms, dips to about 425 near 30 ms and then returns towards
        // 520.
        const double f = 520 + 700 * std::exp(-t / 0.015);
        b[i] = static_cast<float>(std::sin(kTwoPi * f * t) * Env(t, 0.002, 0.03, 0.12, 0.02));
    }
    Mix(b, 0.035, Bell(Midi(84), 0.12, 0.04, 2.0, 0.4), 0.35);
    Room(b, 0.1, 0.1);
    Finish(b, 0.5);
    return b;
}

Buffer Pop() {
    Buffer b(Samples(0.09));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double f = 300 + 900 * (t / 0.09);  // a bubble rises in pitch
        // Summing the phase makes the heard pitch equal f, rising from 300 to 1200 Hz.
        phase += f / kRate;
        b[i] = static_cast<float>(std::sin(kTwoPi * phase) * Env(t, 0.002, 0.025, 0.09, 0.015));
    }
    Room(b, 0.08, 0.08);
    Finish(b, 0.5);
    return b;
}

Buffer Whoosh() {
    Noise n(53);
    // The long attack makes the noise swell for 0.12 s while the band sweeps upwards, so it has no
    // hard onset.
    Buffer b = FilteredNoise(0.35, Biquad::kBand, 350, 3200, 1.6, 0.12, 0.12, n);
    Room(b, 0.15, 0.15);
    Finish(b, 0.42);
    return b;
}

Buffer Win() {
    Noise n(61);
    Buffer b;
    Voice v{Osc::kSquare, 0.004, 0.2, 1500, 2000, 0, 0};
    const std::array<int, 6> notes{72, 76, 79, 76, 79, 84};
    // Two groups of three notes with a longer pause between them; the last start, 0.54, is
    // repeated below for the brass chord.
    const std::array<double, 6> at{0.0, 0.09, 0.18, 0.36, 0.45, 0.54};
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool last = i + 1 == notes.size();
        Voice w = v;
        if (last) {
            w.tau = 0.5;
            w.vibrato = 0.2;
        }
        Mix(b, at[i], Tone(w, Midi(notes[i]), last ? 0.6 : 0.12), 0.45);
        Mix(b, at[i], Bell(Midi(notes[i] + 12), last ? 0.7 : 0.2, 0.16, 2.0, 0.5), 0.25);
    }
    Mix(b, 0.54, Tone(Brass(), Midi(64), 0.6), 0.25);
    Mix(b, 0.54, Tone(Brass(), Midi(67), 0.6), 0.25);
    for (int i = 0; i < 5; ++i) Mix(b, 0.6 + 0.06 * i, Metal(Midi(98 + i), 0.2, 0.05, {1.0, 2.76}, n), 0.1);
    Room(b, 0.2, 0.35);
    Finish(b, 0.62);
    return b;
}

Buffer Lose() {
    Buffer b;
    Voice v = Brass();
    v.cutoff = 600;
    v.cutoffEnv = 900;
    v.tau = 0.5;
    const std::array<int, 3> notes{67, 66, 65};  // G4 F#4 F4 ... then E4 held
    // Each note lasts 0.25 s in a 0.28 s step, leaving a short silence. The held note enters at
    // 0.84 s, exactly three steps in.
    for (size_t i = 0; i < notes.size(); ++i) Mix(b, 0.28 * i, Tone(v, Midi(notes[i]), 0.25), 0.5);
    Voice last = v;
    last.vibrato = 0.45;
    last.tau = 1.0;
    Mix(b, 0.84, Tone(last, Midi(64), 0.8), 0.5);
    Room(b, 0.15, 0.3);
    Finish(b, 0.55);
    return b;
}

Buffer Tap() {
    Noise n(71);
    Buffer b;
    // A soft key press: a short click of plastic over a low thump.
    Mix(b, 0, FilteredNoise(0.035, Biquad::kBand, 2600, 1800, 2.0, 0.0005, 0.006, n), 0.6);
    Buffer thump(Samples(0.05));
    for (size_t i = 0; i < thump.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // With time inside the bracket as well as outside, the heard pitch is 180 - 1200 * t,
        // falling from 180 to 120 Hz over the 0.05 s.
        thump[i] =
            static_cast<float>(std::sin(kTwoPi * (180 - 600 * t) * t) * Env(t, 0.001, 0.012, 0.05, 0.01));
    }
    Mix(b, 0, thump, 0.5);
    Room(b, 0.06, 0.06);
    Finish(b, 0.42);
    return b;
}

Buffer Upgrade() {
    Noise n(83);
    Buffer b;
    const std::array<int, 7> notes{67, 69, 72, 74, 76, 79, 84};  // G major pentatonic rising
    for (size_t i = 0; i < notes.size(); ++i) {
        // Later notes ring longer: the length grows from 0.35 to 0.65 s and tau from 0.12 to 0.24,
        // so the run opens out at the top.
        Mix(b, 0.05 * i, Bell(Midi(notes[i] + 12), 0.35 + 0.05 * i, 0.12 + 0.02 * i, 2.0, 0.9), 0.35);
    }
    Mix(b, 0.0, FilteredNoise(0.45, Biquad::kBand, 1500, 7000, 3.0, 0.2, 0.1, n), 0.12);
    Room(b, 0.2, 0.3);
    Finish(b, 0.58);
    return b;
}

Buffer JailDoor() {
    Noise n(89);
    Buffer b;
    Mix(b, 0.0, FilteredNoise(0.08, Biquad::kLow, 1800, 600, 0.7, 0.001, 0.02, n), 0.6);
    // Three layers of metal with different decays: this low one rings longest, the next is
    // brighter and shorter, and the last is a brief, late tick.
    Mix(b, 0.0, Metal(142, 1.3, 0.45, {1.0, 1.47, 2.09, 2.56, 3.9}, n), 0.8);
    Mix(b, 0.0, Metal(430, 0.8, 0.2, {1.0, 2.3, 3.7}, n), 0.25);
    Mix(b, 0.18, Metal(1900, 0.2, 0.04, {1.0, 1.8}, n), 0.12);  // the bolt
    Room(b, 0.3, 0.5);
    Finish(b, 0.6);
    return b;
}

Buffer ComeOn() {
    Buffer b;
    Voice v = Brass();
    v.cutoffEnv = 2500;
    Mix(b, 0.0, Tone(v, Midi(62), 0.12), 0.5);  // D4
    Voice bend = v;
    bend.tau = 0.5;
    Mix(b, 0.16, Tone(bend, Midi(65), 0.35, Midi(67)), 0.5);  // F4 sliding to G4
    // Slides in parallel with the voice above, seven semitones below it all the way.
    Mix(b, 0.16, Tone(bend, Midi(58), 0.35, Midi(60)), 0.3);
    Room(b, 0.15, 0.2);
    Finish(b, 0.55);
    return b;
}

Buffer YouGot() {
    Buffer b;
    Voice v{Osc::kTriangle, 0.01, 0.3, 3000, 1000, 0.15, 0};
    // Glides up a full octave; the bells enter at 0.3 s, just before it arrives.
    Mix(b, 0.0, Tone(v, Midi(72), 0.35, Midi(84)), 0.5);
    Mix(b, 0.3, Bell(Midi(88), 0.5, 0.2, 2.0, 0.8), 0.4);
    Mix(b, 0.3, Bell(Midi(91), 0.5, 0.2, 2.0, 0.8), 0.3);
    Room(b, 0.18, 0.25);
    Finish(b, 0.55);
    return b;
}

Buffer Yes() {
    Noise n(97);
    Buffer b;
    Voice stab = Brass();
    stab.attack = 0.008;
    stab.tau = 0.25;
    stab.cutoffEnv = 3000;
    // All five notes start together, so their levels add up, hence the low gain for each.
    for (int note : {60, 64, 67, 71, 74}) Mix(b, 0.0, Tone(stab, Midi(note), 0.45), 0.22);  // Cmaj9
    Mix(b, 0.0, FilteredNoise(0.5, Biquad::kHigh, 6000, 5000, 0.7, 0.002, 0.15, n), 0.15);  // cymbal
    Mix(b, 0.0, Bell(Midi(84), 0.5, 0.2, 2.0, 0.6), 0.2);
    Room(b, 0.2, 0.3);
    Finish(b, 0.6);
    return b;
}

Buffer Wopie() {
    Buffer b(Samples(0.5));
    double phase = 0;
    Biquad lp(Biquad::kLow, 3000, 0.7);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Slide whistle: up, a quick dip, up again to the top.
        const double curve =
            t < 0.22 ? t / 0.22 : (t < 0.28 ? 1.0 - (t - 0.22) * 4 : 0.76 + (t - 0.28) * 1.4);
        // The curve's pieces meet at 1.0 and at 0.76, so the pitch never jumps. It climbs from 700
        // to about 1724 Hz, dips to about 1388 and ends near 1833. The curve peaks at about 1.07,
        // so the cap of 1.2 is not reached.
        const double f = 700 * std::pow(2.0, 1.3 * std::min(curve, 1.2));
        phase += f / kRate;
        const double v = std::sin(kTwoPi * phase) + 0.15 * std::sin(2 * kTwoPi * phase);
        b[i] = static_cast<float>(lp.Run(v) * Env(t, 0.02, 10.0, 0.5, 0.08) *
                                  (1.0 + 0.08 * std::sin(kTwoPi * 7 * t)));
    }
    Room(b, 0.12, 0.2);
    Finish(b, 0.5);
    return b;
}

Buffer Gift() {
    Noise n(101);
    Buffer b;
    const std::array<int, 8> notes{72, 76, 79, 83, 84, 88, 91, 96};  // a glittering Cmaj7 run
    for (size_t i = 0; i < notes.size(); ++i) {
        Mix(b, 0.045 * i, Bell(Midi(notes[i]), 0.6, 0.2, 2.0, 0.7), 0.3);
    }
    // A longer bell enters one step after the run's last note and rings beneath its tail.
    Mix(b, 0.36, Bell(Midi(84), 1.0, 0.4, 3.5, 1.0), 0.35);
    Mix(b, 0.0, FilteredNoise(0.8, Biquad::kBand, 4000, 9000, 4.0, 0.3, 0.2, n), 0.08);
    Room(b, 0.25, 0.4);
    Finish(b, 0.6);
    return b;
}

Buffer Wait() {
    Buffer b;
    Voice v{Osc::kSine, 0.01, 0.1, 3000, 0, 0, 0};
    Mix(b, 0.0, Tone(v, Midi(69), 0.13), 0.6);  // A4
    Mix(b, 0.16, Tone(v, Midi(64), 0.2), 0.6);  // E4
    Room(b, 0.12, 0.15);
    Finish(b, 0.5);
    return b;
}

struct Effect {
    // Serves both as the command-line name and as the output file's base name, so it must be
    // unique in the table.
    const char* name;
    std::function<Buffer()> make;
};

const std::vector<Effect>& Effects() {
    // Built once, on the first call. It stores functions, not buffers, so listing or checking
    // names renders nothing.
    static const std::vector<Effect> all = {
        {"click", Click},
        {"info", Info},
        {"money", Money},
        {"warning", Warning},
        {"levelup", LevelUp},
        {"jobdone", JobDone},
        {"hackalarm", HackAlarm},
        {"buy", Buy},
        {"collect", Collect},
        {"coin", Coin},
        {"payout", Payout},
        {"problem", Problem},
        {"choose", Choose},
        {"pop", Pop},
        {"whoosh", Whoosh},
        {"win", Win},
        {"lose", Lose},
        {"tap", Tap},
        {"upgrade", Upgrade},
        {"jaildoor", JailDoor},
        {"comeon", ComeOn},
        {"yougot", YouGot},
        {"yes", Yes},
        {"wopie", Wopie},
        {"gift", Gift},
        {"wait", Wait},
    };
    return all;
}

void Put16(std::ofstream& out, uint16_t v) {
    // WAV stores numbers low byte first; splitting them by hand gives the same file on any host.
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& path, const Buffer& b) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t bytes = static_cast<uint32_t>(b.size() * 2);
    out.write("RIFF", 4);
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data header, then the samples.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    // Bytes per second: one channel of 2 bytes per sample. The next two fields are the bytes per
    // sample frame and the bits per sample.
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : b) {
        // Clamping prevents values beyond full scale from wrapping round to the opposite sign. A
        // sample of 0.6 becomes 19660.
        const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // A failed write leaves the stream in an error state, so one check here covers all the writes
    // above.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    // Tested first, as the first argument would otherwise be taken for the output directory.
    if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const auto& e : Effects()) std::printf("%s\n", e.name);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [NAME...] | --list\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    std::vector<std::string> wanted(argv + 2, argv + argc);
    // All names are checked before anything is rendered, so a mistyped one stops the run without
    // writing any file.
    for (const auto& w : wanted) {
        if (std::none_of(Effects().begin(), Effects().end(), [&](const Effect& e) { return w == e.name; })) {
            std::fprintf(stderr, "synth_sounds: no effect named \"%s\"\n", w.c_str());
            return 1;
        }
    }
    for (const auto& e : Effects()) {
        // Looping over the table rather than the request means that files come out in table order
        // and a name given twice is rendered once.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), e.name) == wanted.end()) continue;
        const std::string path = dir + "/" + e.name + ".wav";
        // The directory has to exist already, since opening a file does not create it. The first
        // failure ends the run, and files written before it stay in place.
        if (!WriteWav(path, e.make())) {
            std::fprintf(stderr, "synth_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
