// The move of first-generation saves (plain values without digests) into the checked store:
// on its own with plain nodes, and through a whole boot into the office.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GuncellemeProblemiSil.h"
#include "core/GunveSaat.h"
#include "core_fixture.h"

using core_test::CoreTest;
using EPP = EncryptedPlayerPrefs;

namespace {

class FirstGeneration : public CoreTest {
protected:
    // What the first generation of the game left in the plain store.
    void OldSave(int level = 12, int money = 300) {
        store.SetInt("OyunailkGiris", 1);
        store.SetInt("Level", level);
        store.SetInt("PARA", money);
        store.SetInt("CRYSTAL", 40);
        store.SetInt("KacinciGun", 9);
        store.SetInt("PlayerFan", 77);
        store.SetString("PlayerName", "Ayşe");
        store.SetInt("PlayerUniqueid", 123456);
        Commit();
    }

    // The controller wired to plain nodes, started once.
    struct Wired {
        ie::Node notice{"GuncellemeUi"};
        ie::Node nameEntry{"IsimYeri"};
        GuncellemeProblemiSil controller;
        Wired() {
            controller._guncellemeui = &notice;
            controller._isimyeri = &nameEntry;
        }
    };
};

} // namespace

TEST_F(FirstGeneration, MovesTheSaveIntoTheCheckedStore) {
    OldSave();
    Wired w;
    w.controller.Start();

    const std::pair<const char*, int> ints[] = {
        {"Level", 12}, {"PARA", 600}, {"CRYSTAL", 40}, {"KacinciGun", 9}, {"isimyazildimi", 1},
        {"OyunailkGirismi", 1}, {"PlayerUniqueid", 123456}, {"Feedlendi", 1}, {"EskiParaYeniPara", 1},
    };
    for (const auto& [key, v] : ints) EXPECT_EQ(EPP::GetInt(key, -1), v) << key;
    EXPECT_EQ(EPP::GetString("PlayerFan"), "77");
    EXPECT_EQ(EPP::GetString("PlayerName"), "Ayşe");
    EXPECT_EQ(store.GetInt("GuncellemeProblemi"), 1);
    EXPECT_EQ(store.GetInt("OyunailkGiris"), 0);

    EXPECT_EQ(GameManager::_Level, 12);
    EXPECT_EQ(GameManager::_Crystal, 40);
    EXPECT_EQ(GameManager::Fan, 77);
    EXPECT_FALSE(GameManager::OyunailkGirismi);
    // The moved money is there at once (the boot had already done its conversion).
    EXPECT_EQ(GameManager::_Para, 600.0);
    EXPECT_EQ(EPP::GetString("YeniPara"), "600");

    EXPECT_TRUE(w.notice.activeSelf());
    EXPECT_FALSE(w.nameEntry.activeSelf());
    w.controller.ButtonOkay();
    EXPECT_FALSE(w.notice.activeSelf());
}

TEST_F(FirstGeneration, MovesOnlyOnce) {
    OldSave();
    Wired{}.controller.Start();
    EPP::SetInt("PARA", 50); // played on since
    Commit();

    Wired again;
    again.controller.Start();
    EXPECT_FALSE(again.notice.activeSelf());
    EXPECT_TRUE(again.nameEntry.activeSelf());
    EXPECT_EQ(EPP::GetInt("PARA"), 50);
}

TEST_F(FirstGeneration, OnlyOldSavesQualify) {
    struct Case { int ilkGiris, level, problemi; bool moves; };
    const Case cases[] = {
        {1, 12, 0, true}, {1, 999, 0, true}, {1, 1000, 0, false}, {0, 12, 0, false},
        {2, 12, 0, false}, {1, 12, 1, false}, {1, -5, 0, true},
    };
    for (const auto& c : cases) {
        store.DeleteAll();
        store.SetInt("OyunailkGiris", c.ilkGiris);
        store.SetInt("Level", c.level);
        store.SetInt("GuncellemeProblemi", c.problemi);
        Wired w;
        w.controller.Start();
        EXPECT_EQ(w.notice.activeSelf(), c.moves) << c.ilkGiris << " " << c.level << " " << c.problemi;
        EXPECT_EQ(EPP::GetInt("OyunailkGirismi"), c.moves ? 1 : 0);
    }
}

TEST_F(FirstGeneration, MoneyDoublingWrapsInThirtyTwoBits) {
    OldSave(5, 1500000000);
    Wired{}.controller.Start();
    EXPECT_EQ(EPP::GetInt("PARA"), -1294967296);
}

TEST_F(FirstGeneration, ThroughTheBootIntoTheOffice) {
    OldSave();
    Boot(); // a first start as far as the checked store knows, but the old values must survive it
    engine->Frame(core_test::kFrame); // the office starts: the move runs
    EXPECT_EQ(EPP::GetInt("Level"), 12);
    EXPECT_EQ(EPP::GetInt("PARA"), 600);
    EXPECT_EQ(GameManager::_Level, 12);
    EXPECT_EQ(GameManager::_Para, 600.0);
    ie::Node* notice = engine->FindAny("GuncellemeUi");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeSelf());
    // The office starts before the move in the same frame; the saved id, day and name hold.
    EXPECT_EQ(EPP::GetInt("PlayerUniqueid"), 123456);
    EXPECT_EQ(GameManager::isim_Girilmismi, 1);
    EXPECT_EQ(GunveSaat::DailyGun, 9);
    EXPECT_FALSE(engine->FindAny("SetNameUi")->activeSelf());
    // The first-start defaults are in place.
    EXPECT_EQ(GameManager::_MaxExp, 550);
    EXPECT_EQ(EPP::GetInt("isMailSayisi"), 3);

    ASSERT_TRUE(engine->Tap(engine->FindPath("GuncellemeUi/Card/ButtonOkay")));
    EXPECT_FALSE(notice->activeSelf());

    Restart();
    engine->Frame(core_test::kFrame);
    EXPECT_EQ(GameManager::_Level, 12);
    EXPECT_EQ(GameManager::_Para, 600.0);
    EXPECT_EQ(GameManager::_Crystal, 40);
    EXPECT_EQ(GameManager::_MaxExp, 550);
    EXPECT_FALSE(engine->FindAny("GuncellemeUi")->activeSelf());
}
