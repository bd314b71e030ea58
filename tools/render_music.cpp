// Renders a song score (assets/music/*.txt) through a General MIDI sound font
// with FluidSynth and writes it as Ogg Vorbis (and optionally WAV), ready to
// loop: the end of the song is played into its own beginning, so the file
// restarts without a gap or a cut-off tail.
//
//   ie_render_music --sf2 FONT.sf2 --out SONG.ogg [--wav SONG.wav] [--quality Q] [--report] SCORE.txt
//
// Score format (one directive a line, "#" after a space starts a comment):
//
//   tempo 96                 quarter notes per minute
//   bar 4/4                  time signature (bar length)
//   swing 8 0.62             every pair of eighths (or 16ths) splits 62:38
//   reverb room=0.6 level=0.5 damp=0.3 width=0.8
//   gain -17                 loudness target, dB RMS
//   track NAME prog=N [bank=N] [drums] [kit=N] vol=0..127 pan=-64..63 rev=0..127
//         cho=0..127 oct=N centre=NOTE vel=1..127 gate=0..1 human=MS bendrange=N [mono]
//   pattern NAME step=S      then indented lines of tokens (S steps per whole note)
//   section NAME bars=N      then indented lines:
//       chords C Am7 | F G7  (a chord a bar, "|" between bars; several share a bar;
//                             "." repeats the chord before it)
//       TRACK: PAT PAT*2 PAT+12 @-10   (tiled to fill the section)
//       lfo TRACK expr|bend|pan|mod period=STEPS16 lo=A hi=B shape=sine|tri|saw
//   form A A B A             the sections in order; the whole form loops
//
// Pattern tokens, one per step: "." rest, "-" hold, a note "c5" "f#4" "eb3"
// (a letter without octave takes the octave of the note before it), chords
// joined by "+" ("c4+e4+g4"). Relative to the chord of the moment: "R" bass
// note, "1" "3" "5" "7" "9" "6" "4" "2" "8" "10" "12" chord degrees from the
// track's octave, "X" the chord voiced around the track's centre; "'" or ","
// after a relative token moves it an octave up or down. "!" after a token
// accents it, "?" softens it. Drum patterns have lines "kick: x . o X".
#include <fluidsynth.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Samples per second for the synthesiser and both output formats. The filter and limiter derive
// their constants from it as well, so their times in seconds hold if it changes.
constexpr int kRate = 44100;

// Ends the process with status 1. Since it does not return, code after a failed check can rely on
// the condition that was checked.
[[noreturn]] void Die(const std::string& msg) {
    std::fprintf(stderr, "render_music: %s\n", msg.c_str());
    std::exit(1);
}

// "#" starts a comment at the start of a line or after a space; inside a
// word it is a sharp ("c#5", "F#m7").
std::string StripComment(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// ------------------------------------------------------------------ chords

struct Chord {
    // True means no harmony: Resolve then drops chord-relative notes, so such a step sounds like a
    // rest.
    bool none = true;
    int root = 0;  // pitch class
    // Pitch class of a slash bass, or -1 when the chord has none and "R" falls back to the root.
    int bass = -1;
    // Semitones above the root, rising, with the root itself first as 0.
    std::vector<int> intervals;
};

// Reads a letter and an optional accidental at position at, and moves at past what it used, so the
// caller can parse the rest. "Bb7" gives 11 - 1 = 10 and leaves at on the "7". If no note letter
// is found, at stays where it was.
std::optional<int> PitchClass(const std::string& s, size_t& at) {
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (at >= s.size()) return std::nullopt;
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[at])));
    if (c < 'a' || c > 'g') return std::nullopt;
    int pc = base[c - 'a'];
    ++at;
    if (at < s.size() && s[at] == '#') {
        ++pc;
        ++at;
    } else if (at < s.size() && s[at] == 'b') {
        --pc;
        ++at;
    }
    // Wraps the two accidentals that leave the octave: C flat is -1 and becomes 11, B sharp is 12
    // and becomes 0.
    return (pc + 12) % 12;
}

// Splits a symbol into root, quality and slash bass. "F#m7/C#" gives root 6, bass 1 and the
// quality "m7", hence intervals 0 3 7 10. An unknown spelling returns nullopt, while the symbols
// for no chord return a valid Chord with none set.
std::optional<Chord> ParseChord(const std::string& sym) {
    Chord c;
    if (sym == "N.C." || sym == "NC" || sym == "-") return c;
    size_t at = 0;
    auto root = PitchClass(sym, at);
    if (!root) return std::nullopt;
    c.none = false;
    c.root = *root;
    std::string quality = sym.substr(at);
    const size_t slash = quality.find('/');
    if (slash != std::string::npos) {
        size_t b = slash + 1;
        auto bass = PitchClass(quality, b);
        // The bass has to use up everything after the slash. "C6/9" is therefore rejected, as 9 is
        // no note name; that chord is spelled "C69".
        if (!bass || b != quality.size()) return std::nullopt;
        c.bass = *bass;
        quality = quality.substr(0, slash);
    }
    // Keys are matched exactly and with their case. A new row must begin with 0 for the root,
    // because Voicing drops the first entry when a chord is too big.
    static const std::map<std::string, std::vector<int>> table = {
        {"", {0, 4, 7}},
        {"m", {0, 3, 7}},
        {"5", {0, 7}},
        {"7", {0, 4, 7, 10}},
        {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},
        {"mmaj7", {0, 3, 7, 11}},
        {"6", {0, 4, 7, 9}},
        {"m6", {0, 3, 7, 9}},
        {"9", {0, 4, 7, 10, 14}},
        {"maj9", {0, 4, 7, 11, 14}},
        {"m9", {0, 3, 7, 10, 14}},
        {"add9", {0, 4, 7, 14}},
        {"madd9", {0, 3, 7, 14}},
        {"sus2", {0, 2, 7}},
        {"sus4", {0, 5, 7}},
        {"sus", {0, 5, 7}},
        {"7sus4", {0, 5, 7, 10}},
        {"dim", {0, 3, 6}},
        {"dim7", {0, 3, 6, 9}},
        {"m7b5", {0, 3, 6, 10}},
        {"aug", {0, 4, 8}},
        {"+", {0, 4, 8}},
        {"13", {0, 4, 10, 14, 21}},
        {"7b9", {0, 4, 7, 10, 13}},
        {"m11", {0, 3, 7, 10, 14, 17}},
        {"69", {0, 4, 7, 9, 14}},
    };
    auto it = table.find(quality);
    if (it == table.end()) return std::nullopt;
    c.intervals = it->second;
    return c;
}

// Interval above the root for a chord degree, taking the chord's own tone
// when it has one of that kind.
int Degree(const Chord& c, int degree) {
    auto has = [&](int iv) {
        return std::find(c.intervals.begin(), c.intervals.end(), iv) != c.intervals.end();
    };
    // Returns the first listed interval that the chord contains, so the order of options is the
    // order of preference; fallback serves chords that have none of them.
    auto first = [&](std::initializer_list<int> options, int fallback) {
        for (int o : options)
            if (has(o)) return o;
        return fallback;
    };
    switch (degree) {
        case 1: return 0;
        case 2: return 2;
        // Major third, minor third, then the fourth or second of a suspended chord. Cm7 gives 3,
        // Csus4 gives 5, and the bare fifth "C5" gets the fallback 4.
        case 3: return first({4, 3, 5, 2}, 4);
        case 4: return 5;
        // A diminished chord gives 6 and an augmented one 8, so a bass line on "1 5" follows the
        // altered fifth.
        case 5: return first({7, 6, 8}, 7);
        case 6: return 9;
        // Takes the seventh, or the sixth of a 6 or dim7 chord. A plain triad has neither and gets
        // the octave, 12, which fits any harmony.
        case 7: return first({10, 11, 9}, 12);
        case 8: return 12;
        case 9: return first({14, 13, 15}, 14);
        // The third an octave higher, with the same choices as degree 3, so the two agree on major
        // or minor.
        case 10: return 12 + first({4, 3, 5, 2}, 4);
        case 11: return 17;
        case 12: return 12 + first({7, 6, 8}, 7);
        case 13: return 21;
        default: return 0;
    }
}

