// The boot scene: a fresh install, saves of every older generation, the timing of the steps
// and the loading screen, all through a real engine with frames of 1/60 s.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

#include "base/CouponShopUi.h"
#include "base/GuideCreator.h"
#include "base/Player.h"
#include "base/VideoRewardManager.h"
#include "base/game_state.h"
#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "core/LoadingScriptStart.h"
#include "core_fixture.h"
#include "mail/Emailinbox.h"
#include "platform/field_registry.h"

using core_test::CoreTest;
using EPP = EncryptedPlayerPrefs;

namespace {

// Boots the game over a prepared store and checks which statics and keys come out. A test writes
// keys through EPP, commits them, calls Boot or Restart, and reads the fields; the timing tests
// load the "Loading" scene themselves and step the frames by hand. LoadingScriptStart runs its
// steps one after another with pauses between them, then loads the office scene "Sahne". Some
// repairs hang on a stored flag, so ReturningPlayer sets those flags and a test deletes the one
// whose repair it wants to see run.
class BootSequence : public CoreTest {
protected:
    // A save that has been through its first start and every repair.
    void ReturningPlayer() {
        EPP::SetInt("OyunailkGirismi", 1);
        EPP::SetInt("GuncellemeProblemi2", 1);
        EPP::SetInt("GuncellemeProblemi3", 1);
        EPP::SetInt("EskiParaYeniPara", 1);
        EPP::SetInt("firststart", 1);
        Commit();
    }
    // Reads a registered field as text. It uses EXPECT because gtest's ASSERT macros work only in
    // functions that return void; an unknown name is reported and the test goes on.
    std::string Field(const std::string& name) {
        std::string v;
        EXPECT_TRUE(ie::FieldRegistry::Instance().Read(name, &v)) << name;
        return v;
    }
    // Null when the node is not in the scene, so callers assert the result before they use it.
    LoadingScriptStart* Loader() {
        ie::Node* n = engine->FindAny("LoadingScriptStart");
        return n ? n->GetBehaviour<LoadingScriptStart>() : nullptr;
    }
};

} // namespace

TEST_F(BootSequence, FreshInstall) {
    // Everything the boot does not set stays at its program-start value.
    std::map<std::string, std::string> before;
    // Taken before the boot, so the expected value of an untouched field comes from this run and
    // not from a second table that would need upkeep.
    for (const auto& [name, field] : ie::FieldRegistry::Instance().all()) before[name] = Field(name);

    Boot();

    const std::map<std::string, std::string> changed = {
        {"GameManager._Para", "1000"}, {"GameManager.sonappid", "0"}, {"GameManager.OyunailkGirismi", "true"},
        {"Emailinbox.isSayisi", "3"},  {"Emailinbox.inbox", "3"},  {"itemSahneAyarlamasi.baslangic", "true"},
        {"OfflineinvestEarnings.previousTimesavedRead", "true"}, // no saved time on a fresh install
    };
    // A field listed in changed must have its new value and any other must equal its earlier one,
    // so a boot step that starts writing one more field fails here by name.
    for (const auto& [name, start] : before) {
        auto it = changed.find(name);
        EXPECT_EQ(Field(name), it == changed.end() ? start : it->second) << name;
    }
    // The loop above compares these with their own starting values; here they are pinned to actual
    // numbers.
    EXPECT_EQ(GameManager::_Level, 1);
    EXPECT_EQ(GameManager::_Exp, 0);
    EXPECT_EQ(GameManager::_MaxExp, 550);
    EXPECT_EQ(GameManager::appname, "0");
    EXPECT_EQ(GameManager::_Coupon, 0);
    EXPECT_EQ(GameManager::_Reputation, 0);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 0);

    const std::pair<const char*, int> ints[] = {
        {"MaxExp", 550}, {"Exp", 0}, {"Dilimiz", 1}, {"isMailSayisi", 3}, {"Level", 1}, {"PARA", 1000},
        {"PlayerSaglik", 100}, {"PlayerPsiko", 100}, {"firststart", 1}, {"GuncellemeProblemi2", 1},
        {"GuncellemeProblemi3", 1}, {"EskiParaYeniPara", 1}, {"AktifOyun", 0},
    };
    // The default of -99 keeps a missing key from passing as a stored 0, which matters for Exp and
    // AktifOyun. The "?" below does the same for the texts.
    for (const auto& [key, v] : ints) EXPECT_EQ(EPP::GetInt(key, -99), v) << key;
    const std::pair<const char*, const char*> texts[] = {
        {"YeniPara", "1000"}, {"tarlaQ", "0"}, {"KarmaRp", "0"}, {"alinacakCouponSays", "0"},
    };
    for (const auto& [key, v] : texts) EXPECT_EQ(EPP::GetString(key, "?"), v) << key;
    EXPECT_TRUE(device.ScreenKeptAwake());
}

