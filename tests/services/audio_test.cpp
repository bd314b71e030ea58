// Audio: the recording silent player, the resampler behind effect pitch, and SDL_mixer on
// the dummy driver with WAV files made here.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/audio_sdl.h"
#include "platform/audio_silent.h"
#include "platform/resample.h"
#include "services/temp_dir.h"

namespace ie {
namespace {

using C = AudioChannel;

// Exercises two players through one set of per-channel calls, plus the resampling function they
// lean on for pitch. A path goes through Load to become a clip id, the id goes to Play or SetClip,
// and the per-channel getters are then read back. The silent player needs no files, while the SDL
// one finds real files under a temporary directory. The driver variable has to be set before an
// SdlAudio is built, so the fixture sets it in SetUp and the no-device test sets its own.
TEST(SilentAudio, RecordsStartsPerChannel) {
    SilentAudio a;
    const ClipId click = a.Load("sfx/click"), song = a.Load("music/dance");
    EXPECT_NE(click, 0);
    EXPECT_NE(click, song);
    EXPECT_EQ(a.Load("sfx/click"), click);
    EXPECT_EQ(a.Load(""), 0);

    a.Play(C::Effects, click);
    a.SetMute(C::Money, true);
    a.Play(C::Money, click); // a muted source still plays, silently
    a.Play(C::Music, song, true);
    a.Play(C::Effects, 0);   // no clip: stops, counts nothing
    a.Play(C::Effects, 999); // unknown id: the same
    EXPECT_EQ(a.PlayCount(C::Effects), 1);
    EXPECT_EQ(a.PlayCount(C::Money), 1);
    EXPECT_EQ(a.PlayCount(C::Music), 1);
    // The first Play started this channel; the calls with 0 and 999 stopped it without raising the
    // count or replacing the remembered clip.
    EXPECT_FALSE(a.IsPlaying(C::Effects));
    EXPECT_EQ(a.Current(C::Effects), click); // the source keeps its last clip
    EXPECT_TRUE(a.IsPlaying(C::Money));
    EXPECT_TRUE(a.IsMuted(C::Money));
    EXPECT_TRUE(a.IsLooping(C::Music));
    EXPECT_EQ(a.CurrentPath(C::Music), "music/dance");
    // One list covers all channels in start order. The muted start is in it, the two refused ones
    // are not.
    EXPECT_EQ(a.History(), (std::vector<std::string>{"Effects:sfx/click", "Money:sfx/click", "Music:music/dance"}));
}

TEST(SilentAudio, SetClipPauseVolumeAndPitch) {
    SilentAudio a;
    const ClipId song = a.Load("music/funday");
    a.SetClip(C::Music, song); // music switched off: the clip is set, nothing plays
    EXPECT_EQ(a.Current(C::Music), song);
    EXPECT_FALSE(a.IsPlaying(C::Music));
    EXPECT_EQ(a.PlayCount(C::Music), 0);
    // A clip that was only set is started by passing Current back to Play.
    a.Play(C::Music, a.Current(C::Music));
    EXPECT_TRUE(a.IsPlaying(C::Music));

    a.Pause(C::Music, true);
    EXPECT_FALSE(a.IsPlaying(C::Music));
    EXPECT_TRUE(a.IsPaused(C::Music));
    a.Pause(C::Music, false);
    EXPECT_TRUE(a.IsPlaying(C::Music));
    // Stop has to come before this unpause: a paused clip would resume, a stopped one has nothing
    // to resume.
    a.Stop(C::Music);
    a.Pause(C::Music, false); // resuming a stopped source does not start it
    EXPECT_FALSE(a.IsPlaying(C::Music));

    a.SetVolume(C::Music, 0.2f);
    EXPECT_FLOAT_EQ(a.Volume(C::Music), 0.2f);
    // Volume is clamped to 0..1, so 7 becomes 1 and -1 becomes 0.
    a.SetVolume(C::Music, 7.0f);
    EXPECT_FLOAT_EQ(a.Volume(C::Music), 1.0f);
    a.SetVolume(C::Music, -1.0f);
    EXPECT_FLOAT_EQ(a.Volume(C::Music), 0.0f);
    a.SetPitch(C::Effects, 1.03f);
    a.SetPitch(C::Effects, 0.0f); // not a pitch: ignored
    // NaN compares false with everything, so a plain "not above zero" test can miss it. The
    // earlier 1.03 must survive both bad values.
    a.SetPitch(C::Effects, NAN);
    EXPECT_FLOAT_EQ(a.Pitch(C::Effects), 1.03f);
    EXPECT_FLOAT_EQ(a.Pitch(C::Money), 1.0f);
}

TEST(Resample, ReadsFasterForHigherPitch) {
    // Stereo ramp: left counts up by 100, right counts down.
    std::vector<int16_t> in;
    // Interleaved samples: 10 stereo frames make 20 values. ResampleS16 takes its length in
    // frames, but the vectors it returns are measured in samples.
    for (int i = 0; i < 10; ++i) {
        in.push_back(static_cast<int16_t>(i * 100));
        in.push_back(static_cast<int16_t>(-i * 100));
    }
    // At pitch 2, output frame f reads input frame 2f: frame 3 reads input frame 6, so left is 600
    // and right is -600.
    const auto up = ResampleS16(in.data(), 10, 2, 2.0f);
    ASSERT_EQ(up.size(), 10u); // 5 frames
    for (size_t f = 0; f < 5; ++f) {
        EXPECT_EQ(up[f * 2], static_cast<int16_t>(f * 200));
        EXPECT_EQ(up[f * 2 + 1], static_cast<int16_t>(-static_cast<int>(f) * 200));
    }
    // At pitch 0.5 the output is 10 / 0.5 = 20 frames. Output frame 1 lies at input position 0.5,
    // halfway between 0 and 100, hence 50 on the left and -50 on the right.
    const auto down = ResampleS16(in.data(), 10, 2, 0.5f);
    ASSERT_EQ(down.size(), 40u); // 20 frames, midpoints interpolated
    EXPECT_EQ(down[2], 50);
    EXPECT_EQ(down[3], -50);
    // Output frame 19 lies at position 9.5, past the last input frame, so there is nothing to
    // interpolate towards.
    EXPECT_EQ(down[38], 900); // the last frame holds its value
    // Counts round down: 1000 / 1.05 = 952.38 gives 952. Non-empty input keeps at least one frame,
    // so 1 / 4 gives 1 and not 0, while 0 frames stay 0.
    EXPECT_EQ(ResampledFrames(1000, 1.05f), 952u);
    EXPECT_EQ(ResampledFrames(1000, 0.95f), 1052u);
    EXPECT_EQ(ResampledFrames(1, 4.0f), 1u);
    EXPECT_EQ(ResampledFrames(0, 1.0f), 0u);
    EXPECT_TRUE(ResampleS16(nullptr, 10, 2, 1.0f).empty());
}

// A mono 16-bit PCM WAV of a 440 Hz tone.
void WriteWav(const std::string& path, int rate, int frames) {
    // The helpers below copy integers as they lie in memory, which gives the little-endian order
    // WAV needs on a little-endian host.
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: the rate times the 2-byte frame written next.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    // The value goes through int16_t first, because converting a negative double straight to an
    // unsigned type is undefined. A peak of 8000 stays well inside 16 bits.
    for (int i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * M_PI * 440 / rate))));
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL picks its driver when audio is opened, so this must precede any SdlAudio. The last
        // argument replaces a value already set.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_FALSE(dir.path().empty());
        std::filesystem::create_directories(dir / "sfx");
        std::filesystem::create_directories(dir / "music");
        WriteWav(dir / "sfx/click.wav", 22050, 11025); // half a second
        // 4410 / 22050 = 0.2 s, shorter than the effect, so music still playing after the effect
        // must have looped.
        WriteWav(dir / "music/info.wav", 22050, 4410);
        std::ofstream(dir / "music/info.ogg") << "not reached: .wav comes first";
        std::ofstream(dir / "sfx/only.ogg") << "not audio";
    }
    test::TempDir dir;
};