// Voices the chord near `centre`: each pitch class placed in the octave
// nearest to it, so successive chords move little.
std::vector<int> Voicing(const Chord& c, int centre) {
    std::vector<int> classes;
    for (int iv : c.intervals) {
        // Reduced to pitch classes, since the octave is chosen afresh below. The duplicate test
        // keeps one note per class.
        const int pc = (c.root + iv) % 12;
        if (std::find(classes.begin(), classes.end(), pc) == classes.end()) classes.push_back(pc);
    }
    // Big chords: leave out the fifth, then the root (the bass has it).
    if (classes.size() > 4) {
        // A perfect fifth is looked for, so an altered fifth, which gives the chord its colour,
        // stays in.
        const int fifth = (c.root + 7) % 12;
        auto it = std::find(classes.begin(), classes.end(), fifth);
        if (it != classes.end()) classes.erase(it);
    }
    // The root is still in front here, as the intervals begin with 0 and removing the fifth does
    // not move it. C9 has five classes and loses G alone; Cm11 has six and loses G and C.
    if (classes.size() > 4) classes.erase(classes.begin());
    std::vector<int> notes;
    for (int pc : classes) {
        // Places the class in the twelve notes from centre - 6 to centre + 5. With centre 64 and
        // class 0: (0 - 58) % 12 is -10, plus 12 is 2, and 58 + 2 = 60. The second modulo is
        // needed because % keeps the sign of a negative left side.
        int n = centre - 6 + ((pc - (centre - 6)) % 12 + 12) % 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// ------------------------------------------------------------------ scores

struct NoteSpec {
    // kAbsolute holds a MIDI note. The other three depend on the chord sounding at that step and
    // are turned into notes by Resolve, so one pattern can serve many chords.
    enum Kind { kAbsolute, kBass, kDegree, kVoicing } kind = kAbsolute;
    int value = 0;   // midi note, or degree
    int octave = 0;  // shift in octaves for relative notes
};

// One step of a melodic pattern. A hold lengthens what is sounding, whereas a rest ends it.
struct Token {
    enum Kind { kRest, kHold, kNotes } kind = kRest;
    std::vector<NoteSpec> notes;
    // Velocity change from "!" and "?", added to the track's and the item's velocity.
    int accent = 0;
};

struct DrumLine {
    int note = 36;
    std::vector<int> hits;  // velocity per step, 0 = none
};

struct Pattern {
    std::string name;
    int step = 8;
    bool drums = false;
    std::vector<Token> tokens;
    // One entry per drum name, in the order the parser met them; its drumName_ list runs in
    // parallel by index.
    std::vector<DrumLine> lines;
    int line = 0;
    // Steps in the pattern. The first drum line can stand for all, because FinishBlock rejects
    // lines of differing length.
    size_t Length() const { return drums ? (lines.empty() ? 0 : lines[0].hits.size()) : tokens.size(); }
};

struct Track {
    std::string name;
    int channel = 0;
    int program = 0;
    int bank = 0;
    bool drums = false;
    int volume = 100;
    int pan = 0;
    int reverb = 40;
    int chorus = 0;
    // Octave of chord-relative notes: with 4, the root C is MIDI note 60.
    int octave = 4;
    // MIDI note around which "X" chords are voiced, so 64 gives notes from 58 to 69.
    int centre = 64;
    int velocity = 90;
    // Share of a note's written length that it sounds; CloseNotes applies it.
    double gate = 0.92;
    double human = 6;  // ms of timing jitter
    int bendRange = 2;
    bool mono = false;  // keep only the left side: some synth presets are phase-inverted stereo
};

// One play of a pattern within a section. The pattern is owned by Song::patterns, so an Item is
// valid as long as that Song.
struct Item {
    const Pattern* pattern = nullptr;
    int transpose = 0;
    int velocity = 0;
};

struct Lfo {
    std::string track;
    std::string target;
    double period = 16;  // in 16ths
    // For "bend" lo and hi are semitones; for the other targets they are raw controller values
    // from 0 to 127. That makes a pan of 64 the middle here, unlike the track's own pan.
    double lo = 0;
    double hi = 127;
    std::string shape = "sine";
};

struct Section {
    std::string name;
    int bars = 4;
    // One inner list per bar, whose chords share the bar equally. If there are fewer bars than the
    // section has, ChordAt starts over from the first.
    std::vector<std::vector<Chord>> chordBars;
    std::map<std::string, std::vector<Item>> parts;
    std::vector<Lfo> lfos;
};

// The parsed score, filled by Parser and then read by Arranger, Render and main. Positions and
// lengths are counted in whole notes and become seconds through SecondsPerWhole.
struct Song {
    double tempo = 100;
    int barNum = 4;
    int barDen = 4;
    int swingUnit = 8;
    double swing = 0.5;
    double roomSize = 0.5, reverbLevel = 0.5, damp = 0.3, width = 0.8;
    double targetDb = -17;
    std::vector<Track> tracks;
    std::map<std::string, std::unique_ptr<Pattern>> patterns;
    std::map<std::string, Section> sections;
    std::vector<std::string> form;

    // Bar length in whole notes: 4/4 gives 1, 3/4 gives 0.75.
    double BarWholes() const { return static_cast<double>(barNum) / barDen; }
    // Four quarter notes of 60 / tempo seconds each: at tempo 96 a whole note lasts 2.5 s.
    double SecondsPerWhole() const { return 240.0 / tempo; }
    // Returns null for an unknown name. The pointer goes into the tracks vector, so adding a track
    // can invalidate it.
    Track* FindTrack(const std::string& n) {
        for (auto& t : tracks)
            if (t.name == n) return &t;
        return nullptr;
    }
};

// Collects KEY=VALUE words starting at index from. Words without "=" go to flags if the caller
// passed a list and are skipped otherwise. A repeated key keeps its last value, and the caller
// sees the keys in sorted order, not in the order written.
std::map<std::string, std::string> Options(const std::vector<std::string>& words, size_t from,
                                           std::vector<std::string>* flags = nullptr) {
    std::map<std::string, std::string> out;
    for (size_t i = from; i < words.size(); ++i) {
        const size_t eq = words[i].find('=');
        if (eq == std::string::npos) {
            if (flags) flags->push_back(words[i]);
            continue;
        }
        out[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return out;
}

// Reads the score line by line into a Song. An unindented line is a directive and closes the block
// before it; indented lines belong to the open pattern or section. Section parts are gathered by
// name first and become pointers when the block closes. The first error ends the program.
class Parser {
public:
    Parser(const std::string& file, Song& song) : file_(file), song_(song) {}

    void Run() {
        std::ifstream in(file_);
        if (!in) Die("cannot read " + file_);
        std::string raw;
        int number = 0;
        while (std::getline(in, raw)) {
            ++number;
            line_ = number;
            const std::string text = StripComment(raw);
            // Blank and comment lines do not close a block. Getting past this test also means that
            // text[0] exists.
            if (Split(text).empty()) continue;
            const bool indented = std::isspace(static_cast<unsigned char>(text[0])) != 0;
            if (indented) {
                if (pattern_)
                    PatternLine(text);
                else if (section_)
                    SectionLine(text);
                else
                    Fail("indented line outside a pattern or section");
                continue;
            }
            // The previous block must be finished before the directive runs, because a new pattern
            // or section replaces pattern_, section_ and the lists gathered for them.
            FinishBlock();
            Directive(Split(text));
        }
        // The last block has no directive after it to close it, and Check needs its parts
        // resolved.
        FinishBlock();
        Check();
    }

private:
    [[noreturn]] void Fail(const std::string& msg) { Die(file_ + ":" + std::to_string(line_) + ": " + msg); }

    // Accepts a sign in front, which transpositions such as "+12" and velocities such as "@-10"
    // depend on. Trailing characters are an error, so "12x" does not pass as 12.
    int Int(const std::string& s) {
        char* end = nullptr;
        const long v = std::strtol(s.c_str(), &end, 10);
        if (s.empty() || *end != '\0') Fail("not a whole number: " + s);
        return static_cast<int>(v);
    }
    double Num(const std::string& s) {
        char* end = nullptr;
        const double v = std::strtod(s.c_str(), &end);
        if (s.empty() || *end != '\0') Fail("not a number: " + s);
        return v;
    }

    // Directives take effect in file order. A bar line in a pattern is tested against the time
    // signature known at that moment, so "bar" belongs above the patterns.
    void Directive(const std::vector<std::string>& w) {
        const std::string& d = w[0];
        if (d == "tempo" && w.size() == 2) {
            song_.tempo = Num(w[1]);
            if (song_.tempo < 20 || song_.tempo > 300) Fail("tempo out of range");
        } else if (d == "bar" && w.size() == 2) {
            const size_t slash = w[1].find('/');
            if (slash == std::string::npos) Fail("bar wants N/D");
            song_.barNum = Int(w[1].substr(0, slash));
            song_.barDen = Int(w[1].substr(slash + 1));
            if (song_.barNum < 1 || song_.barDen < 1) Fail("bad time signature");
        } else if (d == "swing" && w.size() == 3) {
            song_.swingUnit = Int(w[1]);
            song_.swing = Num(w[2]);
            if (song_.swing < 0.5 || song_.swing > 0.75) Fail("swing ratio must be 0.5 to 0.75");
        } else if (d == "reverb") {
            for (const auto& [k, v] : Options(w, 1)) {
                if (k == "room")
                    song_.roomSize = Num(v);
                else if (k == "level")
                    song_.reverbLevel = Num(v);
                else if (k == "damp")
                    song_.damp = Num(v);
                else if (k == "width")
                    song_.width = Num(v);
                else
                    Fail("unknown reverb option " + k);
            }
        } else if (d == "gain" && w.size() == 2) {
            song_.targetDb = Num(w[1]);
        } else if (d == "title") {
        } else if (d == "track" && w.size() >= 2)
            TrackDirective(w);
        else if (d == "pattern" && w.size() >= 2) {
            if (song_.patterns.count(w[1])) Fail("pattern " + w[1] + " defined twice");
            auto p = std::make_unique<Pattern>();
            p->name = w[1];
            p->line = line_;
            for (const auto& [k, v] : Options(w, 2)) {
                if (k == "step")
                    p->step = Int(v);
                else
                    Fail("unknown pattern option " + k);
            }
            if (p->step < 1 || p->step > 96) Fail("bad step");
            // The plain pointer stays valid after the move below: the unique_ptr changes hands,
            // the Pattern itself stays in place.
            pattern_ = p.get();
            song_.patterns[w[1]] = std::move(p);
            // Each pattern starts in octave 4, so a note without an octave does not depend on the
            // pattern before it.
            octave_ = 4;
        } else if (d == "section" && w.size() >= 2) {
            if (song_.sections.count(w[1])) Fail("section " + w[1] + " defined twice");
            Section s;
            s.name = w[1];
            for (const auto& [k, v] : Options(w, 2)) {
                if (k == "bars")
                    s.bars = Int(v);
                else
                    Fail("unknown section option " + k);
            }
            if (s.bars < 1) Fail("a section needs bars");
            // References to std::map elements survive later insertions, so this pointer holds
            // until the block is closed.
            section_ = &(song_.sections[w[1]] = s);
            pendingParts_.clear();
        } else if (d == "form") {
            song_.form.assign(w.begin() + 1, w.end());
        } else {
            Fail("unknown directive: " + d);
        }
    }

    void TrackDirective(const std::vector<std::string>& w) {
        Track t;
        t.name = w[1];
        if (song_.FindTrack(t.name)) Fail("track " + t.name + " defined twice");
        std::vector<std::string> flags;
        for (const auto& [k, v] : Options(w, 2, &flags)) {
            if (k == "prog")
                t.program = Int(v);
            else if (k == "bank")
                t.bank = Int(v);
            else if (k == "kit") {
                // "kit" picks the program and makes the track a drum track. Options arrive sorted
                // by key, so a "prog" on the same line is applied later and replaces the kit
                // number.
                t.program = Int(v);
                t.drums = true;
            } else if (k == "vol")
                t.volume = Int(v);
            else if (k == "pan")
                t.pan = Int(v);
            else if (k == "rev")
                t.reverb = Int(v);
            else if (k == "cho")
                t.chorus = Int(v);
            else if (k == "oct")
                t.octave = Int(v);
            else if (k == "centre")
                t.centre = Int(v);
            else if (k == "vel")
                t.velocity = Int(v);
            else if (k == "gate")
                t.gate = Num(v);
            else if (k == "human")
                t.human = Num(v);
            else if (k == "bendrange")
                t.bendRange = Int(v);
            else
                Fail("unknown track option " + k);
        }
        for (const auto& f : flags) {
            if (f == "drums")
                t.drums = true;
            else if (f == "mono")
                t.mono = true;
            else
                Fail("unknown track flag " + f);
        }
        // Sound fonts keep drum kits in bank 128. Set after all options and flags are read, so it
        // overrides a "bank" on a drum track.
        if (t.drums) t.bank = 128;
        if (t.program < 0 || t.program > 127 || t.volume < 0 || t.volume > 127)
            Fail("program or volume out of range");
        song_.tracks.push_back(t);
    }

    // Turns a note name into a MIDI number, with c4 as 12 * (4 + 1) + 0 = 60. An octave digit is
    // remembered in octave_ for the notes after it: in "c5 e g" the last two are also in octave 5.
    int ParseNote(const std::string& s, size_t& at) {
        auto pc = PitchClass(s, at);
        if (!pc) Fail("not a note: " + s);
        // The accidental may have wrapped the class (cb, b#): keep the octave of the letter.
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
        int shift = 0;
        // C flat 4 has class 11 but lies below c4: 12 * (4 + 1 - 1) + 11 = 59. B sharp 4 goes the
        // other way and becomes 72.
        if (letter == 'c' && *pc == 11) shift = -1;
        if (letter == 'b' && *pc == 0) shift = 1;
        if (at < s.size() && std::isdigit(static_cast<unsigned char>(s[at]))) {
            octave_ = s[at] - '0';
            ++at;
        }
        return 12 * (octave_ + 1 + shift) + *pc;
    }

    // Parses one step of a melodic pattern. Accents are taken off the end first and count for the
    // whole token, so they come last: "5'!" is an accented fifth an octave up, while "5!'" is
    // rejected.
    Token ParseToken(std::string s) {
        Token t;
        while (!s.empty() && (s.back() == '!' || s.back() == '?')) {
            // Marks add up: "!!" raises the velocity by 40.
            t.accent += s.back() == '!' ? 20 : -25;
            s.pop_back();
        }
        if (s == ".") return t;
        if (s == "-") {
            t.kind = Token::kHold;
            return t;
        }
        t.kind = Token::kNotes;
        size_t start = 0;
        // The <= lets a trailing "+" produce an empty part, which is then reported. After the last
        // part start is size + 1 and the loop ends.
        while (start <= s.size()) {
            size_t plus = s.find('+', start);
            if (plus == std::string::npos) plus = s.size();
            std::string part = s.substr(start, plus - start);
            if (part.empty()) Fail("empty note in " + s);
            NoteSpec n;
            while (!part.empty() && (part.back() == '\'' || part.back() == ',')) {
                // Each mark counts, so "R,," is the bass note two octaves down.
                n.octave += part.back() == '\'' ? 1 : -1;
                part.pop_back();
            }
            if (part == "R")
                n.kind = NoteSpec::kBass;
            else if (part == "X")
                n.kind = NoteSpec::kVoicing;
            else if (std::isdigit(static_cast<unsigned char>(part[0]))) {
                n.kind = NoteSpec::kDegree;
                n.value = Int(part);
                // These are the degrees that Degree knows; anything else would silently sound as
                // the root there.
                if (n.value < 1 || n.value > 13) Fail("chord degree out of range: " + part);
            } else {
                if (n.octave != 0) Fail("octave marks apply to chord-relative notes only: " + part);
                size_t at = 0;
                n.value = ParseNote(part, at);
                // Leftover characters after the letter, accidental and single octave digit make
                // the token invalid.
                if (at != part.size()) Fail("not a note: " + part);
                if (n.value < 0 || n.value > 127) Fail("note out of range: " + part);
            }
            t.notes.push_back(n);
            start = plus + 1;
        }
        return t;
    }

    // Adds one line of steps to the open pattern. A first word ending in ":" makes it a drum
    // pattern; the two kinds cannot be mixed, as Length and PlayPart treat a pattern as one or the
    // other.
    void PatternLine(const std::string& text) {
        auto words = Split(text);
        const bool drumLine = !words.empty() && words[0].back() == ':';
        if (drumLine) {
            pattern_->drums = true;
            if (!pattern_->tokens.empty()) Fail("drum lines and notes mixed in one pattern");
            static const std::map<std::string, int> kit = {
                {"kick", 36},     {"kick2", 35},     {"snare", 38},   {"snare2", 40}, {"rim", 37},
                {"clap", 39},     {"hat", 42},       {"phat", 44},    {"ohat", 46},   {"crash", 49},
                {"crash2", 57},   {"ride", 51},      {"bell", 53},    {"tamb", 54},   {"splash", 55},
                {"cowbell", 56},  {"china", 52},     {"tom1", 50},    {"tom2", 48},   {"tom3", 45},
                {"tom4", 43},     {"tom5", 41},      {"bongo", 60},   {"bongol", 61}, {"conga", 62},
                {"congah", 63},   {"congal", 64},    {"timbale", 65}, {"agogo", 67},  {"cabasa", 69},
                {"shaker", 70},   {"whistle", 72},   {"guiro", 73},   {"clave", 75},  {"wood", 76},
                {"triangle", 81}, {"mtriangle", 80}, {"brush", 40},   {"sweep", 40},
            };
            const std::string name = words[0].substr(0, words[0].size() - 1);
            auto it = kit.find(name);
            if (it == kit.end()) Fail("unknown drum " + name);
            DrumLine* line = nullptr;
            // Matches by name and not by note, since several names share a note, such as snare2
            // and brush. A name used again continues its earlier line, so a long drum part can be
            // split over several rows.
            for (size_t i = 0; i < drumName_.size(); ++i) {
                if (drumName_[i] == name) line = &pattern_->lines[i];
            }
            if (line == nullptr) {
                pattern_->lines.push_back(DrumLine{it->second, {}});
                drumName_.push_back(name);
                line = &pattern_->lines.back();
            }
            for (size_t i = 1; i < words.size(); ++i) {
                const std::string& w = words[i];
                if (w == "|") continue;
                // Each character is a step, so "x..x" and "x . . x" mean the same.
                for (char c : w) {
                    switch (c) {
                        case '.':
                        // A drum hit has no length to extend, so "-" is a plain rest here.
                        case '-': line->hits.push_back(0); break;
                        case 'x': line->hits.push_back(96); break;
                        case 'X': line->hits.push_back(122); break;
                        case 'o': line->hits.push_back(58); break;
                        case 'g': line->hits.push_back(34); break;
                        default: Fail(std::string("unknown drum hit '") + c + "'");
                    }
                }
            }
            return;
        }
        if (pattern_->drums) Fail("notes in a drum pattern");
        for (const auto& w : words) {
            if (w == "|") {
                // Bar lines add no step; they check the count. With 16 steps a bar, a "|" after 15
                // tokens is an error, which catches a missing token where it happens.
                if (pattern_->tokens.size() % StepsPerBar(*pattern_) != 0) {
                    Fail("bar line after " + std::to_string(pattern_->tokens.size()) + " steps in pattern " +
                         pattern_->name + ": bars have " + std::to_string(StepsPerBar(*pattern_)) + " steps");
                }
                continue;
            }
            pattern_->tokens.push_back(ParseToken(w));
        }
    }

    // Steps of this pattern in one bar: 4/4 with step 16 gives 4 * 16 / 4 = 16, and 6/8 with step
    // 8 gives 6. 3/4 with step 2 would give one and a half and is refused. The result is at least
    // 1, so callers can use it as a divisor.
    size_t StepsPerBar(const Pattern& p) {
        const int num = song_.barNum * p.step;
        if (num % song_.barDen != 0) Fail("step " + std::to_string(p.step) + " does not divide the bar");
        return static_cast<size_t>(num / song_.barDen);
    }

    // Handles the three kinds of section line: chords, an lfo, or the patterns of a track.
    // Repeated chords lines, and repeated lines for one track, continue where the earlier one
    // stopped.
    void SectionLine(const std::string& text) {
        auto w = Split(text);
        if (w[0] == "chords") {
            std::vector<Chord> bar;
            Chord last;
            auto flush = [&]() {
                // Empty bars are not stored. ChordAt subtracts 1 from the number of chords in a
                // bar, which would wrap around for a bar with none.
                if (!bar.empty()) section_->chordBars.push_back(bar);
                bar.clear();
            };
            for (size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "|") {
                    flush();
                    continue;
                }
                if (w[i] == ".") {
                    // The repeat works across bar lines but not across score lines: last starts
                    // out as no chord on each chords line.
                    bar.push_back(last);
                    continue;
                }
                auto c = ParseChord(w[i]);
                if (!c) Fail("unknown chord " + w[i]);
                last = *c;
                bar.push_back(*c);
            }
            flush();
            return;
        }
        if (w[0] == "lfo") {
            if (w.size() < 3) Fail("lfo TRACK TARGET options");
            Lfo l;
            l.track = w[1];
            l.target = w[2];
            if (l.target != "expr" && l.target != "bend" && l.target != "pan" && l.target != "mod" &&
                l.target != "vol") {
                Fail("unknown lfo target " + l.target);
            }
            for (const auto& [k, v] : Options(w, 3)) {
                if (k == "period")
                    l.period = Num(v);
                else if (k == "lo")
                    l.lo = Num(v);
                else if (k == "hi")
                    l.hi = Num(v);
                else if (k == "shape")
                    l.shape = v;
                else
                    Fail("unknown lfo option " + k);
            }
            if (l.period <= 0) Fail("lfo period must be positive");
            section_->lfos.push_back(l);
            return;
        }
        if (w[0].back() != ':') Fail("expected TRACK: patterns, chords or lfo");
        const std::string track = w[0].substr(0, w[0].size() - 1);
        // Parts stay as names until the block closes, when FinishBlock looks the patterns up.
        std::vector<PendingItem>& items = pendingParts_[track];
        int velocity = 0;
        for (size_t i = 1; i < w.size(); ++i) {
            std::string s = w[i];
            if (s[0] == '@') {
                // Applies to the items after it on this line, until another "@" replaces it.
                velocity = Int(s.substr(1));
                continue;
            }
            int repeat = 1;
            // The repeat is split off first, so it has to stand at the end: "PAT+12*2" plays PAT
            // twice an octave up, whereas "PAT*2+12" fails because "2+12" is no number.
            const size_t star = s.find('*');
            if (star != std::string::npos) {
                repeat = Int(s.substr(star + 1));
                s = s.substr(0, star);
            }
            int transpose = 0;
            // Searching from index 1 finds the sign after the name. A pattern name with "+", "-"
            // or "*" inside could therefore not be used in a section.
            const size_t sign = s.find_first_of("+-", 1);
            if (sign != std::string::npos) {
                transpose = Int(s.substr(sign));
                s = s.substr(0, sign);
            }
            for (int r = 0; r < repeat; ++r) items.push_back(PendingItem{s, transpose, velocity, line_});
        }
    }

    // Closes the open pattern or section and checks it. It does nothing when no block is open, so
    // Run can call it before each directive and at the end.
    void FinishBlock() {
        if (section_) {
            for (auto& [track, items] : pendingParts_) {
                for (const auto& p : items) {
                    // The lookup happens as the section closes, so a pattern has to be defined
                    // above the section that plays it.
                    auto it = song_.patterns.find(p.name);
                    line_ = p.line;
                    if (it == song_.patterns.end()) Fail("no pattern named " + p.name);
                    section_->parts[track].push_back(Item{it->second.get(), p.transpose, p.velocity});
                }
            }
            pendingParts_.clear();
        }
        if (pattern_) {
            // PlayPart moves forward by playing steps, so a part made of empty patterns would keep
            // it looping without end.
            if (pattern_->Length() == 0) Fail("pattern " + pattern_->name + " is empty");
            for (const auto& l : pattern_->lines) {
                // PlayPart indexes all drum lines with the same step number, up to the length of
                // the first.
                if (l.hits.size() != pattern_->lines[0].hits.size())
                    Fail("drum lines of " + pattern_->name + " differ in length");
            }
            drumName_.clear();
        }
        pattern_ = nullptr;
        section_ = nullptr;
    }

    // Checks that need the whole score, then the channel numbers. Later stages lean on it:
    // Arranger looks up sections and lfo tracks without testing the result.
    void Check() {
        if (song_.tracks.empty()) Die(file_ + ": no tracks");
        if (song_.form.empty()) Die(file_ + ": no form");
        for (const auto& s : song_.form) {
            if (!song_.sections.count(s)) Die(file_ + ": form names unknown section " + s);
        }
        for (const auto& [name, sec] : song_.sections) {
            for (const auto& [track, items] : sec.parts) {
                Track* t = song_.FindTrack(track);
                if (!t) Die(file_ + ": section " + name + " plays unknown track " + track);
                for (const auto& item : items) {
                    // PlayPart reads lines or tokens depending on the track, so the pattern has to
                    // be of the same kind.
                    if (item.pattern->drums != t->drums) {
                        Die(file_ + ": section " + name + ": pattern " + item.pattern->name +
                            (t->drums ? " is not a drum pattern" : " is a drum pattern") + " on track " +
                            track);
                    }
                }
            }
            for (const auto& l : sec.lfos) {
                if (!song_.FindTrack(l.track)) Die(file_ + ": lfo on unknown track " + l.track);
            }
        }
        // Channels: drums on 9 (then 10...), the rest in order, skipping drum channels.
        int melodic = 0;
        int drum = 9;
        for (auto& t : song_.tracks) {
            if (t.drums) {
                t.channel = drum;
                drum = drum == 9 ? 10 : drum + 1;
            } else {
                // Channel 9 is passed over even if the song has no drums, which leaves room for 15
                // melodic tracks.
                if (melodic == 9) ++melodic;
                t.channel = melodic++;
            }
        }
        // Both counters hold the next free channel, so 16 is the value after channel 15 has been
        // given out.
        if (melodic > 16 || drum > 16) Die(file_ + ": too many tracks");
        std::vector<int> used;
        for (const auto& t : song_.tracks) {
            // Further drum tracks and melodic ones both use channels from 10 upwards. With two
            // drum tracks, on 9 and 10, the tenth melodic track would land on 10 as well and is
            // refused here.
            if (std::count(used.begin(), used.end(), t.channel)) Die(file_ + ": too many tracks");
            used.push_back(t.channel);
        }
    }

    // A pattern use as written in a section, before its name has been looked up.
    struct PendingItem {
        std::string name;
        int transpose;
        int velocity;
        int line;
    };

    std::string file_;
    Song& song_;
    int line_ = 0;
    Pattern* pattern_ = nullptr;
    Section* section_ = nullptr;
    std::map<std::string, std::vector<PendingItem>> pendingParts_;
    // Names of the open pattern's drum lines; index i belongs to pattern_->lines[i].
    std::vector<std::string> drumName_;
    // Octave for notes written without a digit, carried from note to note.
    int octave_ = 4;
};

// ------------------------------------------------------------------ events

struct Event {
    double time;
    int order;  // 0 note off, 1 control, 2 note on: offs first at equal times
    int channel;
    int type;  // 0 off, 1 on, 2 cc, 3 bend
    int a;
    int b;
};

// A small xorshift generator. The same seed gives the same sequence, so rendering a score again
// repeats its timing and velocity variations.
class Rng {
public:
    // The + 1 matters for seed 0: a state of zero would stay zero through all the shifts.
    explicit Rng(uint64_t seed) : s_(seed * 2654435761u + 1) {}
    double Uniform() {  // -1 .. 1
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        // The remainder runs from 0 to 2000000, which maps to -1.0 up to and including 1.0.
        return static_cast<double>(s_ % 2000001) / 1000000.0 - 1.0;
    }

private:
    uint64_t s_;
};

// Turns the parsed song into a list of events. Build walks the form section by section, PlayPart
// plays patterns, PlayLfo adds controller curves, and open_ remembers what each track is holding.
// The random numbers are drawn in playing order, so adding or removing a note also changes the
// variations of the notes after it.
class Arranger {
public:
    explicit Arranger(Song& s) : song_(s), rng_(Seed(s)) {}

    // Loop length in seconds: 8 bars of 4/4 at tempo 96 give 8 * 1 * 2.5 = 20.
    double Length() const {
        double bars = 0;
        for (const auto& n : song_.form) bars += song_.sections.at(n).bars;
        return bars * song_.BarWholes() * song_.SecondsPerWhole();
    }

    // Returns the events grouped by section and track, not sorted by time; Render sorts them. Call
    // it once per Arranger, as events_ is not cleared and a second call would add the song again.
    std::vector<Event> Build() {
        double sectionStart = 0;  // in wholes
        for (const auto& name : song_.form) {
            const Section& sec = song_.sections.at(name);
            const double length = sec.bars * song_.BarWholes();
            for (auto& track : song_.tracks) {
                auto it = sec.parts.find(track.name);
                if (it == sec.parts.end() || it->second.empty()) {
                    // A track that is silent in this section ends its note at the section start.
                    // One that does play may begin with "-" and hold its note across the border.
                    CloseNotes(track, sectionStart);
                    continue;
                }
                PlayPart(track, sec, it->second, sectionStart, length);
            }
            for (const auto& lfo : sec.lfos) PlayLfo(lfo, sectionStart, length);
            sectionStart += length;
        }
        // Notes still held end exactly at the song length. Render handles those releases
        // separately at the loop point.
        for (auto& track : song_.tracks) CloseNotes(track, sectionStart);
        return events_;
    }

private:
    // An FNV-1a hash of the form's section names mixed with the tempo, so the variations depend on
    // the score and not on the clock.
    static uint64_t Seed(const Song& s) {
        uint64_t h = 1469598103934665603ull;
        for (const auto& n : s.form)
            for (char c : n) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
        return h ^ static_cast<uint64_t>(s.tempo * 1000);
    }

    // Position in wholes to seconds, with swing applied inside each pair.
    double Seconds(double wholes) const {
        if (song_.swing > 0.5) {
            // A pair is two swing units: for eighths, 2 / 8 = 0.25 of a whole note.
            const double pair = 2.0 / song_.swingUnit;
            // The small addition keeps a position that rounding left just below a pair border from
            // counting as the end of the pair before; the clamp then removes the tiny negative
            // rest.
            const double base = std::floor(wholes / pair + 1e-9) * pair;
            const double f = std::clamp((wholes - base) / pair, 0.0, 1.0);
            const double r = song_.swing;
            // Stretches the first half of the pair and squeezes the second, with the borders
            // fixed. At swing 0.62 the second eighth, at 0.125, has f = 0.5 and g = 0.62 and moves
            // to 0.155. Positions between are scaled along, so their order is kept.
            const double g = f < 0.5 ? f * 2 * r : r + (f - 0.5) * 2 * (1 - r);
            wholes = base + g * pair;
        }
        return wholes * song_.SecondsPerWhole();
    }

    // Finds the chord for a position counted from the start of the section. A section without
    // chords yields the static empty chord, whose lifetime makes returning a reference possible.
    const Chord& ChordAt(const Section& sec, double wholesInSection) const {
        static const Chord none;
        if (sec.chordBars.empty()) return none;
        const double barLen = song_.BarWholes();
        const int bar = static_cast<int>(std::floor(wholesInSection / barLen + 1e-9));
        const auto& chords = sec.chordBars[static_cast<size_t>(bar) % sec.chordBars.size()];
        // Fraction of the bar gone by. With two chords, 0.5 gives index 1; with four, 0.5 gives
        // index 2.
        const double within = wholesInSection / barLen - bar;
        const size_t idx =
            std::min(chords.size() - 1, static_cast<size_t>(std::floor(within * chords.size() + 1e-9)));
        return chords[idx];
    }

    // Turns a token into MIDI notes for the chord c. Absolute notes are transposed too, and
    // without a chord they are the only ones left. For A with octave 4 the root is 12 * 5 + 9 =
    // 69, and degree 3 of Am is 72.
    std::vector<int> Resolve(const Track& t, const Token& tok, const Chord& c, int transpose) const {
        std::vector<int> out;
        for (const auto& n : tok.notes) {
            if (n.kind == NoteSpec::kAbsolute) {
                out.push_back(n.value + transpose);
                continue;
            }
            if (c.none) continue;
            const int rootNote = 12 * (t.octave + 1) + c.root;
            if (n.kind == NoteSpec::kBass) {
                const int pc = c.bass >= 0 ? c.bass : c.root;
                out.push_back(12 * (t.octave + 1) + pc + 12 * n.octave + transpose);
            } else if (n.kind == NoteSpec::kDegree) {
                out.push_back(rootNote + Degree(c, n.value) + 12 * n.octave + transpose);
            } else {
                for (int v : Voicing(c, t.centre)) out.push_back(v + 12 * n.octave + transpose);
            }
        }
        // Notes outside the MIDI range are left out, not clamped, since a clamped note would be a
        // wrong pitch.
        out.erase(std::remove_if(out.begin(), out.end(), [](int v) { return v < 0 || v > 127; }), out.end());
        return out;
    }

    // The notes a track is holding. An empty list means that the track is silent.
    struct Open {
        std::vector<int> notes;
        int velocity = 0;
        double start = 0;  // wholes
    };

    void Add(double seconds, int order, int channel, int type, int a, int b) {
        events_.push_back(Event{seconds, order, channel, type, a, b});
    }

    // Writes the releases for what the track holds, as if its written length ended at endWholes,
    // and empties the list. It does nothing for a silent track, so callers need not check first.
    void CloseNotes(Track& t, double endWholes) {
        Open& o = open_[t.name];
        if (o.notes.empty()) return;
        const double startS = Seconds(o.start);
        const double endS = Seconds(endWholes);
        const double len = endS - startS;
        // The gate shortens the note: 0.5 s at gate 0.92 is released after 0.46 s. At least 20 ms
        // remain, so short staccato notes can still be heard.
        const double off = startS + std::max(0.02, len * t.gate);
        const double jitter = t.human * 0.001 * rng_.Uniform() * 0.5;
        // The jitter cannot push the release past the note's written end.
        for (int n : o.notes) Add(std::min(endS, off + jitter), 0, t.channel, 0, n, 0);
        o.notes.clear();
    }

    // Starts the notes and records them as held. The caller has to close the earlier ones first,
    // because the list is overwritten and their releases would be lost.
    void StartNotes(Track& t, const std::vector<int>& notes, int velocity, double at) {
        Open& o = open_[t.name];
        o.notes = notes;
        o.start = at;
        o.velocity = velocity;
        const double jitter = t.human * 0.001 * rng_.Uniform();
        // Jitter must not move the first notes before time 0, where Render places its lead-in.
        const double s = std::max(0.0, Seconds(at) + jitter);
        // A chord strummed a hair apart sounds less mechanical.
        int k = 0;
        for (int n : notes) {
            // The lower limit is 1 because a note-on with velocity 0 means a release in MIDI.
            const int v = std::clamp(velocity + static_cast<int>(std::lround(rng_.Uniform() * 5)), 1, 127);
            // Chords of three or more notes start 0, 4, 8 ms and so on after each other; one or
            // two notes start together.
            Add(s + 0.004 * k++ * (notes.size() > 2 ? 1 : 0), 2, t.channel, 1, n, v);
        }
    }

    // Plays the items in turn, over and over, until the section is full, and cuts the last pattern
    // off at the section's end. The position carries on from item to item, so patterns of odd
    // length shift against the bars.
    void PlayPart(Track& t, const Section& sec, const std::vector<Item>& items, double start, double length) {
        double at = 0;
        size_t index = 0;
        // The margin stops an extra step when many additions of step end up a little below length.
        while (at < length - 1e-9) {
            const Item& item = items[index % items.size()];
            ++index;
            const Pattern& p = *item.pattern;
            const double step = 1.0 / p.step;
            for (size_t i = 0; i < p.Length() && at < length - 1e-9; ++i, at += step) {
                const double pos = start + at;
                if (t.drums) {
                    for (const auto& line : p.lines) {
                        const int hit = line.hits[i];
                        if (hit == 0) continue;
                        const double jitter = t.human * 0.001 * rng_.Uniform();
                        const double s = std::max(0.0, Seconds(pos) + jitter);
                        // The hit is scaled by the track velocity in percent: "x" at velocity 90
                        // gives 96 * 90 / 100 = 86, before the item's velocity and up to 4 of
                        // variation are added.
                        const int v = std::clamp(hit * t.velocity / 100 + item.velocity +
                                                     static_cast<int>(std::lround(rng_.Uniform() * 4)),
                                                 1, 127);
                        Add(s, 2, t.channel, 1, line.note, v);
                        // Drum hits are released after a fixed 80 ms; gate and open_ play no part,
                        // and neither does the item's transposition.
                        Add(s + 0.08, 0, t.channel, 0, line.note, 0);
                    }
                    continue;
                }
                const Token& tok = p.tokens[i];
                // A hold returns before CloseNotes, which is what lengthens the note.
                if (tok.kind == Token::kHold) continue;
                CloseNotes(t, pos);
                if (tok.kind == Token::kRest) continue;
                // The chord is taken at the moment the note starts, so a note held over a chord
                // change keeps its pitch.
                const auto notes = Resolve(t, tok, ChordAt(sec, at), item.transpose);
                // If nothing is left to play, for instance under "N.C.", the step is a rest, as
                // the earlier notes have already been closed.
                if (!notes.empty())
                    StartNotes(t, notes, std::clamp(t.velocity + tok.accent + item.velocity, 1, 127), pos);
            }
        }
    }

    // Samples the curve from the start of the section, so its phase begins anew each time a
    // section is played. The steps pass through Seconds and swing together with the notes.
    void PlayLfo(const Lfo& l, double start, double length) {
        Track* t = song_.FindTrack(l.track);
        // The period is given in sixteenths: 16 makes one cycle per whole note.
        const double period = l.period / 16.0;  // wholes
        const double dt = 1.0 / 128;            // a control change every 1/128 note
        for (double at = 0; at < length - 1e-9; at += dt) {
            const double phase = std::fmod(at / period, 1.0);
            double shape = 0;  // 0..1
            // The triangle and the sine both start at lo and reach hi half way through. "saw"
            // rises and "down" falls. Other names get the sine.
            if (l.shape == "tri")
                shape = 1.0 - std::fabs(2 * phase - 1);
            else if (l.shape == "saw")
                shape = phase;
            else if (l.shape == "down")
                shape = 1.0 - phase;
            else
                shape = 0.5 - 0.5 * std::cos(2 * 3.14159265358979 * phase);
            const double v = l.lo + (l.hi - l.lo) * shape;
            const double s = Seconds(start + at);
            if (l.target == "bend") {
                // 8192 is the wheel at rest. One semitone with a bend range of 2 gives 8192 + 4096
                // = 12288.
                const int bend =
                    std::clamp(8192 + static_cast<int>(std::lround(v / t->bendRange * 8192)), 0, 16383);
                Add(s, 1, t->channel, 3, bend, 0);
            } else {
                // MIDI controller numbers: 11 expression, 10 pan, 7 volume, 1 modulation.
                const int cc = l.target == "expr" ? 11 : l.target == "pan" ? 10 : l.target == "vol" ? 7 : 1;
                Add(s, 1, t->channel, 2, cc, std::clamp(static_cast<int>(std::lround(v)), 0, 127));
            }
        }
        // Leave the controller at rest for the next section.
        const double end = Seconds(start + length) - 1e-4;
        // Placed 0.1 ms before the border, so the reset sorts ahead of a curve that starts there
        // in the next section. It also stays below the song length, beyond which Render drops
        // controller events.
        if (l.target == "bend")
            Add(end, 1, t->channel, 3, 8192, 0);
        else if (l.target == "expr")
            Add(end, 1, t->channel, 2, 11, 127);
        else if (l.target == "pan")
            Add(end, 1, t->channel, 2, 10, std::clamp(64 + t->pan, 0, 127));
        else if (l.target == "vol")
            Add(end, 1, t->channel, 2, 7, t->volume);
        else
            Add(end, 1, t->channel, 2, 1, 0);
    }

    Song& song_;
    Rng rng_;
    std::vector<Event> events_;
    std::map<std::string, Open> open_;
};

// ------------------------------------------------------------------ render

struct Audio {
    // Samples of the two sides; both vectors have the same length.
    std::vector<float> left, right;
};

// Gives each track's channel its preset and starting controllers. It runs before any event, so
// curves begin from these values.
void SetupChannels(fluid_synth_t* synth, int sfont, const Song& song) {
    for (const auto& t : song.tracks) {
        // Channel 9 is a drum channel by default; further drum tracks need the switch before they
        // can select a kit.
        if (t.drums && t.channel != 9) fluid_synth_set_channel_type(synth, t.channel, CHANNEL_TYPE_DRUM);
        if (fluid_synth_program_select(synth, t.channel, sfont, t.bank, t.program) != FLUID_OK) {
            // Smaller fonts lack some kits and banks: fall back to the standard ones.
            if (fluid_synth_program_select(synth, t.channel, sfont, t.drums ? 128 : 0,
                                           t.drums ? 0 : t.program) != FLUID_OK) {
                Die("sound font has no preset for track " + t.name);
            }
        }
        fluid_synth_cc(synth, t.channel, 7, t.volume);
        // A mono track stays centred in the synthesiser, because Render pans its left side itself
        // while mixing.
        fluid_synth_cc(synth, t.channel, 10, t.mono ? 64 : std::clamp(64 + t.pan, 0, 127));
        fluid_synth_cc(synth, t.channel, 91, t.reverb);
        fluid_synth_cc(synth, t.channel, 93, t.chorus);
        fluid_synth_cc(synth, t.channel, 11, 127);
        fluid_synth_pitch_wheel_sens(synth, t.channel, t.bendRange);
    }
}

// The type numbers are those the Arranger passes to Add; a new kind of event needs a case here.
void Apply(fluid_synth_t* synth, const Event& e) {
    switch (e.type) {
        case 0: fluid_synth_noteoff(synth, e.channel, e.a); break;
        case 1: fluid_synth_noteon(synth, e.channel, e.a, e.b); break;
        case 2: fluid_synth_cc(synth, e.channel, e.a, e.b); break;
        case 3: fluid_synth_pitch_bend(synth, e.channel, e.a); break;
    }
}

// Per-track sums for the report: how well the two sides of a track agree.
struct TrackStats {
    double ll = 0, rr = 0, lr = 0;
    // About 1 when both sides carry the same signal, -1 when one is the other inverted. A track
    // with a silent side reports 1, so it draws no remark in the report.
    double Correlation() const { return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 1.0; }
};

// Plays the events through the synthesiser and mixes the tracks to stereo. The song's end is
// played first as a lead-in that is not recorded, so its ringing notes and reverb carry over into
// the recorded start. stats receives one entry per track.
Audio Render(const Song& song, const std::string& sf2, std::vector<Event> events, double length,
             std::vector<TrackStats>& stats) {
    // Silences warnings and chatter; errors still reach the log.
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    fluid_settings_t* settings = new_fluid_settings();
    // Settings are made before the synthesiser is created, as the number of outputs is fixed at
    // that point.
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_settings_setint(settings, "synth.polyphony", 384);
    fluid_settings_setnum(settings, "synth.gain", 0.3);
    fluid_settings_setint(settings, "synth.dynamic-sample-loading", 1);
    // One stereo output per MIDI channel, so that each track can be mixed on its own.
    fluid_settings_setint(settings, "synth.audio-channels", 16);
    fluid_settings_setint(settings, "synth.audio-groups", 16);
    fluid_settings_setint(settings, "synth.reverb.active", 1);
    fluid_settings_setint(settings, "synth.chorus.active", 1);
    fluid_settings_setnum(settings, "synth.reverb.room-size", song.roomSize);
    fluid_settings_setnum(settings, "synth.reverb.damp", song.damp);
    fluid_settings_setnum(settings, "synth.reverb.width", song.width);
    fluid_settings_setnum(settings, "synth.reverb.level", song.reverbLevel);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (synth == nullptr) Die("cannot create the synthesiser");
    const int sfont = fluid_synth_sfload(synth, sf2.c_str(), 1);
    if (sfont == FLUID_FAILED) Die("cannot load sound font " + sf2);
    SetupChannels(synth, sfont, song);

    // Play the last seconds first so the loop's start carries the end's tails.
    const double preroll = std::min(4.0, length / 2);
    std::vector<Event> all;
    for (const auto& e : events) {
        // Copies the end of the song to negative times: in a 20 s song, a note at 18.5 s also
        // plays at -1.5 s.
        if (e.time >= length - preroll && e.time < length) {
            Event p = e;
            p.time -= length;
            all.push_back(p);
        }
    }
    // Everything still held at the loop point lets go there.
    std::vector<Event> tail;
    for (const auto& e : events) {
        if (e.time >= length && e.type == 0) {
            Event p = e;
            // Just before time 0, so these notes are released ahead of the first ones of the loop
            // and ring out through its start.
            p.time = -1e-6;
            tail.push_back(p);
        }
    }
    all.insert(all.end(), tail.begin(), tail.end());
    // Events at or after the end are left out of the main pass; rendering stops there.
    for (const auto& e : events)
        if (e.time < length) all.push_back(e);
    std::stable_sort(all.begin(), all.end(), [](const Event& a, const Event& b) {
        // Releases go first at equal times. Otherwise a repeated note would be started and then
        // ended at once by the release of the one before it.
        return a.time != b.time ? a.time < b.time : a.order < b.order;
    });

    // Negative sample position at which the lead-in begins; 0 is the first sample kept.
    const long start = -std::lround(preroll * kRate);
    const long total = std::lround(length * kRate);
    Audio out;
    out.left.assign(static_cast<size_t>(total), 0.0f);
    out.right.assign(static_cast<size_t>(total), 0.0f);
    constexpr long kBlock = 4096;
    // 16 stereo outputs, left and right in turn, so channel c is found in buffers 2c and 2c + 1.
    std::vector<std::vector<float>> dry(32, std::vector<float>(kBlock));
    std::vector<std::vector<float>> fx(4, std::vector<float>(kBlock));
    std::vector<float*> dryPtr, fxPtr;
    for (auto& b : dry) dryPtr.push_back(b.data());
    for (auto& b : fx) fxPtr.push_back(b.data());
    struct PanGains {
        double left, right;
    };
    std::vector<PanGains> pans;
    for (const auto& t : song.tracks) {
        // An equal-power pan over a quarter circle. The factor of the square root of 2 brings the
        // middle to about 1 on both sides; fully left gives 1.41 and 0.
        const double angle = (std::clamp(t.pan, -64, 63) + 64) / 127.0 * 1.5707963267948966;
        pans.push_back({std::cos(angle) * 1.41421356, std::sin(angle) * 1.41421356});
    }
    stats.assign(song.tracks.size(), TrackStats{});
    long pos = start;
    size_t next = 0;
    while (pos < total) {
        while (next < all.size() && std::lround(all[next].time * kRate) <= pos) Apply(synth, all[next++]);
        // A block ends where the next event is due, so events take effect on their exact sample
        // and not at the next block border.
        long until = total;
        if (next < all.size()) until = std::min(until, std::lround(all[next].time * kRate));
        // At least one sample, so the loop moves on; at most kBlock, the size of the buffers.
        const long n = std::clamp(until - pos, 1L, kBlock);
        // fluid_synth_process adds to what the buffers hold, so they have to be cleared for each
        // block.
        for (auto& b : dry) std::fill(b.begin(), b.begin() + n, 0.0f);
        for (auto& b : fx) std::fill(b.begin(), b.begin() + n, 0.0f);
        fluid_synth_process(synth, static_cast<int>(n), 4, fxPtr.data(), 32, dryPtr.data());
        for (long i = 0; i < n; ++i) {
            const long at = pos + i;
            // Lead-in samples are computed but not stored; they are there to bring the synthesiser
            // into the right state.
            if (at < 0 || at >= total) continue;
            const size_t k = static_cast<size_t>(i);
            // Reverb returns in fx 0/1, chorus in fx 2/3. The chorus's right side comes out
            // in opposite phase to its left, which would vanish on a mono speaker: flip it.
            double left = fx[0][k] + fx[2][k];
            double right = fx[1][k] - fx[3][k];
            for (size_t t = 0; t < song.tracks.size(); ++t) {
                const int c = song.tracks[t].channel;
                const double l = dry[2 * c][k], r = dry[2 * c + 1][k];
                stats[t].ll += l * l;
                stats[t].rr += r * r;
                stats[t].lr += l * r;
                if (song.tracks[t].mono) {
                    // Only the left side is used, placed by the track's pan, so sides in opposite
                    // phase cannot cancel each other.
                    left += l * pans[t].left;
                    right += l * pans[t].right;
                } else {
                    left += l;
                    right += r;
                }
            }
            out.left[static_cast<size_t>(at)] = static_cast<float>(left);
            out.right[static_cast<size_t>(at)] = static_cast<float>(right);
        }
        pos += n;
    }
    // The synthesiser goes first, because it refers to the settings.
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return out;
}

// Some sound-font samples carry a DC offset. A gentle high-pass removes it;
// the filter first runs over the song's last second so that its state at the
// start is the one the loop arrives with, and the seam stays clean.
void RemoveDc(std::vector<float>& x) {
    if (x.empty()) return;
    // Feedback for a corner at 12 Hz, about 0.9983. A constant input cancels in s - xPrev, and
    // what is left in yPrev fades by this factor per sample.
    const double r = std::exp(-2.0 * 3.14159265358979 * 12.0 / kRate);
    double xPrev = 0, yPrev = 0;
    // A song shorter than a second is run through whole.
    const size_t warm = std::min(x.size(), static_cast<size_t>(kRate));
    for (size_t i = x.size() - warm; i < x.size(); ++i) {
        // This pass updates the filter state alone and leaves the samples as they are, since the
        // loop below still has to read them. xPrev must be changed after it has been used.
        yPrev = x[i] - xPrev + r * yPrev;
        xPrev = x[i];
    }
    for (auto& s : x) {
        const double y = s - xPrev + r * yPrev;
        xPrev = s;
        yPrev = y;
        s = static_cast<float>(y);
    }
}

// Brings the song to its loudness target and keeps the peaks below -2 dBFS
// with a look-ahead limiter.
void Master(Audio& a, double targetDb) {
    RemoveDc(a.left);
    RemoveDc(a.right);
    double sum = 0;
    for (size_t i = 0; i < a.left.size(); ++i) sum += 0.5 * (a.left[i] * a.left[i] + a.right[i] * a.right[i]);
    const double rms = std::sqrt(sum / std::max<size_t>(1, a.left.size()));
    // Stops before the division below, which a silent or empty song would turn into a huge gain.
    if (rms < 1e-6) Die("the song renders silent");
    // A target of -17 dB is 0.141; a mix measured at 0.05 is raised by about 2.83.
    const double gain = std::pow(10.0, targetDb / 20.0) / rms;
    const double ceiling = 0.8;  // the encoder overshoots a little
    const size_t n = a.left.size();
    std::vector<float> need(n);
    for (size_t i = 0; i < n; ++i) {
        const double peak = gain * std::max(std::fabs(a.left[i]), std::fabs(a.right[i]));
        // The factor that brings this sample down to the ceiling: a peak of 1.6 needs 0.5. Both
        // sides share one factor, so the stereo image does not shift.
        need[i] = static_cast<float>(peak > ceiling ? ceiling / peak : 1.0);
    }
    // Minimum over a 5 ms look-ahead window, then a smooth release.
    const size_t ahead = kRate / 200;
    std::vector<float> g(n, 1.0f);
    // Holds sample numbers whose need values rise from front to back, so the front is the
    // smallest. A new value first removes the larger ones behind it, which can no longer be the
    // minimum. head marks the front without moving elements.
    std::vector<size_t> window;  // monotonic deque of indices
    size_t head = 0;
    // Runs ahead steps past the end, so the last samples also get their gain, from a window that
    // shrinks.
    for (size_t i = 0; i < n + ahead; ++i) {
        if (i < n) {
            while (window.size() > head && need[window.back()] >= need[i]) window.pop_back();
            window.push_back(i);
        }
        if (i >= ahead) {
            // The value written belongs to a sample 220 places back. g thus falls before a peak
            // arrives, which gives the smoothing below time to follow.
            const size_t at = i - ahead;
            while (window[head] < at) ++head;
            g[at] = need[window[head]];
        }
    }
    double current = 1.0;
    // The gain falls with a time constant of 1.5 ms and recovers with one of 120 ms. The 5 ms
    // look-ahead is over three of the fast ones, so the gain is about 96 percent of the way down
    // when the peak comes.
    const double attack = 1.0 - std::exp(-1.0 / (0.0015 * kRate));
    const double release = 1.0 - std::exp(-1.0 / (0.12 * kRate));
    for (size_t i = 0; i < n; ++i) {
        const double target = g[i];
        current += (target - current) * (target < current ? attack : release);
        const double k = gain * current;
        // Catches what the smoothed gain lets through and keeps the samples within the range that
        // WriteWav scales to 16 bits.
        a.left[i] = static_cast<float>(std::clamp(a.left[i] * k, -0.99, 0.99));
        a.right[i] = static_cast<float>(std::clamp(a.right[i] * k, -0.99, 0.99));
    }
}

// Feeds the audio to the encoder in chunks and writes each Ogg page as it fills. The clean-up
// calls at the end run in the reverse order of the set-up.
void WriteOgg(const std::string& path, const Audio& a, double quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) Die("cannot write " + path);
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, kRate, static_cast<float>(quality)) != 0)
        Die("vorbis encoder set-up failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "ie_render_music");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // A fixed serial number, so it does not vary between runs.
    ogg_stream_init(&os, 0x1e1e);
    ogg_packet header, comments, codes;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codes);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codes);
    ogg_page page;
    auto put = [&](const ogg_page& p) {
        std::fwrite(p.header, 1, static_cast<size_t>(p.header_len), f);
        std::fwrite(p.body, 1, static_cast<size_t>(p.body_len), f);
    };
    while (ogg_stream_flush(&os, &page) != 0) put(page);
    const size_t chunk = 4096;
    size_t at = 0;
    bool done = false;
    while (!done) {
        const size_t n = std::min(chunk, a.left.size() - at);
        if (n == 0) {
            // Writing zero samples tells the encoder that the input has ended, so it hands out its
            // remaining blocks.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            std::copy(a.left.begin() + static_cast<long>(at), a.left.begin() + static_cast<long>(at + n),
                      buf[0]);
            std::copy(a.right.begin() + static_cast<long>(at), a.right.begin() + static_cast<long>(at + n),
                      buf[1]);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            at += n;
        }
        // Each chunk may complete several blocks or none, so all three levels are drained before
        // more input is given.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&vd, &packet) == 1) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    put(page);
                    if (ogg_page_eos(&page)) done = true;
                }
            }
        }
        // Ends the loop even if no page carried the end mark, after writing whatever is still
        // buffered.
        if (n == 0 && !done) {
            while (ogg_stream_flush(&os, &page) != 0) put(page);
            done = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes the last buffered bytes, so a full disk can show up here first.
    if (std::fclose(f) != 0) Die("cannot write " + path);
}

