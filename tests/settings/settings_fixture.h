// A real engine over a memory store with audio that counts what it plays and store pages
// that remember what they opened; the game's statics start afresh in every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/game_state.h"
#include "platform/audio_silent.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/random.h"
#include "platform/store_pages.h"
#include "scenes/scenes.h"

namespace settings_test {

constexpr float kFrame = 1.0f / 60.0f;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "SettingsTestKey00001",
            "keys": ["SetKey00", "SetKey01", "SetKey02", "SetKey03", "SetKey04"]}})",
                                    "settings test config", &error))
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
        s.device = &device;
        s.config = &config;
        s.audio = &audio;
        s.store = &pages;
        engine = std::make_unique<ie::Engine>(s);
        RegisterGameScenes(*engine);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }

    // The whole boot: "Loading" until the office is shown (at most 10 s), then a few frames
    // so the office controllers have started.
    void Boot() {
        engine->LoadSceneNow("Loading");
        double end = engine->timeExact() + 10.0;
        while (engine->sceneName() != "Sahne" && engine->timeExact() < end) engine->Frame(kFrame);
        ASSERT_EQ(engine->sceneName(), "Sahne") << "the boot did not reach the office";
        Frames(5);
    }

    // A save past the first office visit: named, levels set up, English.
    void NamedPlayer() {
        EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 1);
        EncryptedPlayerPrefs::SetInt("isimyazildimi", 1);
        EncryptedPlayerPrefs::SetString("PlayerName", "Alex");
        EncryptedPlayerPrefs::SetInt("Dilimiz", 1);
        store.Commit();
    }

    ie::Node* Find(const std::string& name) { return engine->FindAny(name); }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{11};
    ie::SystemDevice device{ie::DeviceOptions{"English"}};
    ie::SilentAudio audio;
    ie::RecordingStorePages pages;
    std::unique_ptr<ie::Engine> engine;
};

} // namespace settings_test
