// The balloon trip and the full restart on the real scenes, from the world map's pin or the
// settings' confirmation through the wipe and the boot into the office.
#include <map>
#include <string>

#include "base/CouponShopUi.h"
#include "base/stored_keys.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "support/game_test.h"
#include "travel/BaloonResetLoad.h"
#include "travel/travel_rules.h"
#include "ui/CharacterChooser.h"
#include "ui/GoLevel.h"

namespace {

// Plays balloon trips and full restarts through the engine's scenes and compares the store and the
// game's static fields with the run seeded before. SeedRun writes that run to the store, BootRun
// starts the game on it, and Trip or a test's own taps lead through the wipe and the Loading scene
// back to the office, Sahne. The order matters, because the boot is what turns stored values into
// fields. Some tests look at the end state, two look at the store after each frame, and the last
// one stops as soon as the wipe has run.
class Travel : public game_test::GameFixture {
protected:
    // A player in the middle of a run, with the balloon bought.
    void SeedRun(int place) {
        keys::isimyazildimi.Set(1);
        keys::OyunailkGirismi.Set(1);
        keys::GuncellemeProblemi2.Set(1);
        keys::GuncellemeProblemi3.Set(1);
        keys::firststart.Set(1);
        keys::PlayerName.Set("Alice");
        keys::PlayerUniqueid.Set(4242);
        keys::GuideTaken4.Set(1);
        // Level 37 and the money below differ from the level 1 and the 200000 expected after a
        // trip to country 1, so a value left untouched cannot pass for a new one.
        keys::Level.Set(37);
        keys::MaxExp.Set(90000);
        keys::Exp.Set(1234);
        keys::YeniPara.Set(987654.0);
        // With the 30 waiting on the next line a trip must give 120 + 30 = 150, so the old, the
        // waiting and the joined count are three different numbers.
        keys::tarlaQ.Set(120);
        keys::alinacakCouponSays.Set(30);
        keys::CRYSTAL.Set(50);
        keys::KarmaRp.Set(900);
        keys::MapPlacement.Set(place);
        keys::itemBalon.Set(1);
        keys::itemDrone.Set(2);
        keys::GameDevSkill.Set(40);
        keys::KacinciGun.Set(77);
        keys::ZmnTommy.Set(3);
        keys::mailCouponYuzde.Set(15);
        keys::mailCouponEarnUpg.Set(3);
        keys::GameTheme.Set(2);
        keys::AktifChar.Set(4);
        // Character 7 is bought while 4 is the active one, so the two keys are told apart when a
        // restart has to keep both.
        keys::CharSatinAlindi(7).Set(1);
        keys::Dilimiz.Set(3);
        // The switches are seeded with 1 because a wiped key reads 0 and could not be told from a
        // kept 0.
        keys::Music.Set(1);
        keys::Eff.Set(1);
        keys::infover.Set(1);
        keys::RewardadsON.Set(1);
        Commit();
    }

    // The boot until the office shows, then a few frames of it.
    void Reach(const char* scene, double seconds) {
        // The limit is in engine time, so a scene that never comes ends the loop and fails the
        // assertion below instead of hanging the run.
        const double end = engine->timeExact() + seconds;
        while (engine->sceneName() != scene && engine->timeExact() < end) engine->Frame(game_test::kFrame);
        // A fatal assertion leaves just this helper; the calling test goes on to its next line.
        ASSERT_EQ(engine->sceneName(), scene);
    }

    // From the office through the world map's pin of the next country into the new office.
    void Trip(int pin) {
        ASSERT_TRUE(Tap("Balloon"));
        Frames(2);
        ASSERT_EQ(engine->sceneName(), "MapBaloon");
        // Pins count from 0 like MapPlacement: the trip from country 0 taps pin 1, the one from
        // country 9 taps pin 0.
        ASSERT_TRUE(Tap("Pins/" + std::to_string(pin) + "/Pin"));
        Frames(2);
        ASSERT_EQ(engine->sceneName(), "BaloonReset");
        // These six seconds have to cover the whole stay in BaloonReset, its pauses and the wipe
        // included.
        Reach("Loading", 6);
        Reach("Sahne", 10);
        Frames(30);
    }