void WriteWav(const std::string& path, const Audio& a) {
    std::ofstream out(path, std::ios::binary);
    if (!out) Die("cannot write " + path);
    // Writes the lowest bytes first, as WAV requires, whatever the byte order of the machine.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    // Each frame takes 4 bytes: two sides of 16 bits.
    const uint32_t bytes = static_cast<uint32_t>(a.left.size() * 4);
    out.write("RIFF", 4);
    // The size field covers all after itself and the tag: 36 header bytes and the samples.
    put(36 + bytes, 4);
    out.write("WAVEfmt ", 8);
    // The format block: 16 bytes long, PCM, two channels, sample rate, bytes per second, bytes per
    // frame, bits per sample.
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(kRate, 4);
    put(kRate * 4, 4);
    put(4, 2);
    put(16, 2);
    out.write("data", 4);
    put(bytes, 4);
    for (size_t i = 0; i < a.left.size(); ++i) {
        // Expects mastered audio: Master limits samples to 0.99, which gives at most 32439 and
        // fits 16 bits.
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(a.left[i] * 32767.0))), 2);
        put(static_cast<uint16_t>(static_cast<int16_t>(std::lround(a.right[i] * 32767.0))), 2);
    }
    if (!out) Die("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    std::string sf2, ogg, wav, score;
    double quality = 0.2;
    bool report = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Die("missing value after " + a);
            return argv[++i];
        };
        if (a == "--sf2")
            sf2 = value();
        else if (a == "--out")
            ogg = value();
        else if (a == "--wav")
            wav = value();
        else if (a == "--quality")
            quality = std::atof(value().c_str());
        else if (a == "--report")
            report = true;
        else if (!a.empty() && a[0] == '-')
            Die("unknown option " + a);
        else
            score = a;
    }
    if (score.empty() || sf2.empty() || (ogg.empty() && wav.empty())) {
        std::fprintf(stderr,
                     "usage: %s --sf2 FONT.sf2 --out SONG.ogg [--wav SONG.wav] [--quality Q] SCORE.txt\n",
                     argv[0]);
        return 2;
    }
    Song song;
    Parser(score, song).Run();
    // Created after the score is read, because its constructor derives the random seed from the
    // form and the tempo.
    Arranger arranger(song);
    const double length = arranger.Length();
    std::vector<Event> events = arranger.Build();
    // Printed before Render, since events is moved into that call and must not be read afterwards.
    if (report) {
        std::printf("%s: %.1f s, %zu events\n", score.c_str(), length, events.size());
        for (const auto& t : song.tracks) {
            // A track without notes keeps these starting values and shows the range 128..-1.
            int lo = 128, hi = -1, count = 0;
            for (const auto& e : events) {
                if (e.channel != t.channel || e.type != 1) continue;
                lo = std::min(lo, e.a);
                hi = std::max(hi, e.a);
                ++count;
            }
            std::printf("  %-8s ch%-2d notes %-5d range %d..%d\n", t.name.c_str(), t.channel, count, lo, hi);
        }
    }
    std::vector<TrackStats> stats;
    Audio audio = Render(song, sf2, std::move(events), length, stats);
    if (report) {
        for (size_t t = 0; t < song.tracks.size(); ++t) {
            const double c = stats[t].Correlation();
            std::printf(
                "  %-8s side correlation %+.2f%s\n", song.tracks[t].name.c_str(), c,
                c < 0.2 && !song.tracks[t].mono ? "  (wide or phase-inverted: consider \"mono\")" : "");
        }
    }
    // Runs once, before either file is written, so both hold the same mastered sound.
    Master(audio, song.targetDb);
    if (!ogg.empty()) {
        // Write beside and rename, so an interrupted build leaves no half file.
        WriteOgg(ogg + ".part", audio, quality);
        if (std::rename((ogg + ".part").c_str(), ogg.c_str()) != 0) Die("cannot write " + ogg);
    }
    if (!wav.empty()) WriteWav(wav, audio);
    return 0;
}