TEST_F(BootSequence, StepsFollowTheirPauses) {
    engine->LoadSceneNow("Loading");
    LoadingScriptStart* loader = Loader();
    ASSERT_NE(loader, nullptr);
    // Step 0 runs in the first frame; each later step (and the office load) follows the
    // pause of the one before: 0.2, 1, 1, 0.7, 0.8, 0.5 and 0.8 s.
    const double first = core_test::kFrame;
    // Running sums of the pauses: 0.2, then 0.2 + 1 = 1.2, 2.2, 2.9, 3.7 and 4.2. The last pause
    // of 0.8 s leads to the office load at 5.0, checked after the loop.
    const double ends[] = {0.2, 1.2, 2.2, 2.9, 3.7, 4.2};
    // Step 0 has already run by the first deadline, so the count starts at 1 and ends at 7.
    int done = 1;
    for (double end : ends) {
        // 0.04 s is a little more than two frames of 1/60 s, which leaves room for frame steps and
        // rounding on both sides of the deadline.
        RunUntil(first + end - 0.04);
        EXPECT_EQ(loader->stepsDone(), done) << "just before " << end << " s";
        RunUntil(first + end + 0.04);
        // The expected count goes up here; gtest evaluates the argument once, so the next round
        // starts from the new value.
        EXPECT_EQ(loader->stepsDone(), ++done) << "just after " << end << " s";
    }
    RunUntil(4.9);
    EXPECT_EQ(engine->sceneName(), "Loading");
    RunUntil(first + 5.0 - 0.04);
    EXPECT_EQ(engine->sceneName(), "Loading");
    RunUntil(first + 5.0 + 0.04);
    EXPECT_EQ(engine->sceneName(), "Sahne");
}

