// The real office scene "Sahne" over a memory store, a fake clock, a seeded random and a
// silent audio service; the game's statics start from their program-start values.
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
#include "scenes/scenes.h"

namespace office_test {

constexpr float kFrame = 1.0f / 60.0f;
using EPP = EncryptedPlayerPrefs;

class OfficeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "OfficeTestPrivateKy1",
            "keys": ["OfficeK0", "OfficeK1", "OfficeK2", "OfficeK3", "OfficeK4"]}})",
                                    "office test config", &error))
            << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ResetAllGameState();
        // A returning player with a name: no name entry, no first-start set-up.
        GameManager::isim_Girilmismi = 1;
        GameManager::_Para = 1000;
        engine = std::make_unique<ie::Engine>(MakeServices());
        RegisterGameScenes(*engine);
    }

    void TearDown() override {
        engine.reset();
        ResetAllGameState();
    }

    // A new run on an empty store (for tables of cases).
    void Fresh() {
        TearDown();
        store.DeleteAll();
        store.Commit();
        SetUp();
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

    // Loads the office and lets the worker's animator be found (0.6 s after the start).
    void OpenOffice() {
        store.Commit();
        engine->LoadSceneNow("Sahne");
        Frames(45);
        gm = GameManager::current;
        ASSERT_NE(gm, nullptr) << "the office has no controller";
        ASSERT_NE(gm->KarakterAnimasyon, nullptr) << "the worker's animator was not found";
        ASSERT_NE(gm->isilerleme, nullptr);
    }

    // A mail job as the inbox leaves it when one is accepted.
    void SeedMailJob(int units, int pay, int type) {
        EPP::SetInt("SonisUniti", units);
        EPP::SetInt("SonisParasi", pay);
        EPP::SetInt("MailType", type);
        EPP::SetInt("isAlindimi", 1);
        EPP::SetInt("EmailAlindimi", 1);
        GameManager::isAlindimi = true;
        GameManager::EmailAlindimi = true;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(kFrame);
    }

    // A tap on the work area as a player makes it, then one frame.
    void Tap() {
        ie::Node* area = engine->Find("WorkArea");
        ASSERT_NE(area, nullptr);
        std::string why;
        ASSERT_TRUE(engine->Tap(area, &why)) << why;
        Frames(1);
    }

    // A calm tap: long enough apart that the tap heat never builds up.
    void CalmTap() {
        Tap();
        Frames(14);
    }

    ie::Node* Node(const char* name) { return engine->FindAny(name); }
    bool Shown(const char* name) {
        ie::Node* n = Node(name);
        return n && n->activeInHierarchy();
    }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{11};
    ie::SilentAudio audio;
    ie::SystemDevice device{ie::DeviceOptions{"English"}};
    std::unique_ptr<ie::Engine> engine;
    GameManager* gm = nullptr;
};

} // namespace office_test
