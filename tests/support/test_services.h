// The services a game run needs in a test or a benchmark: a memory store, a fake clock, a
// seeded random, silent audio and an English device, with settings for the encrypted prefs.
// Plain members so a benchmark can use them without gtest.
#pragma once

#include <cstdint>
#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/audio_silent.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/random.h"

namespace game_test {

// Settings of the encrypted prefs; the keys only have to be valid.
inline constexpr const char* kTestPrefs = R"({"prefs": {"privateKey": "GameTestPrivateKey01",
    "keys": ["GameKey0", "GameKey1", "GameKey2", "GameKey3", "GameKey4"]}})";

struct TestServices {
    explicit TestServices(uint64_t seed = 11) : random(seed) {}

    // Loads the test settings and hands them to the encrypted prefs.
    bool ConfigurePrefs(std::string* error) {
        return config.LoadText(kTestPrefs, "test config", error) &&
               EncryptedPlayerPrefs::Configure(config, error);
    }

    ie::Services AsServices() {
        ie::Services s;
        s.prefs = &store;
        s.clock = &clock;
        s.random = &random;
        s.audio = &audio;
        s.device = &device;
        s.config = &config;
        return s;
    }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random;
    ie::SilentAudio audio;
    ie::FakeDevice device; ///< English, 720x1280; a test may change it
};

} // namespace game_test