    void BootRun(int place) {
        // Seeding comes before NewRun and Boot, since the boot reads the store; values set later
        // would not reach the fields the tests compare.
        SeedRun(place);
        NewRun();
        Boot();
        Frames(45);
    }
};

TEST_F(Travel, FromTheFirstCountryTheCouponsAddUpAndTheRunStartsAgainAtLevelOne) {
    BootRun(0);
    Trip(1);
    EXPECT_EQ(GameManager::_MapPlace, 1);
    // 120 owned plus 30 waiting; the waiting count must then be 0 in the field and in the store,
    // or the next trip would add the same 30 again.
    EXPECT_EQ(GameManager::_Coupon, 150);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 0);
    EXPECT_EQ(GameManager::_Crystal, 50);
    EXPECT_EQ(GameManager::_Reputation, 900);
    EXPECT_EQ(GameManager::_Level, 1);
    // The capital is checked as a field here and as a stored value below, so the boot must have
    // loaded what the wipe wrote.
    EXPECT_DOUBLE_EQ(GameManager::_Para, 200000.0);
    EXPECT_EQ(keys::tarlaQ.Get(), 150);
    EXPECT_EQ(keys::alinacakCouponSays.Get(), 0);
    EXPECT_EQ(keys::YeniPara.Get(), 200000.0);
    EXPECT_EQ(keys::Level.Get(), 1);
    // The office is empty: no items, no balloon, no skills; the name stays, no name entry.
    EXPECT_EQ(keys::itemDrone.Get(), 0);
    EXPECT_EQ(keys::itemBalon.Get(), 0);
    EXPECT_FALSE(Shown("Balloon"));
    EXPECT_EQ(keys::GameDevSkill.Get(), 0);
    EXPECT_EQ(keys::PlayerName.Get(), "Alice");
    EXPECT_EQ(keys::PlayerUniqueid.Get(), 4242);
    EXPECT_FALSE(Shown("SetNameUi"));
    EXPECT_EQ(keys::mailCouponYuzde.Get(), 15);
    EXPECT_EQ(keys::mailCouponEarnUpg.Get(), 3);
    EXPECT_EQ(keys::GuideTaken4.Get(), 1) << "no tutorial in the new country";
}

// Countries run from 0 to 9, so the step after 9 goes back to 0 and the capital drops to the first
// country's 100000.
TEST_F(Travel, FromTheTenthCountryTheRouteStartsAgainWithTheSmallestCapital) {
    BootRun(9);
    Trip(0);
    EXPECT_EQ(GameManager::_MapPlace, 0);
    EXPECT_EQ(keys::MapPlacement.Get(), 0);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 100000.0);
}

// The capital is 100000 for each country reached, counted from one: 3 leads to 4, the fifth, with
// 500000. A place outside the range, such as -1 or 42, leads to country 0.
TEST_F(Travel, TheStartCapitalGrowsWithTheCountry) {
    struct Case {
        int from, to;
        double capital;
    } cases[] = {{0, 1, 200000}, {3, 4, 500000}, {8, 9, 1000000}, {9, 0, 100000}, {-1, 0, 100000}, {42, 0, 100000}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from));
        EXPECT_EQ(travel::NextCountry(c.from), c.to);
        EXPECT_DOUBLE_EQ(static_cast<double>(travel::StartCapital(travel::NextCountry(c.from))), c.capital);
    }
}

// Each value is compared twice, as the stored key and as the field the boot fills from it, so a
// kept key that is not loaded fails too.
TEST_F(Travel, TheDayCounterAndTheDaySpeedGoOn) {
    BootRun(2);
    Trip(3);
    EXPECT_EQ(keys::KacinciGun.Get(), 77);
    EXPECT_EQ(GunveSaat::DailyGun, 77);
    EXPECT_EQ(keys::ZmnTommy.Get(), 3);
    EXPECT_EQ(GunUpgrade::Gunxnow, 3);
}