TEST_F(SdlAudioTest, FindsFilesInOrderAndRefusesMissingOnes) {
    SdlAudio a(dir.path());
    const ClipId info = a.Load("music/info");
    ASSERT_NE(info, 0);
    EXPECT_EQ(a.ClipFile(info), dir / "music/info.wav");
    const ClipId only = a.Load("sfx/only");
    // Load only needs the file to exist; its contents matter first when Play has to decode it.
    ASSERT_NE(only, 0);
    EXPECT_EQ(a.ClipFile(only), dir / "sfx/only.ogg");
    EXPECT_EQ(a.Load("sfx/missing"), 0);
    EXPECT_EQ(a.Load("sfx/missing"), 0); // logged once, still 0
    EXPECT_EQ(a.Load("../sfx/click"), 0);
    EXPECT_EQ(a.Load("/etc/passwd"), 0);
    // The file system would accept the doubled slash and find click.wav, so a 0 here shows that
    // the path text itself is checked.
    EXPECT_EQ(a.Load("sfx//click"), 0);

    // A file that does not decode plays nothing but does not break the source.
    ASSERT_TRUE(a.Available());
    a.Play(C::Effects, only);
    EXPECT_FALSE(a.IsPlaying(C::Effects));
    a.Play(C::Effects, a.Load("sfx/click"));
    EXPECT_TRUE(a.IsPlaying(C::Effects));
}

