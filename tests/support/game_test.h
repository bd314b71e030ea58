// The common ground of the game's fixtures: a real engine over the test services (a memory
// store, a fake clock, a seeded random, silent audio, an English device, test settings for
// the encrypted prefs). The game's statics start from their program-start values in every
// test and again after it. A folder's fixture derives from GameFixture and changes what
// differs through the hooks (BeforeEngine, MakeServices, RegisterScenes).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/EncryptedPlayerPrefs.h"
#include "base/GuideCreator.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "scenes/scenes.h"
#include "support/test_services.h"

namespace game_test {

constexpr float kFrame = 1.0f / 60.0f;
using EPP = EncryptedPlayerPrefs;

class GameFixture : public ::testing::Test, protected TestServices {
protected:
    explicit GameFixture(uint64_t seed = 11) : TestServices(seed) {}

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ConfigurePrefs(&error)) << error;
        NewRun();
    }

    void TearDown() override {
        engine.reset();
        ResetAllGameState();
    }

    // Statics to seed after the reset and before the engine is made (a returning player...).
    virtual void BeforeEngine() {}

    // The services the engine is made with; a fixture may add or drop some.
    virtual ie::Services MakeServices() { return AsServices(); }

    // The scenes of a new engine: the game's own unless a fixture builds stand-ins.
    virtual void RegisterScenes(ie::Engine& e) { RegisterGameScenes(e); }

    // A new engine on the same store and statics (the old one goes first).
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<ie::Engine>(MakeServices());
        RegisterScenes(*engine);
    }

    // A new run of the program on the same store: statics back to program start, seeded.
    void NewRun() {
        ResetAllGameState();
        BeforeEngine();
        NewEngine();
    }

    // A new run on an empty store (for tables of cases).
    void Fresh() {
        TearDown();
        store.DeleteAll();
        store.Commit();
        SetUp();
    }

    // A returning player with a name at level 1 and $1000, past the tutorial: no name entry,
    // no first start, every button of the bar shown.
    static void SeedReturningPlayer() {
        GuideCreator::GuideBitti = 1;
        GameManager::isim_Girilmismi = 1;
        GameManager::_Level = 1;
        GameManager::_MaxExp = 550;
        GameManager::_Para = 1000;
    }

    // Writes to the store outside a frame are committed like a frame's would be.
    void Commit() { store.Commit(); }

    void LoadScene(const std::string& scene, int frames = 0) {
        engine->LoadSceneNow(scene);
        Frames(frames);
    }

    // The whole boot: "Loading" until the office is shown (at most 10 s).
    void Boot() {
        engine->LoadSceneNow("Loading");
        const double end = engine->timeExact() + 10.0;
        while (engine->sceneName() != "Sahne" && engine->timeExact() < end) engine->Frame(kFrame);
        ASSERT_EQ(engine->sceneName(), "Sahne") << "the boot did not reach the office";
    }

    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) engine->Frame(dt);
    }
    // Frames of dt until about `seconds` of game time have passed. The fake clock stays
    // where it is: wall time moves only when a test moves it.
    void Wait(double seconds, float dt = kFrame) { RunUntil(engine->timeExact() + seconds, dt); }
    // Frames until the engine's clock reaches t seconds.
    void RunUntil(double t, float dt = kFrame) {
        while (engine->timeExact() + 1e-9 < t) engine->Frame(dt);
    }

    // A player's tap, then one frame; a refused tap fails the test.
    bool Tap(ie::Node* n) {
        if (!n) {
            ADD_FAILURE() << "nothing to tap";
            return false;
        }
        std::string why;
        const bool ok = engine->Tap(n, &why);
        EXPECT_TRUE(ok) << why;
        Frames(1);
        return ok;
    }
    bool Tap(std::string_view path) {
        ie::Node* n = engine->FindPath(path);
        if (!n) {
            ADD_FAILURE() << "nothing to tap at " << path;
            return false;
        }
        return Tap(n);
    }

    // Whether a player could tap the node at a path now: shown, a widget, interactable.
    bool CanTap(std::string_view path) {
        ie::Node* n = engine->FindPath(path);
        return n && n->activeInHierarchy() && n->widget() && n->widget()->Interactable();
    }

    ie::Node* Node(std::string_view name) { return engine->FindAny(name); } ///< active or not
    bool Shown(std::string_view name) {
        ie::Node* n = Node(name);
        return n && n->activeInHierarchy();
    }
    // The text of the label at a path, or a note of what is missing.
    std::string LabelText(std::string_view path) {
        ie::Node* n = engine->FindPath(path);
        auto* l = n ? n->As<ie::Label>() : nullptr;
        return l ? l->text : "<missing " + std::string(path) + ">";
    }

    std::unique_ptr<ie::Engine> engine;
};

} // namespace game_test