TEST_F(Travel, TheSettingsSurviveATripButNotAFullRestart) {
    // The key is held by address, which lets the second loop single out the language by comparing
    // pointers.
    struct Setting {
        const keys::IntKey* key;
        int set;
    } settings[] = {{&keys::Music, 1}, {&keys::Eff, 1}, {&keys::infover, 1}, {&keys::RewardadsON, 1}, {&keys::Dilimiz, 3}};
    // One run serves both halves: the restart begins in the office the trip ended in, so the
    // switches it clears are the ones the trip has just kept.
    BootRun(0);
    Trip(1);
    for (const Setting& s : settings) EXPECT_EQ(s.key->Get(), s.set) << s.key->Text() << " after a trip";

    ASSERT_TRUE(Tap("MenuGear"));
    ASSERT_TRUE(Tap("Menu/Card/ResetGame"));
    ASSERT_TRUE(Tap("areusure/Card/Yes"));
    Reach("StartOver", 5);
    Reach("Loading", 6);
    Reach("Sahne", 10);
    Frames(10);
    for (const Setting& s : settings)
        if (s.key != &keys::Dilimiz) {
            EXPECT_EQ(s.key->Get(), 0) << s.key->Text() << " after a full restart";
        }
    EXPECT_NE(keys::Dilimiz.Get(), 3) << "the language goes too (the boot picks the device's)";
}

// The kept values are nonzero and the wiped ones were seeded nonzero or not empty, so neither side
// can pass by reading a default.
TEST_F(Travel, AFullRestartKeepsOnlyBtcTheCharactersAndTheTheme) {
    BootRun(5);
    ASSERT_TRUE(Tap("MenuGear"));
    ASSERT_TRUE(Tap("Menu/Card/ResetGame"));
    ASSERT_TRUE(Shown("areusure"));
    ASSERT_TRUE(Tap("areusure/Card/Yes"));
    Reach("StartOver", 5);
    Reach("Loading", 6);
    Reach("Sahne", 10);
    Frames(45);
    EXPECT_EQ(keys::CRYSTAL.Get(), 50);
    EXPECT_EQ(GameManager::_Crystal, 50);
    EXPECT_EQ(keys::CharSatinAlindi(7).Get(), 1);
    EXPECT_EQ(keys::AktifChar.Get(), 4);
    EXPECT_EQ(CharacterChooser::choosen, 4);
    EXPECT_EQ(keys::GameTheme.Get(), 2);
    // Everything else is gone: a newcomer with a name to enter and the tutorial ahead.
    EXPECT_EQ(keys::PlayerName.Get(), "");
    EXPECT_EQ(keys::tarlaQ.Get(), 0);
    EXPECT_EQ(keys::KarmaRp.Get(), 0);
    EXPECT_EQ(keys::MapPlacement.Get(), 0);
    EXPECT_EQ(keys::KacinciGun.Get(), 0);
    EXPECT_EQ(keys::itemBalon.Get(), 0);
    EXPECT_EQ(keys::GuideTaken4.Get(), 0);
    EXPECT_EQ(GuideCreator::GuideNum, 0);
    EXPECT_TRUE(Shown("SetNameUi"));
}