TEST_F(BootSequence, PausesAddUpToTheirTotalWhateverTheFrames) {
    // Steady frames, frames that do not divide the pauses, uneven frames, and the longest
    // frame the window lets through: every step, and the office, come within one frame of
    // their deadline counted from the boot's start, however many frames each pause overshoots.
    const std::vector<std::vector<float>> patterns = {
        {1.0f / 60}, {1.0f / 30}, {0.023f}, {0.004f, 0.029f}, {0.0071f, 0.0413f, 0.0152f}, {0.1f},
    };
    const double deadlines[] = {0.2, 1.2, 2.2, 2.9, 3.7, 4.2, 5.0};
    for (const auto& frames : patterns) {
        // Each pattern needs a fresh start, or the second one would boot from what the first one
        // left behind.
        Fresh();
        // The allowed lateness is one frame, and with uneven frames that means the longest in the
        // pattern.
        const float longest = *std::max_element(frames.begin(), frames.end());
        engine->LoadSceneNow("Loading");
        LoadingScriptStart* loader = Loader();
        ASSERT_NE(loader, nullptr);
        size_t f = 0;
        engine->Frame(frames[f++ % frames.size()]);
        ASSERT_EQ(loader->stepsDone(), 1) << "step 0 runs in the boot's first frame";
        // Deadlines count from the end of the first frame, in which step 0 ran, and not from the
        // load of the scene.
        const double start = engine->timeExact();

        std::vector<double> reached; // when each later step ran, then when the office came
        int seen = 1;
        // The limit is 1 s past the last deadline, so a boot that gets stuck ends the loop and
        // fails the scene check below.
        while (engine->sceneName() == "Loading" && engine->timeExact() < start + 6.0) {
            engine->Frame(frames[f++ % frames.size()]);
            // The scene is looked at before the loader, because the loader belongs to the loading
            // scene and must not be used once the office has replaced it.
            if (engine->sceneName() != "Loading") {
                reached.push_back(engine->timeExact());
                break;
            }
            // Two steps run in the same frame would add one time instead of two, and the size
            // check after the loop would fail.
            if (loader->stepsDone() != seen) {
                seen = loader->stepsDone();
                reached.push_back(engine->timeExact());
            }
        }
        ASSERT_EQ(engine->sceneName(), "Sahne") << "frames of " << frames[0] << " s";
        // Seven entries: six later steps and the office. It has to be an ASSERT, since the loop
        // below uses the same index for both lists.
        ASSERT_EQ(reached.size(), std::size(deadlines)) << "frames of " << frames[0] << " s";
        for (size_t i = 0; i < reached.size(); ++i) {
            // With frames of 0.023 s the 0.2 s deadline is met by the ninth frame, at 0.207 s, so
            // it is 0.007 s late. Such overshoots must not add up: a later step is still measured
            // against its own sum from the start.
            const double late = reached[i] - (start + deadlines[i]);
            // The 1e-5 on both bounds absorbs the rounding of float frame times added to a double
            // clock.
            EXPECT_GE(late, -1e-5) << "early at " << deadlines[i] << " s, frames of " << frames[0] << " s";
            EXPECT_LT(late, longest + 1e-5) << "late at " << deadlines[i] << " s, frames of " << frames[0] << " s";
        }
    }
}

TEST_F(BootSequence, LoadingScreenShowsProgressAndTips) {
    engine->LoadSceneNow("Loading");
    ASSERT_NE(engine->Find("Title"), nullptr);
    EXPECT_EQ(engine->Find("Title")->As<ie::Label>()->text, "Inbox Empire");
    ie::Slider* bar = engine->Find("LoadingBar")->As<ie::Slider>();
    ie::Label* tip = engine->Find("Tip")->As<ie::Label>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(tip, nullptr);

    float last = 0.0f;
    std::string firstTip;
    bool tipChanged = false;
    // Stops shortly before the office loads at about 5 s, so bar and tip still point into the
    // loaded scene.
    while (engine->timeExact() < 4.95) {
        engine->Frame(core_test::kFrame);
        EXPECT_GE(bar->value(), last) << "the bar went back at " << engine->timeExact();
        last = bar->value();
        // Recorded after a frame has run, so that the loading screen has had its chance to fill in
        // the label.
        if (firstTip.empty()) firstTip = tip->text;
        // Once true it stays true, even if the tips come round to the first one again.
        tipChanged |= tip->text != firstTip;
    }
    EXPECT_GT(bar->value(), 0.97f);
    EXPECT_LE(bar->value(), 1.0f);
    EXPECT_TRUE(tipChanged);
    EXPECT_FALSE(firstTip.empty());
}

TEST_F(BootSequence, TipsFollowTheStoredLanguage) {
    ReturningPlayer();
    EPP::SetInt("Dilimiz", 3); // Turkish
    Commit();
    engine->LoadSceneNow("Loading");
    // One frame is enough: the loading screen must take the language from the store at once, not
    // from a later boot step.
    engine->Frame(core_test::kFrame);
    EXPECT_EQ(engine->Find("LoadingText")->As<ie::Label>()->text, "Yükleniyor...");
}