TEST_F(SdlAudioTest, PlaysOnTheDummyDeviceAndCountsStarts) {
    SdlAudio a(dir.path());
    ASSERT_TRUE(a.Available()) << "the dummy audio driver should always open";
    const ClipId click = a.Load("sfx/click"), info = a.Load("music/info");
    a.Play(C::Music, info, true);
    a.Play(C::Effects, click);
    // Starting a clip on a busy channel counts as another start.
    a.Play(C::Effects, click);
    a.SetMute(C::Money, true);
    a.Play(C::Money, click);
    EXPECT_EQ(a.PlayCount(C::Effects), 2);
    EXPECT_EQ(a.PlayCount(C::Money), 1);
    EXPECT_EQ(a.PlayCount(C::Music), 1);
    EXPECT_TRUE(a.IsPlaying(C::Music));
    EXPECT_TRUE(a.IsPlaying(C::Effects));
    EXPECT_TRUE(a.IsMuted(C::Money));

    // The half-second effect ends by itself; the looping music goes on.
    bool ended = false;
    // Waits at most 300 * 20 ms = 6 s for a 0.5 s clip, leaving room for a slow machine, and
    // leaves as soon as the clip ends.
    for (int i = 0; i < 300 && !ended; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ended = !a.IsPlaying(C::Effects);
    }
    EXPECT_TRUE(ended);
    EXPECT_TRUE(a.IsPlaying(C::Music));
    a.Stop(C::Music);
    EXPECT_FALSE(a.IsPlaying(C::Music));
    EXPECT_EQ(a.Current(C::Music), info);
}

TEST_F(SdlAudioTest, PitchPlaysAResampledCopy) {
    SdlAudio a(dir.path());
    ASSERT_TRUE(a.Available());
    const ClipId click = a.Load("sfx/click");
    const int base = a.ChunkBytes(click, 1.0f);
    ASSERT_GT(base, 0);
    const int high = a.ChunkBytes(click, 1.05f), low = a.ChunkBytes(click, 0.95f);
    // floor(frames / pitch) whole frames of at most 8 bytes each.
    EXPECT_NEAR(high * 1.05, base, 8.5);
    // Rounding down loses less than one frame. Scaled back, that is at most 8 * 1.05 = 8.4 bytes
    // for the high copy and 7.6 here, so 8.5 covers both.
    EXPECT_NEAR(low * 0.95, base, 8.5);
    EXPECT_LT(high, base);
    EXPECT_GT(low, base);
    EXPECT_EQ(a.ChunkBytes(click, 1.004f), base); // rounds to pitch 1: the original
    EXPECT_EQ(a.ChunkBytes(click, 1.0504f), high); // same 0.01 step: the cached copy

    a.SetPitch(C::Effects, 1.05f);
    a.Play(C::Effects, click);
    EXPECT_TRUE(a.IsPlaying(C::Effects));
    EXPECT_FLOAT_EQ(a.Pitch(C::Effects), 1.05f);
    EXPECT_EQ(a.PlayCount(C::Effects), 1);
}

TEST(SdlAudio, WithoutADeviceItStillRecords) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    test::TempDir dir;
    std::filesystem::create_directories(dir / "sfx");
    WriteWav(dir / "sfx/click.wav", 22050, 100);
    {
        // The inner scope destroys the player before the driver variable is put back.
        SdlAudio a(dir.path());
        EXPECT_FALSE(a.Available());
        const ClipId click = a.Load("sfx/click");
        EXPECT_NE(click, 0);
        a.Play(C::Effects, click);
        // State follows the calls, not the sound: the clip counts as playing although no device
        // opened.
        EXPECT_TRUE(a.IsPlaying(C::Effects));
        EXPECT_EQ(a.PlayCount(C::Effects), 1);
        EXPECT_EQ(a.ChunkBytes(click, 1.05f), 0);
    }
    // The old pointer only tells "was set" from "was not set"; the value comes from the copy.
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

} // namespace
} // namespace ie