// The store as each frame of a trip commits it: the old country or the new one, whole.
TEST_F(Travel, EveryFrameOfATripCommitsTheOldSaveOrTheNewOne) {
    BootRun(0);
    ASSERT_TRUE(Tap("Balloon"));
    Frames(2);
    ASSERT_TRUE(Tap("Pins/1/Pin"));
    int oldFrames = 0, newFrames = 0;
    // Ends in the new office, or after 720 frames if it never shows; the scene check after the
    // loop tells the two apart.
    for (int frame = 0; frame < 60 * 12 && engine->sceneName() != "Sahne"; ++frame) {
        engine->Frame(game_test::kFrame);
        // A missing key must not read as country 0, which is the old country here. With -1 a store
        // caught between the wipe and the new values is neither old nor fresh.
        const int place = keys::MapPlacement.Has() ? keys::MapPlacement.Get() : -1;
        // Several keys are joined so that a half-written save fails: 150 coupons with level 37
        // still in place match neither this line nor the next condition.
        const bool old = place == 0 && keys::tarlaQ.Get() == 120 && keys::alinacakCouponSays.Get() == 30 &&
                         keys::Level.Get() == 37 && keys::PlayerName.Get() == "Alice";
        const bool fresh = place == 1 && keys::tarlaQ.Get() == 150 && keys::YeniPara.Get() == 200000.0 &&
                           keys::Level.Get() == 1 && keys::PlayerName.Get() == "Alice" && keys::Music.Get() == 1;
        ASSERT_TRUE(old || fresh) << "frame " << frame << " of the trip commits a mix (country " << place << ")";
        // BTC and reputation are the same on both sides of the wipe, so they are checked in each
        // frame apart from old and fresh.
        EXPECT_EQ(keys::CRYSTAL.Get(), 50) << "frame " << frame;
        EXPECT_EQ(keys::KarmaRp.Get(), 900) << "frame " << frame;
        (old ? oldFrames : newFrames) += 1;
    }
    EXPECT_EQ(engine->sceneName(), "Sahne");
    // Both counts need more than 30 frames, which proves the loop watched the change happen and
    // did not start or stop beside it.
    EXPECT_GT(oldFrames, 30) << "the trip's pauses before the wipe";
    EXPECT_GT(newFrames, 30) << "the pauses after it and the boot";
}

// The full restart's frames the same way: the game as it was, or the empty one with BTC,
// the characters and the theme.
TEST_F(Travel, EveryFrameOfAFullRestartCommitsTheOldSaveOrTheNewOne) {
    BootRun(5);
    ASSERT_TRUE(Tap("MenuGear"));
    ASSERT_TRUE(Tap("Menu/Card/ResetGame"));
    ASSERT_TRUE(Tap("areusure/Card/Yes"));
    int oldFrames = 0, newFrames = 0;
    // The loop starts while the office is still the current scene, so reaching Sahne counts as the
    // end only once StartOver has been seen.
    bool sawStartOver = false;
    for (int frame = 0; frame < 60 * 15 && !(sawStartOver && engine->sceneName() == "Sahne"); ++frame) {
        engine->Frame(game_test::kFrame);
        sawStartOver = sawStartOver || engine->sceneName() == "StartOver";
        const bool old = keys::PlayerName.Get() == "Alice" && keys::Level.Get() == 37 && keys::MapPlacement.Get() == 5;
        // The name must be absent, while the country and the coupons may be absent or 0, as both
        // read 0; the old run had 5 and 120 there.
        const bool fresh = !keys::PlayerName.Has() && keys::MapPlacement.Get() == 0 && keys::tarlaQ.Get() == 0;
        ASSERT_TRUE(old || fresh) << "frame " << frame << " of the restart commits a mix";
        EXPECT_EQ(keys::CRYSTAL.Get(), 50) << "frame " << frame;
        EXPECT_EQ(keys::GameTheme.Get(), 2) << "frame " << frame;
        EXPECT_EQ(keys::AktifChar.Get(), 4) << "frame " << frame;
        (old ? oldFrames : newFrames) += 1;
    }
    EXPECT_TRUE(sawStartOver);
    EXPECT_EQ(engine->sceneName(), "Sahne");
    EXPECT_GT(oldFrames, 5);
    EXPECT_GT(newFrames, 60);
}

TEST_F(Travel, TheSceneButtonLoadsItsSceneAndKeepsTheClocksSecond) {
    BootRun(0);
    // The stored second is cut, not rounded: 42.7 must come back as 42, where rounding would give
    // 43.
    GunveSaat::saat = 42.7f;
    ie::Node* button = engine->sceneRoot().CreateChild("GoButton");
    button->SetRect(0, 300, 200, 100);
    button->SetWidget<ie::Button>();
    button->AddBehaviour<GoLevel>()->LevelName = "Map";
    Frames(1);
    ASSERT_TRUE(Tap(button));
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "Map");
    EXPECT_EQ(keys::SaatKac.Get(), 42);
}