TEST_F(BootSequence, MoneyFailingItsCheckReadsZero) {
    ReturningPlayer();
    // The first write goes through EPP and the second straight to the store under the same key, so
    // the text no longer matches its check and the boot must read 0, neither 5000 nor 9000000.
    EPP::SetString("YeniPara", "5000");
    store.SetString("YeniPara", "9000000"); // edited outside the game
    Commit();
    Boot();
    EXPECT_EQ(GameManager::_Para, 0.0);
}

TEST_F(BootSequence, FansBeyondThirtyTwoBitsSurviveARestart) {
    Boot();
    // 5,000,000,000 is above 2^32 (4,294,967,296), so passing through a 32-bit integer anywhere on
    // the way to the store and back would change it.
    GameManager::Fan = 5000000000LL;
    WriteInt64("PlayerFan", GameManager::Fan);
    Commit();
    Restart();
    EXPECT_EQ(GameManager::Fan, 5000000000LL);
    EXPECT_EQ(EPP::GetString("PlayerFan"), "5000000000");
}

TEST_F(BootSequence, MissingSecondRepairFlagClearsCouponsAndReputationOnce) {
    ReturningPlayer();
    // The missing flag alone starts the repair; the coupons and reputation stored next are valid
    // values that it must still clear.
    EPP::DeleteKey("GuncellemeProblemi2");
    EPP::SetString("tarlaQ", "700");
    EPP::SetString("KarmaRp", "900");
    Commit();
    Boot();
    EXPECT_EQ(GameManager::_Coupon, 0);
    EXPECT_EQ(GameManager::_Reputation, 0);
    EXPECT_EQ(EPP::GetInt("GuncellemeProblemi2"), 1);

    // The first boot stored the flag, so the restart has to keep these new values.
    EPP::SetString("tarlaQ", "50");
    EPP::SetString("KarmaRp", "60");
    Commit();
    Restart();
    EXPECT_EQ(GameManager::_Coupon, 50);
    EXPECT_EQ(GameManager::_Reputation, 60);
}

TEST_F(BootSequence, PendingCouponsStoredAsIntBecomeText) {
    // Numbers below -1000 lose their sign and the rest are kept: -1001 becomes 1001, while -1000
    // and -500 stay negative.
    const std::pair<int, const char*> cases[] = {
        {-5000, "5000"}, {-500, "-500"}, {-1000, "-1000"}, {-1001, "1001"}, {1234, "1234"}, {0, "0"},
        {INT_MIN, "-2147483648"}, // its negation does not fit: it stays as it is
    };
    for (const auto& [stored, text] : cases) {
        // The repair sets its flag, so the flag has to go before each case or only the first would
        // be converted.
        EPP::DeleteKey("GuncellemeProblemi3");
        EPP::SetInt("alinacakCouponSays", stored);
        // Calls the static steps directly, without an engine boot: the repair turns the int into
        // text, then Coupons loads that text into alinacakCoupon.
        LoadingScriptStart::GuncellemeProblemi();
        EXPECT_EQ(EPP::GetString("alinacakCouponSays", "?"), text) << stored;
        EXPECT_EQ(EPP::GetInt("GuncellemeProblemi3"), 1);
        LoadingScriptStart::Coupons();
        EXPECT_EQ(CouponShopUi::alinacakCoupon, std::stoll(text)) << stored;
    }
    // Once repaired, the step leaves the count alone.
    EPP::SetString("alinacakCouponSays", "42");
    // The flag is still set from the last case of the loop.
    LoadingScriptStart::GuncellemeProblemi();
    EXPECT_EQ(EPP::GetString("alinacakCouponSays"), "42");
}

