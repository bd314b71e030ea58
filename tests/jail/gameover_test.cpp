// The game-over screen: the days survived, paying 500 BTC to go on, and starting over from
// nothing.
#include <gtest/gtest.h>

#include <string>

#include "base/Player.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "training/player_fixture.h"
#include "underworld/DeadManager.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

class GameOver : public PlayerTest {
protected:
    DeadManager* Open() {
        Load(kGameOverScene);
        ie::Node* n = engine->FindAny("DeadManager");
        return n ? n->GetBehaviour<DeadManager>() : nullptr;
    }
};

TEST_F(GameOver, ShowsTheDaysSurvived) {
    EPP::SetInt("KacinciGun", 37);
    DeadManager* dead = Open();
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->day, 37);
    EXPECT_EQ(LabelText("Day"), "37 Day Survived");
    EXPECT_EQ(DeadManager::DaysText(5, 2), "Прожито дней: 5");
}

TEST_F(GameOver, PayingNeedsFiveHundredBtcAndChargesOnce) {
    const struct {
        int btc;
        bool goes;
        int left;
    } cases[] = {{0, false, 0}, {499, false, 499}, {500, true, 0}, {1200, true, 700}};
    for (const auto& c : cases) {
        store.DeleteAll();
        ResetAllGameState();
        NewEngine();
        GameManager::_Crystal = c.btc;
        EPP::SetInt("CRYSTAL", c.btc);
        EPP::SetInt("PlayerSaglik", 20);
        EPP::SetInt("isDead", 1);
        EPP::SetInt("inJail", 1);
        EPP::SetInt("HackStat", 6);
        GameManager::injail = true;
        GameManager::HackStat = 6;
        DeadManager* dead = Open();
        ASSERT_NE(dead, nullptr);
        EXPECT_EQ(dead->payButton->interactable, c.goes) << c.btc;
        dead->PayandGo();
        dead->PayandGo(); // a second press on the way out must not pay again
        EXPECT_EQ(GameManager::_Crystal, c.left) << c.btc;
        EXPECT_EQ(EPP::GetInt("CRYSTAL"), c.left) << c.btc;
        EXPECT_EQ(EPP::GetInt("PlayerSaglik"), c.goes ? 100 : 20) << c.btc;
        EXPECT_EQ(EPP::GetInt("isDead"), c.goes ? 0 : 1) << c.btc;
        if (c.goes) {
            EXPECT_EQ(EPP::GetInt("PlayerPsiko"), 100);
        }
        // Paying frees the player with a clean record; without enough BTC the jail holds.
        EXPECT_EQ(EPP::GetInt("inJail"), c.goes ? 0 : 1) << c.btc;
        EXPECT_EQ(GameManager::injail, !c.goes) << c.btc;
        EXPECT_EQ(EPP::GetInt("HackStat"), c.goes ? 0 : 6) << c.btc;
        EXPECT_EQ(GameManager::HackStat, c.goes ? 0 : 6) << c.btc;
        Wait(0.15);
        EXPECT_EQ(engine->sceneName(), kGameOverScene) << "leaves 0.2 s after the press";
        Wait(0.1);
        EXPECT_EQ(engine->sceneName(), c.goes ? "Loading" : kGameOverScene) << c.btc;
    }
}

TEST_F(GameOver, StartingOverLeavesNothingBehind) {
    EPP::SetInt("CRYSTAL", 900);
    EPP::SetString("YeniPara", "123456");
    EPP::SetInt("Level", 30);
    EPP::SetInt("inJail", 1);
    EPP::SetInt("Char3SatinAlindi", 1);
    GameManager::_Crystal = 900;
    GameManager::_Para = 123456;
    GameManager::_Level = 30;
    GameManager::HackStat = 7;
    GameManager::isAlindimi = true;
    Player::HackSkill = 40;
    // A kept object of the other scenes that writes to the store while it lives.
    ie::Node* kept = engine->persistentRoot().CreateChild("TopCanvasStatic");
    engine->DontDestroyOnLoad(kept);

    DeadManager* dead = Open();
    ASSERT_NE(dead, nullptr);
    dead->Startover();
    dead->Startover(); // pressed twice: one wipe sequence
    Frames(1);
    EXPECT_EQ(engine->FindAny("TopCanvasStatic"), nullptr);
    EXPECT_EQ(GameManager::_Crystal, 0);
    EXPECT_EQ(GameManager::_Para, 0);
    EXPECT_EQ(GameManager::HackStat, 0);
    EXPECT_FALSE(GameManager::isAlindimi);
    EXPECT_EQ(Player::HackSkill, 0);
    EPP::SetInt("StrayWrite", 1); // what a teardown might still write goes with the next clear
    Wait(0.25);
    ASSERT_EQ(engine->sceneName(), "Loading");
    for (const char* key : {"CRYSTAL", "YeniPara", "Level", "inJail", "Char3SatinAlindi", "StrayWrite"})
        EXPECT_FALSE(EPP::HasKey(key)) << key;

    // The boot then starts a brand-new game.
    const double end = engine->timeExact() + 10;
    while (engine->sceneName() != "Sahne" && engine->timeExact() < end) Frames(1);
    ASSERT_EQ(engine->sceneName(), "Sahne");
    Frames(2);
    EXPECT_EQ(engine->sceneName(), "Sahne") << "a wiped save is not in jail";
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1000);
    EXPECT_EQ(GameManager::_Level, 1);
    EXPECT_EQ(GameManager::_Crystal, 0);
}

} // namespace