// Every fixed key of the save is either kept by a trip, set to a new country's fixed value,
// or wiped: a key added later is wiped unless it is listed here on purpose.
TEST_F(Travel, ATripKeepsOrWipesEveryStoredKeyOnPurpose) {
    // What a trip leaves in the store before the boot writes anything.
    const std::map<std::string, std::string> kept = {
        {"isimyazildimi", "1"}, {"tarlaQ", "150"}, {"CRYSTAL", "50"}, {"KarmaRp", "900"}, {"MapPlacement", "1"},
        {"AktifChar", "4"}, {"GameTheme", "2"}, {"YeniPara", "200000"}, {"PARA", "200000"}, {"EskiParaYeniPara", "1"},
        {"PlayerName", "Alice"}, {"PlayerUniqueid", "4242"}, {"OyunailkGirismi", "1"}, {"isMailSayisi", "6"},
        {"ZmnTommy", "3"}, {"Dilimiz", "3"}, {"MakineXi", "4"}, {"MiningMachine", "2"}, {"upgsayisiBTC", "0"},
        {"MaxExp", "550"}, {"Exp", "0"}, {"KacinciGun", "77"}, {"Level", "1"}, {"GuideTaken4", "1"},
        {"GuideTaken5", "1"}, {"GuncellemeProblemi2", "1"}, {"Eff", "1"}, {"infover", "1"}, {"RewardadsON", "1"},
        {"Music", "1"}, {"mailCouponYuzde", "15"}, {"freelancerCouponYuzde", "0"}, {"investCouponYuzde", "0"},
        {"reputationCouponYuzde", "0"}, {"couponCouponYuzde", "0"}, {"gameCouponYuzde", "0"},
        {"mailCouponEarnUpg", "3"}, {"freelancerCouponEarnUpg", "0"}, {"investCouponEarnUpg", "0"},
        {"reputationCouponEarnUpg", "0"}, {"couponCouponEarnUpg", "0"}, {"gameCouponEarnUpg", "0"},
    };
    // SeedRun goes first, because the macro below fills just the keys that are still missing and
    // so leaves the run's values alone.
    SeedRun(0);
    // Every other fixed key holds something a trip must not carry over.
#define IE_SEED_(key, kind, fallback) \
    if (!keys::key.Has()) keys::key.Set(keys::kind##Kind::Value{});
    // Runs the macro over the list of fixed keys. The value written is the zero of the key's kind,
    // which is enough, since the check after the wipe asks whether the key exists.
    IE_STORED_KEYS(IE_SEED_)
#undef IE_SEED_
    keys::MiningMachine.Set(2);
    keys::MakineXi.Set(4);
    keys::Tamamlananis.Set(500);
    keys::HackStat.Set(4);
    keys::inJail.Set(0);
    Commit();
    NewRun();
    Boot();
    Frames(45);
    // The fields are set after the boot and carry the sum the trip has to store, 120 + 30 = 150.
    GameManager::_Coupon = 120;
    CouponShopUi::alinacakCoupon = 30;
    // Straight to the trip's scene: the store is read the moment its wipe has run.
    GameManager::_MapPlace = 0;
    // Skips the map and its pin, so the fields set above are what the trip starts from.
    LoadScene("BaloonReset");
    auto* trip = Node("BaloonResetLoad")->GetBehaviour<BaloonResetLoad>();
    ASSERT_NE(trip, nullptr);
    while (!trip->wiped()) engine->Frame(game_test::kFrame);
    // Presence is what counts here: a kept key that holds 0, such as upgsayisiBTC, passes, while a
    // wiped one does not.
    for (const auto& [key, value] : kept) EXPECT_TRUE(keys::HasKey(key)) << key << " was not kept";
#define IE_CHECK_(key, kind, fallback) \
    if (!kept.count(#key)) {                     \
        EXPECT_FALSE(keys::key.Has()) << #key << " survived the trip"; \
    }
    IE_STORED_KEYS(IE_CHECK_)
#undef IE_CHECK_
    EXPECT_EQ(keys::CharSatinAlindi(7).Get(), 1);
    EXPECT_EQ(keys::MiningMachine.Get(), 2) << "the mining machines go along";
    EXPECT_EQ(keys::MakineXi.Get(), 4);
}

} // namespace