TEST_F(BootSequence, MissingMoneyConversionTakesMoneyFromTheOldIntKey) {
    ReturningPlayer();
    EPP::DeleteKey("EskiParaYeniPara");
    // The two keys hold different amounts on purpose, so the result shows which one was used: 4321
    // from the int, not 99 from the text.
    EPP::SetInt("PARA", 4321);
    EPP::SetString("YeniPara", "99");
    Commit();
    Boot();
    EXPECT_EQ(GameManager::_Para, 4321.0);
    EXPECT_EQ(EPP::GetString("YeniPara"), "4321");
    EXPECT_EQ(EPP::GetInt("EskiParaYeniPara"), 1);

    // A fraction cannot come from the int key, so reading 555.25 back proves the text was used.
    // The amount is exact in binary, which allows the comparison with ==.
    WriteMoney("YeniPara", 555.25); // converted once: from now on the text is the money
    Commit();
    Restart();
    EXPECT_EQ(GameManager::_Para, 555.25);
}

TEST_F(BootSequence, AppUnderDevelopmentIsRestored) {
    ReturningPlayer();
    const std::pair<const char*, const char*> app[] = {
        {"SonOyunName", "Llama Run"}, {"SonOyunType", "Arcade"},  {"SonOyunCategory", "Casual"},
        {"SonOyunPlatform", "Mobile"}, {"SonOyunDikkat", "Graphics"}, {"SonOyunicon", "llama"},
    };
    for (const auto& [key, v] : app) EPP::SetString(key, v);
    Commit();

    // A marker value: the boot must leave it alone while OyunYapiliyor is not stored, although all
    // six texts are already there.
    GameManager::appname = "Old";
    Boot();
    EXPECT_EQ(GameManager::appname, "Old") << "no app in development: the fields keep their values";
    EXPECT_FALSE(GameManager::OyunYapiliyor);

    EPP::SetInt("OyunYapiliyor", 1);
    EPP::SetInt("isAlindimi", 1);
    Commit();
    Restart();
    EXPECT_TRUE(GameManager::OyunYapiliyor);
    EXPECT_TRUE(GameManager::isAlindimi);
    // This flag was not stored, so it stays false while its two neighbours load as true.
    EXPECT_FALSE(GameManager::EmailAlindimi);
    EXPECT_EQ(GameManager::appname, "Llama Run");
    EXPECT_EQ(GameManager::apptype, "Arcade");
    EXPECT_EQ(GameManager::appcategory, "Casual");
    EXPECT_EQ(GameManager::appplatform, "Mobile");
    EXPECT_EQ(GameManager::appDikkat, "Graphics");
    EXPECT_EQ(GameManager::appicon, "llama");
}

TEST_F(BootSequence, SecondPassInOneRunSkipsTheOncePerRunLoads) {
    ReturningPlayer();
    EPP::SetInt("OyunYapiliyor", 1);
    EPP::SetString("SonOyunName", "Stored");
    EPP::SetInt("Exp", 40);
    EPP::SetInt("Level", 3);
    Commit();
    GameManager::oyunbasi = true; // the run is under way (after a jail or travel it is cleared)
    Boot();
    // The stored name is skipped although OyunYapiliyor is 1, and so is the stored Exp of 40; both
    // fields keep their program-start values.
    EXPECT_EQ(GameManager::appname, "0");
    EXPECT_EQ(GameManager::_Exp, 0);
    EXPECT_EQ(GameManager::_Level, 3); // the later steps still read everything
}

