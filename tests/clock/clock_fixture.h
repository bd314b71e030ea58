// An engine over a memory store, a fake clock, a seeded random and silent audio, with small
// stand-in scenes: "Sahne" holds just the kept clock and the toast controller, "Mining" is a
// scene of play without them, "Loading" is the boot's name. Statics start afresh per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/clock_view.h"
#include "core/game_state.h"
#include "core/info_view.h"
#include "platform/audio_silent.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/random.h"

namespace clock_test {

constexpr float kFrame = 1.0f / 60.0f;

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "ClockTestPrivateKey1",
            "keys": ["ClockKy0", "ClockKy1", "ClockKy2", "ClockKy3", "ClockKy4"]}})",
                                    "clock test config", &error))
            << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ResetAllGameState();
        NewEngine();
    }

    void TearDown() override {
        engine.reset();
        ResetAllGameState();
    }

    void NewEngine() {
        engine.reset();
        ie::Services s;
        s.prefs = &store;
        s.clock = &clock;
        s.random = &random;
        s.audio = &audio;
        s.device = &device;
        s.config = &config;
        engine = std::make_unique<ie::Engine>(s);
        RegisterClockParts(*engine);
        engine->RegisterScene("Sahne", [this](ie::Node& root) {
            AddGameClock(root);
            BuildNotifications(root);
            if (onOffice) onOffice(root);
        });
        engine->RegisterScene("Mining", [](ie::Node&) {});
        engine->RegisterScene("Loading", [](ie::Node&) {});
    }

    void Load(const std::string& scene) {
        engine->LoadSceneNow(scene);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }

    // Runs frames for about s seconds of game time.
    void Run(double s) {
        const double end = engine->timeExact() + s;
        while (engine->timeExact() + 1e-9 < end) engine->Frame(kFrame);
    }

    std::function<void(ie::Node&)> onOffice; ///< extra pieces for the stand-in office

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{11};
    ie::SilentAudio audio;
    ie::SystemDevice device{ie::DeviceOptions{"English"}};
    std::unique_ptr<ie::Engine> engine;
};

} // namespace clock_test
