// The real office over a memory store, a fake clock and device, a seeded random and a
// silent audio service that counts what played; statics start from program start.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/GameManager.h"
#include "core/game_state.h"
#include "platform/audio_silent.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/random.h"
#include "platform/widgets.h"
#include "scenes/scenes.h"

namespace hud_test {

constexpr float kFrame = 1.0f / 60.0f;
using EPP = EncryptedPlayerPrefs;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "HudTestPrivateKey001",
            "keys": ["HudKey00", "HudKey01", "HudKey02", "HudKey03", "HudKey04"]}})",
                                    "hud test config", &error))
            << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ResetAllGameState();
        // A returning player with a name: no name entry, no first-start set-up.
        GameManager::isim_Girilmismi = 1;
        GameManager::OyunailkGirismi = false;
        GameManager::_Para = 1000;
        GameManager::_Level = 1;
        GameManager::_MaxExp = 550;
        engine = std::make_unique<ie::Engine>(MakeServices());
        RegisterGameScenes(*engine);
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
        s.audio = &audio;
        s.device = &device;
        s.config = &config;
        return s;
    }

    void OpenOffice() {
        store.Commit();
        engine->LoadSceneNow("Sahne");
        Frames(2);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // A tap as the script driver sends it, then one frame.
    void Tap(ie::Node* n) {
        ASSERT_NE(n, nullptr);
        std::string why;
        ASSERT_TRUE(engine->Tap(n, &why)) << why;
        Frames(1);
    }
    void Tap(const char* path) { Tap(engine->FindPath(path)); }

    ie::Node* Node(const char* name) { return engine->FindAny(name); }
    bool Shown(const char* name) {
        ie::Node* n = Node(name);
        return n && n->activeInHierarchy();
    }
    std::string LabelText(const char* name) {
        ie::Node* n = Node(name);
        auto* l = n ? n->As<ie::Label>() : nullptr;
        return l ? l->text : "(no label " + std::string(name) + ")";
    }
    int Clicks() const { return audio.PlayCount(ie::AudioChannel::Effects); }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{5};
    ie::SilentAudio audio;
    ie::FakeDevice device;
    std::unique_ptr<ie::Engine> engine;
};

} // namespace hud_test