TEST_F(BootSequence, StoredValuesReachTheirFields) {
    ReturningPlayer();
    // Related keys get different values, such as 11 to 15 for the five skills, so that a key
    // loaded into its neighbour's field is noticed.
    const std::pair<const char*, int> ints[] = {
        {"CRYSTAL", 77}, {"SonAppid", 4}, {"AktifOyun", 2}, {"HackStat", 3}, {"isimyazildimi", 1},
        {"MarketMailBirim", 5}, {"MarketSiliconUpgrade", 6}, {"AcilanToplaminvest", 8}, {"MapPlacement", 2},
        {"RewardadsON", 1}, {"ZmnTommy", 3}, {"SecurityYuzde", 40}, {"MaxExp", 1650}, {"Exp", 12},
        {"GameDevSkill", 11}, {"MarketingSkill", 12}, {"CharSpeed", 13}, {"Sm4ilsF1lt3r", 14}, {"ktoMachines", 15},
        {"itemMachines", 2}, {"HackDay", 9}, {"KacinciGun", 31}, {"SaatKac", 25}, {"GuideTaken4", 1},
        {"isMailSayisi", 4}, {"SpamMailSayisi", 2}, {"HackMailSayisi", 1}, {"reputationCouponYuzde", 25},
        {"couponCouponYuzde", 33}, {"gameCouponYuzde", 10},
    };
    for (const auto& [key, v] : ints) EPP::SetInt(key, v);
    // More than 32 bits can hold, so the coupon total has to be read as a 64-bit number.
    EPP::SetString("tarlaQ", "12345678901");
    EPP::SetString("alinacakCouponSays", "-3");
    Commit();
    Boot();
    EXPECT_EQ(GameManager::_Crystal, 77);
    EXPECT_EQ(GameManager::sonappid, 4);
    EXPECT_EQ(GameManager::AktifOyun, 2);
    EXPECT_EQ(GameManager::HackStat, 3);
    EXPECT_EQ(GameManager::isim_Girilmismi, 1);
    EXPECT_EQ(GameManager::MarketMailBirim, 5);
    EXPECT_EQ(GameManager::MarketSliconUpgrade, 6);
    EXPECT_EQ(GameManager::AcilanToplamYatirim, 8);
    EXPECT_EQ(GameManager::_MapPlace, 2);
    EXPECT_EQ(VideoRewardManager::RewardAdsOn, 1);
    EXPECT_EQ(GunUpgrade::Gunxnow, 3);
    EXPECT_EQ(GameManager::Securityyuzdesi, 40);
    EXPECT_EQ(GameManager::_MaxExp, 1650);
    EXPECT_EQ(GameManager::_Exp, 12);
    // Keys and fields do not share names throughout: "Sm4ilsF1lt3r" loads SpamFilterSkill and
    // "ktoMachines" loads AutoClickerSkill. Renaming a key to match its field would lose the
    // values in existing saves.
    EXPECT_EQ(Player::GameDevSkill, 11);
    EXPECT_EQ(Player::MarketinSkill, 12);
    EXPECT_EQ(Player::charspeed, 13);
    EXPECT_EQ(Player::SpamFilterSkill, 14);
    EXPECT_EQ(Player::AutoClickerSkill, 15);
    EXPECT_EQ(itemSahneAyarlamasi::Machines, 2);
    EXPECT_EQ(GunveSaat::hackday, 9);
    EXPECT_EQ(GunveSaat::DailyGun, 31);
    // Stored as an int and held as a float, so it comes back as a whole number.
    EXPECT_EQ(GunveSaat::saat, 25.0f);
    EXPECT_EQ(GuideCreator::GuideBitti, 1);
    // The inbox is the sum of the three stored mail counts: 4 + 2 + 1 = 7.
    EXPECT_EQ(Emailinbox::inbox, 7);
    EXPECT_EQ(CouponShopUi::reputationEarningCouponYuzde, 25);
    EXPECT_EQ(CouponShopUi::couponEarningCouponYuzde, 33);
    EXPECT_EQ(CouponShopUi::gameEarningCouponYuzde, 10);
    EXPECT_EQ(GameManager::_Coupon, 12345678901LL);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, -3);
    // Health and mood are only filled on the very first start.
    EXPECT_EQ(EPP::GetInt("PlayerSaglik", -1), -1);
}

TEST_F(BootSequence, RunningAppsDefaultToTheReleasedCount) {
    ReturningPlayer();
    // AktifOyun is left out of the save, so the boot takes the count from SonAppid and also writes
    // it back. When the key exists it wins, as in the test above, where 2 is kept beside a
    // SonAppid of 4.
    EPP::SetInt("SonAppid", 5);
    Commit();
    Boot();
    EXPECT_EQ(GameManager::AktifOyun, 5);
    EXPECT_EQ(EPP::GetInt("AktifOyun"), 5);
}
