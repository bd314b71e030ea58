// A real engine over a memory store with test settings, a fake clock and a seeded random;
// the game's statics start from their program-start values in every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/game_state.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/random.h"
#include "scenes/scenes.h"

namespace core_test {

constexpr float kFrame = 1.0f / 60.0f;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "CoreTestPrivateKey01",
            "keys": ["CoreKey0", "CoreKey1", "CoreKey2", "CoreKey3", "CoreKey4"]}})",
                                    "core test config", &error))
            << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ResetAllGameState();
        NewEngine();
    }

    void TearDown() override {
        engine.reset();
        ResetAllGameState();
    }

    ie::Services MakeServices() {
        ie::Services s;
        s.prefs = &store;
        s.clock = &clock;
        s.random = &random;
        s.device = &device;
        s.config = &config;
        return s;
    }

    // A new run of the program on the same store: statics back to program start.
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<ie::Engine>(MakeServices());
        RegisterGameScenes(*engine);
    }

    // Runs frames until the engine's clock reaches t seconds.
    void RunUntil(double t) {
        while (engine->timeExact() + 1e-9 < t) engine->Frame(kFrame);
    }

    // The whole boot: "Loading" until the office is shown (at most 10 s).
    void Boot() {
        engine->LoadSceneNow("Loading");
        double end = engine->timeExact() + 10.0;
        while (engine->sceneName() != "Sahne" && engine->timeExact() < end) engine->Frame(kFrame);
        ASSERT_EQ(engine->sceneName(), "Sahne") << "the boot did not reach the office";
    }

    // A restart: a new run, then the boot.
    void Restart() {
        ResetAllGameState();
        NewEngine();
        Boot();
    }

    // Writes to the store outside a frame are committed like a frame's would be.
    void Commit() { store.Commit(); }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{7};
    ie::SystemDevice device{ie::DeviceOptions{"English"}};
    std::unique_ptr<ie::Engine> engine;
};

} // namespace core_test
