// The game's real scenes over a memory store, a fake clock, a seeded random and a silent
// audio service, for a returning player (a name, level 1, $1000). Statics start from their
// program-start values in every test. Shared by the training and jail tests.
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

namespace game_test {

constexpr float kFrame = 1.0f / 60.0f;
using EPP = EncryptedPlayerPrefs;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "GameTestPrivateKey01",
            "keys": ["GameKey0", "GameKey1", "GameKey2", "GameKey3", "GameKey4"]}})",
                                    "game test config", &error))
            << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ResetAllGameState();
        ReturningPlayer();
        NewEngine();
    }

    void TearDown() override {
        engine.reset();
        ResetAllGameState();
    }

    void ReturningPlayer() {
        GameManager::isim_Girilmismi = 1;
        GameManager::_Level = 1;
        GameManager::_MaxExp = 550;
        GameManager::_Para = 1000;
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

    void NewEngine() {
        engine.reset();
        engine = std::make_unique<ie::Engine>(MakeServices());
        RegisterGameScenes(*engine);
    }

    void Load(const std::string& scene, int frames = 2) {
        store.Commit();
        engine->LoadSceneNow(scene);
        Frames(frames);
    }

    // The whole boot, from "Loading" until the office shows (at most 10 s).
    void Boot() {
        engine->LoadSceneNow("Loading");
        const double end = engine->timeExact() + 10.0;
        while (engine->sceneName() != "Sahne" && engine->timeExact() < end) engine->Frame(kFrame);
        ASSERT_EQ(engine->sceneName(), "Sahne") << "the boot did not reach the office";
    }

    // A new run of the program on the same store, booted.
    void Restart() {
        store.Commit();
        ResetAllGameState();
        NewEngine();
        Boot();
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    void RunSeconds(double seconds, float dt = kFrame) {
        const double end = engine->timeExact() + seconds;
        while (engine->timeExact() + 1e-9 < end) engine->Frame(dt);
    }

    // A player's tap on a node: fails the test when the node cannot be tapped.
    void Tap(const std::string& path) {
        ie::Node* n = engine->FindPath(path);
        ASSERT_NE(n, nullptr) << path;
        std::string why;
        ASSERT_TRUE(engine->Tap(n, &why)) << path << ": " << why;
        Frames(1);
    }
    bool CanTap(const std::string& path) {
        ie::Node* n = engine->FindPath(path);
        return n && n->activeInHierarchy() && n->widget() && n->widget()->Interactable();
    }

    const std::string& LabelText(const std::string& path) {
        static const std::string none = "<no label>";
        ie::Node* n = engine->FindPath(path);
        auto* l = n ? n->As<ie::Label>() : nullptr;
        return l ? l->text : none;
    }

    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{11};
    ie::SilentAudio audio;
    ie::SystemDevice device{ie::DeviceOptions{"English"}};
    std::unique_ptr<ie::Engine> engine;
};

} // namespace game_test
