// The portfolio: the daily growth and income, the offline share, the downloads brackets and
// ratings, the ad button and the release panel, by formulas and by the real scenes.
#include <gtest/gtest.h>

#include "base/CouponShopUi.h"
#include "base/OfflineinvestEarnings.h"
#include "base/game_state.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "studio/AppOneListed.h"
#include "studio/AppPromotion.h"
#include "studio/AppSystem.h"
#include "studio/AppSysteminsta.h"
#include "studio/app_rules.h"
#include "studio/studio_fixture.h"

namespace studio_test {
namespace {

// Follows one day through the formulas with fixed draws. Downloads gained are (ad power + first
// draw + fans + rating product) x growth rate / second draw x 0.125, here 200 x 5 / 4 x 0.125 =
// 31.25.
TEST(AppRules, TheWorkedExampleHoldsWithItsDraws) {
    studio::Figures f; // no ads, no fans, no rating
    const studio::Reach reach{5, 0, 0.0f, 30};
    f.indiren += studio::DownloadsGained(f, reach, 200, 4);
    EXPECT_DOUBLE_EQ(f.indiren, 31.25);
    // With downloads D = 31.25, a third are online, about 10.42, and the day pays 10.42 x 200 x 5
    // / 10, about 1041.67. The last argument is the earnings bonus in percent.
    const double income = studio::GrowDay(&f, 5, 200, 10, 0);
    EXPECT_DOUBLE_EQ(f.Online, 31.25 / 3);
    EXPECT_DOUBLE_EQ(f.Reviews, (0 + 0.3125 * 5) / 3);
    EXPECT_DOUBLE_EQ(income, (31.25 / 3) * 200 * 5 / 10);
    EXPECT_NEAR(income, 1041.6667, 1e-3);
    EXPECT_DOUBLE_EQ(f.gelir, income);
    // A 50 % game-earnings bonus raises the game's total income, not the day's pay.
    studio::Figures g;
    g.indiren = 31.25;
    // The return value is the day's pay without the bonus, while gelir takes the pay with it:
    // about 1041.67 against 1562.50.
    EXPECT_DOUBLE_EQ(studio::GrowDay(&g, 5, 200, 10, 50), income);
    EXPECT_DOUBLE_EQ(g.gelir, income * 1.5);
    // Above 2000 downloads the online users follow D / 220 + (g + r1).
    EXPECT_DOUBLE_EQ(studio::OnlineUsers(4400, 5, 200), 4400.0 / 220 + 205);
    // The ads, fans and rating reach the downloads; S x L is a float product, truncated.
    studio::Figures a;
    a.reklamgucu = 1000;
    EXPECT_DOUBLE_EQ(studio::DownloadsGained(a, {2, 100, 3.25f, 10}, 5, 1), (1000.0 + 5 + 100 + 32) * 2 / 1 * 0.125);
    // As a double, 3.3f lies slightly below 3.3, so a product taken in double precision would
    // truncate to 32 and fail here.
    EXPECT_DOUBLE_EQ(studio::DownloadsGained(a, {2, 100, 3.3f, 10}, 5, 1), (1000.0 + 5 + 100 + 33) * 2 / 1 * 0.125)
        << "3.3f x 10 rounds to 33 in single precision";
}

// Growth rate 0 makes the whole product 0, whatever the draws are, so a game whose rate is not
// drawn yet gains nothing.
TEST(AppRules, TheOfflineShareIsZeroWithoutGrowthOrDownloads) {
    studio::Figures none;
    EXPECT_EQ(studio::DownloadsGained(none, {0, 0, 0, 30}, 499, 1), 0.0) << "g not drawn yet";
    EXPECT_EQ(studio::OfflineShare(0.5, 5, 200, 10), 0.0) << "downloads at 1 or less";
    // Same shape as the day's income but with a factor of 8 in place of the 200 drawn above: about
    // 41.67 against 1041.67.
    EXPECT_DOUBLE_EQ(studio::OfflineShare(31.25, 5, 200, 10), (31.25 / 3) * 8 * 5 / 10);
}

TEST(AppRules, TheDownloadsBracketsAndTheirRatingRows) {
    using R = studio::Bracket::Rating;
    // A download count with its expected label and rating rule. The j pair bounds the rating's
    // whole part and the k pair its tenths, so 3, 3, 1, 3 means 3.1 to 3.3.
    struct Case {
        double D;
        const char* label;
        R rating;
        int jMin, jMax, kMin, kMax;
    } cases[] = {
        {0, "+10", R::Keep, 0, 0, 0, 0},          {100, "+10", R::Keep, 0, 0, 0, 0},
        {100.5, "+100", R::FirstOnly, 3, 3, 1, 3}, {1001, "+1.000", R::FirstOnly, 3, 3, 1, 3},
        {5001, "+5.000", R::Draw, 3, 3, 1, 9},     {60000, "+50.000", R::Draw, 3, 3, 1, 9},
        {500001, "+500.000", R::Draw, 3, 3, 1, 9}, {2e6, "+1 M", R::Draw, 3, 3, 1, 9},
        {1e7 + 1, "+10 M", R::Draw, 3, 4, 2, 9},   {2e9, "+1 B", R::Draw, 3, 4, 2, 9},
        {1e10 + 1, "+10 B", R::Draw, 4, 4, 3, 9},  {6e11, "+500 B", R::Draw, 4, 4, 7, 9},
    };
    // Several counts sit right at a limit, which belongs to the lower bracket: 100 is still "+10"
    // and 100.5 is already "+100".
    for (const Case& c : cases) {
        const studio::Bracket b = studio::DownloadBracket(c.D);
        EXPECT_STREQ(b.label, c.label) << c.D;
        EXPECT_EQ(b.rating, c.rating) << c.D;
        // A bracket that keeps the rating draws nothing, so its ranges are not compared.
        if (c.rating == R::Keep) continue;
        EXPECT_EQ(b.wholeMin, c.jMin) << c.D;
        EXPECT_EQ(b.wholeMax, c.jMax) << c.D;
        EXPECT_EQ(b.tenthsMin, c.kMin) << c.D;
        EXPECT_EQ(b.tenthsMax, c.kMax) << c.D;
    }
}

TEST(AppRules, AdPricesAndRewards) {
    // 40,000 / 40 + 100,000 = 101,000. The second argument is the game's index, not its place in
    // the list, so 1 means the second game.
    EXPECT_DOUBLE_EQ(studio::AdPrice(40000, 1), 101000) << "the second game, developed for 40,000";
    EXPECT_DOUBLE_EQ(studio::AdPrice(0, 0), 50000);
    // Level 10 x (3 earlier ads + 1) = 40 fans. Ad power is the draw times that same 40, so 20
    // gives 800 and 998 gives 39,920.
    EXPECT_EQ(studio::AdFansGained(10, 3), 40) << "the fourth ad at level 10";
    EXPECT_EQ(studio::AdPowerGained(20, 10, 3), 800);
    EXPECT_EQ(studio::AdPowerGained(998, 10, 3), 39920);
    EXPECT_EQ(studio::AdReputation(0), 30);
    // A 50 % bonus on the base of 30 gives 45.
    EXPECT_EQ(studio::AdReputation(50), 45);
    EXPECT_EQ(studio::AdCoupons(50), 30);
    EXPECT_EQ(studio::RatingText(3.2f), "3.2/5");
    EXPECT_EQ(studio::FigureText(0), "0");
}

class Portfolio : public StudioTest {
protected:
    // Finds a game's row by its index among the children of CreatedApp; null if the list is not in
    // the scene or the row has no AppOneListed.
    AppOneListed* Entry(int n) {
        ie::Node* list = Node("CreatedApp");
        ie::Node* e = list ? list->child(static_cast<size_t>(n)) : nullptr;
        return e ? e->GetBehaviour<AppOneListed>() : nullptr;
    }
    // Figures must be stored before this call: it commits them, loads the scene and waits until
    // the rows have read them. Calling it again reloads the list with newly written figures.
    void OpenGames() {
        Commit();
        LoadScene("Games", 1);
        Wait(0.5); // the figure load
    }
    // A new game day starts at the next frame.
    void DayStart() {
        GunveSaat::saat = 0.0f;
        Frames(1);
    }
    // A whole day's start: late in the day, the start, its first 2 s, and the figure load.
    void NewDay() {
        // The clock is first set late in the day, so that the following 0 is a fall back to the
        // start and not merely an unchanged low value.
        GunveSaat::saat = 50.0f;
        Frames(1);
        DayStart();
        // Moves the clock by hand through the first seconds of the day, one frame per step,
        // because the Games list may be open without a running clock.
        for (float t = 0.05f; t < 2.5f; t += 0.05f) {
            GunveSaat::saat = t; // the clock's place, whether or not one runs in this test
            Frames(1);
        }
        Wait(0.5);
    }
};

// Takes one game from its design to its second game-day frame: the release creates the simulator,
// the growth rate follows a second later, and the first day start then pays out once.
TEST_F(Portfolio, AReleasedGameGetsItsSimulatorAtOnceAndGrowsFromItsFirstDay) {
    GameManager::_Para = 5000;
    DesignGame("Tiny Farm", 0, 0, 0, 0);
    Tap("setfinalize");
    Frames(2);
    GunveSaat::saat = 50; // mid-day: no daily step yet
    TapUntilReleased();
    AppSystem* sim = AppSysteminsta::Simulator(0);
    ASSERT_NE(sim, nullptr) << "the simulator comes with the release";
    EXPECT_EQ(sim->offlineShare, 0.0) << "its growth rate is drawn a second later";
    EXPECT_EQ(OfflineinvestEarnings::TotalGameEarnings, 0.0);
    EXPECT_EQ(EPP::GetInt("AppHosgel0"), 1);
    EXPECT_EQ(EPP::GetString("GiderlerApp0"), "5000") << "the development cost is the first expense";
    // Just over the second it takes for the growth rate to be drawn. A day started sooner would
    // find rate 0 and gain no downloads.
    Wait(1.1);
    const int g = EPP::GetInt("BuyumeOrani0");
    EXPECT_GE(g, 1);
    EXPECT_LE(g, 9);

    // Read right before the day starts, so the difference afterwards is exactly one day's income.
    const double money = GameManager::_Para;
    DayStart();
    EXPECT_TRUE(sim->kapatici);
    const double D = ReadMoney("indirenlerApp0");
    EXPECT_GT(D, 1.0) << "downloads on the first day with no ads, fans or rating";
    EXPECT_GT(sim->gunlukgelir, 0.0);
    EXPECT_DOUBLE_EQ(GameManager::_Para, money + sim->gunlukgelir);
    EXPECT_DOUBLE_EQ(ReadMoney("GelirlerApp0"), sim->gunlukgelir);
    // More frames within the same day must not grow the game again.
    Frames(30);
    EXPECT_DOUBLE_EQ(ReadMoney("indirenlerApp0"), D) << "one step a day";
}

TEST_F(Portfolio, EachOfficeStartAddsTheOfflineShareOfGrownGames) {
    StoreReleased(0, "Tiny Farm", 5000);
    // Together with the growth rate below, this puts the game in the state a release leaves behind
    // after its first second, so the offline share can be worked out as soon as the office starts.
    EPP::SetInt("AppHosgel0", 1);
    EPP::SetInt("BuyumeOrani0", 5);
    WriteMoney("indirenlerApp0", 300);
    // Mid-day, so no daily step mixes with the offline share.
    GunveSaat::saat = 50;
    OpenOffice();
    AppSystem* sim = AppSysteminsta::Simulator(0);
    ASSERT_NE(sim, nullptr);
    EXPECT_GT(sim->offlineShare, 0.0);
    // With one game the total is exactly that game's share.
    EXPECT_DOUBLE_EQ(OfflineinvestEarnings::TotalGameEarnings, sim->offlineShare);
    EXPECT_DOUBLE_EQ(ReadMoney("indirenlerApp0"), 300) << "the start's growth is not saved";
}

TEST_F(Portfolio, RevenueRunsInEveryScene) {
    StoreReleased(0, "Tiny Farm", 5000);
    EPP::SetInt("AppHosgel0", 1);
    EPP::SetInt("BuyumeOrani0", 5);
    GunveSaat::saat = 50;
    OpenOffice();
    // The simulator starts in the office and must live through this scene change, as the day
    // begins only after it.
    LoadScene("Freelancers", 2);
    DayStart();
    EXPECT_GT(ReadMoney("indirenlerApp0"), 1.0);
    EXPECT_GT(ReadMoney("GelirlerApp0"), 0.0);
}

TEST_F(Portfolio, Crossing100DownloadsGivesARatingOnceAndKeepsItBelow5000) {
    StoreReleased(0, "Tiny Farm", 5000);
    // One below the limit, so the first load must show "+10" and leave the rating undrawn.
    WriteMoney("indirenlerApp0", 99);
    OpenGames();
    EXPECT_EQ(LabelText("CreatedApp/0/DownloadsPill/Text"), "+10");
    EXPECT_EQ(EPP::GetFloat("StarsApp0"), 0.0f) << "at or below 100 the rating stays 0";

    WriteMoney("indirenlerApp0", 150);
    OpenGames();
    const float first = EPP::GetFloat("StarsApp0");
    EXPECT_EQ(LabelText("CreatedApp/0/DownloadsPill/Text"), "+100");
    // The draw is 3 whole and 1 to 3 tenths; the small margin allows for float rounding.
    EXPECT_GE(first, 3.1f - 1e-5f);
    EXPECT_LE(first, 3.3f + 1e-5f);
    // These counts pass through the "+100" and "+1.000" brackets, which draw a rating only while
    // there is none. The stored value must therefore stay exactly the same.
    for (double d : {400.0, 2500.0, 4999.0}) {
        WriteMoney("indirenlerApp0", d);
        OpenGames();
        EXPECT_EQ(EPP::GetFloat("StarsApp0"), first) << "not drawn again at " << d;
    }
    EXPECT_EQ(LabelText("CreatedApp/0/Rating"), studio::RatingText(first));
}

TEST_F(Portfolio, TheSecondGamesFirstAdAndMoneyEqualToItsPrice) {
    StoreReleased(0, "Tiny Farm", 5000);
    StoreReleased(1, "Moon Rush", 40000);
    // Exactly the price of game 1's first ad: 40,000 / 40 + 100,000. Buying needs more than the
    // price, not just as much.
    GameManager::_Para = 101000;
    OpenGames();
    AppOneListed* e = Entry(1);
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->ReklamFiyati, 101000);
    EXPECT_FALSE(CanTap("CreatedApp/1/AdButton")) << "money equal to the price";
    // Calls the purchase directly, past the disabled button: it must refuse by itself, raise info
    // message 7 and leave money, ad count and reputation alone.
    EXPECT_FALSE(e->BuyAd());
    EXPECT_EQ(infoManager::infoNum, 7);
    EXPECT_EQ(GameManager::_Para, 101000);
    EXPECT_EQ(EPP::GetInt("ReklamKacApp1"), 0);
    EXPECT_EQ(GameManager::_Reputation, 0);

    // One more than the price is enough, and leaves exactly 1. The frame lets the button notice
    // the new amount.
    GameManager::_Para = 101001;
    Frames(1);
    Tap("CreatedApp/1/AdButton");
    EXPECT_EQ(EPP::GetInt("ReklamKacApp1"), 1);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1);
    // The ad is added to the game's expenses: 40,000 + 101,000. Since the price depends on them,
    // the next ad costs 141,000 / 40 + 100,000 = 103,525.
    EXPECT_DOUBLE_EQ(ReadMoney("GiderlerApp1"), 141000);
    EXPECT_DOUBLE_EQ(e->ReklamFiyati, 141000.0 / 40 + 100000) << "the next ad is dearer at once";
    Wait(0.5);
    EXPECT_EQ(LabelText("CreatedApp/1/Expense/Value"), "$141,000");
    EXPECT_EQ(LabelText("CreatedApp/1/AdButton/AdCount/Count"), "1");
}

// What an ad cost rises over the game's card and never covers the ad button's words.
TEST_F(Portfolio, TheSpendMarkerKeepsOffTheAdButton) {
    StoreReleased(0, "Tiny Farm", 5000);
    GameManager::_Para = 10000000;
    OpenGames();
    ASSERT_TRUE(Tap("CreatedApp/0/AdButton"));
    ie::Node* marker = engine->FindPath("CreatedApp/0/Spent");
    ie::Node* button = engine->FindPath("CreatedApp/0/AdButton");
    ASSERT_TRUE(marker && button);
    EXPECT_EQ(LabelText("CreatedApp/0/Spent/Text").rfind("-$", 0), 0u);
    int framesShown = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        // Frames with the marker hidden are skipped, so the count checked after the loop is
        // needed: without it the test would pass even if the marker did not appear.
        if (!marker->activeInHierarchy()) continue;
        ++framesShown;
        const ie::RectF a = marker->WorldRect(), b = button->WorldRect();
        // Two rectangles overlap only if they do so on both axes; edges that merely touch are
        // allowed.
        EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << "frame " << frame;
        EXPECT_GE(a.y, engine->FindPath("CreatedApp/0")->WorldRect().y - 1) << "inside its card, frame " << frame;
    }
    EXPECT_GT(framesShown, 10) << "the marker shows while it rises";
}

TEST_F(Portfolio, TheFourthAdAtLevel10AndTheReputationBonus) {
    struct Case {
        int bonus;
        int64_t reputation;
    } cases[] = {{0, 30}, {50, 45}};
    for (const Case& c : cases) {
        // Starts each case from a clean state. Otherwise the fans and ads of the first case would
        // add to the second, and 40 fans could not be expected twice.
        Fresh();
        GameManager::_Level = 10;
        GameManager::_Para = 1e9;
        CouponShopUi::reputationEarningCouponYuzde = c.bonus;
        StoreReleased(0, "Tiny Farm", 5000);
        // Three earlier ads make the next one the fourth, worth 10 x (3 + 1) = 40 fans.
        EPP::SetInt("ReklamKacApp0", 3);
        WriteMoney("ReklamGucuApp0", 100);
        OpenGames();
        ASSERT_TRUE(Entry(0)->BuyAd());
        EXPECT_EQ(GameManager::Fan, 40);
        EXPECT_EQ(EPP::GetString("PlayerFan"), "40");
        const double A = ReadMoney("ReklamGucuApp0");
        // The draw runs from 20 to 998 and is multiplied by 40, so the stored 100 rises to between
        // 900 and 40,020.
        EXPECT_GE(A, 100 + 20 * 40);
        EXPECT_LE(A, 100 + 998 * 40);
        EXPECT_EQ(GameManager::_Reputation, c.reputation) << "bonus " << c.bonus;
        // The reputation bonus must not reach the coupons: they stay at 20 in both cases.
        EXPECT_EQ(CouponShopUi::alinacakCoupon, 20);
        EXPECT_EQ(EPP::GetInt("ReklamKacApp0"), 4);
    }
}

TEST_F(Portfolio, HoldingTheAdButtonKeepsBuyingAfterAPause) {
    StoreReleased(0, "Tiny Farm", 5000);
    // Plenty for every ad bought during the hold, so only the timing limits the count.
    GameManager::_Para = 1e8;
    OpenGames();
    ie::Node* button = engine->FindPath("CreatedApp/0/AdButton");
    ie::Button* b = button->As<ie::Button>();
    // Pressed without a release, so that the waits below measure one continuous hold.
    b->OnPointerDown({});
    Wait(0.25);
    EXPECT_EQ(EPP::GetInt("ReklamKacApp0"), 0) << "not before 0.3 s";
    Wait(0.3);
    const int afterPause = EPP::GetInt("ReklamKacApp0");
    EXPECT_GE(afterPause, 1);
    Wait(0.5);
    // About five purchases fit into half a second; asking for three leaves room for frame timing.
    EXPECT_GE(EPP::GetInt("ReklamKacApp0"), afterPause + 3) << "one about every 0.1 s";
    b->OnPointerUp({});
    // Read after the release, so any later purchase would show as a difference.
    const int released = EPP::GetInt("ReklamKacApp0");
    Wait(0.5);
    EXPECT_EQ(EPP::GetInt("ReklamKacApp0"), released);
}

TEST_F(Portfolio, TheReleasePanelShowsTheTappedGame) {
    // The day is set both in the running clock and in the stored prefs, so the game ages count
    // from day 12 whichever one is read.
    GunveSaat::DailyGun = 12;
    EPP::SetInt("KacinciGun", 12);
    StoreReleased(0, "Tiny Farm", 5000, 2);
    // Released on day 7, so on day 12 the panel must say 5 days.
    StoreReleased(1, "Moon Rush", 40000, 7);
    StoreReleased(2, "Castle Clash", 50000, 11);
    OpenGames();
    Tap("CreatedApp/1/IconButton");
    Frames(1);
    ASSERT_TRUE(Shown("AppPromotion"));
    // The tap leaves the game's index here; the panel must show this game and not the first or the
    // newest.
    EXPECT_EQ(EPP::GetInt("Sonistenenbilgi"), 1);
    EXPECT_EQ(LabelText("AppPromotion/Card/Name"), "Moon Rush");
    EXPECT_EQ(LabelText("AppPromotion/Card/Age/Text"), "Released 5 day ago");
    EXPECT_FALSE(Shown("CreatedApp")) << "the list steps aside";
    Tap("AppPromotion/Card/BackButton");
    Frames(1);
    EXPECT_FALSE(Shown("AppPromotion"));
    EXPECT_TRUE(Shown("CreatedApp"));
    Tap("CreatedApp/2/IconButton");
    Frames(1);
    EXPECT_EQ(LabelText("AppPromotion/Card/Name"), "Castle Clash");
    // The second way out of the panel, which must bring the list back just as the back button did.
    Tap("AppPromotion/Card/Close");
    Frames(1);
    EXPECT_FALSE(Shown("AppPromotion"));
    EXPECT_TRUE(Shown("CreatedApp"));
}

TEST_F(Portfolio, ANewDayRedrawsOnlyWhatChanged) {
    for (int n = 0; n < 3; ++n) {
        StoreReleased(n, "Game " + std::to_string(n), 5000);
        EPP::SetInt("AppHosgel" + std::to_string(n), 1);
        EPP::SetInt("BuyumeOrani" + std::to_string(n), 4);
        WriteMoney("indirenlerApp" + std::to_string(n), 40);
    }
    GunveSaat::saat = 50;
    OpenGames(); // the simulators are not running: nothing grows
    // The counter is shared by all rows, so comparing it before and after the day covers the three
    // games at once.
    const int quiet = AppOneListed::LabelChanges();
    NewDay();
    // One refresh from opening the scene and one from the new day. This shows the figures really
    // were read again, so an unchanged label count means the texts matched.
    EXPECT_EQ(Entry(0)->refreshes, 2) << "the new day was loaded";
    EXPECT_EQ(AppOneListed::LabelChanges(), quiet) << "no label text set again for figures that stayed";

    // The office brings in the simulators, which keep running after the switch to Games. The same
    // NewDay must now change the income label.
    OpenOffice(); // now the games earn, wherever the player is
    LoadScene("Games", 1);
    Wait(0.5);
    const std::string before = LabelText("CreatedApp/0/Income/Value");
    NewDay();
    EXPECT_NE(LabelText("CreatedApp/0/Income/Value"), before) << "the day's income shows";
    EXPECT_EQ(LabelText("CreatedApp/0/Income/Value"), "$" + studio::FigureText(ReadMoney("GelirlerApp0")));
}

// Gives three games different figures, notes the text of their rows, and expects the same rows
// after the save is opened by a new run.
TEST_F(Portfolio, ARestartAfterThreeReleasesShowsTheSameGames) {
    const char* names[] = {"Tiny Farm", "Moon Rush", "Castle Clash"};
    for (int n = 0; n < 3; ++n) {
        StoreReleased(n, names[n], 5000 * (n + 1));
        WriteMoney("GelirlerApp" + std::to_string(n), 1234.0 * (n + 1));
        // Game 2 lands in the "+5.000" bracket, where each load draws a new rating. The other two
        // stay in "+10", which keeps the stored one.
        WriteMoney("indirenlerApp" + std::to_string(n), n == 2 ? 6000 : 50);
        EPP::SetInt("ReklamKacApp" + std::to_string(n), n);
    }
    EPP::SetFloat("StarsApp1", 3.2f);
    OpenGames();
    auto shown = [this] {
        std::vector<std::string> rows;
        for (int n = 0; n < 3; ++n) {
            const std::string p = "CreatedApp/" + std::to_string(n) + "/";
            rows.push_back(LabelText(p + "Name") + "|" + LabelText(p + "Income/Value") + "|" +
                           LabelText(p + "Expense/Value") + "|" + LabelText(p + "AdButton/AdCount/Count") + "|" +
                           LabelText(p + "DownloadsPill/Text") + "|" + LabelText(p + "Rating"));
        }
        return rows;
    };
    const auto before = shown();
    // Row 1 in full: income 1,234 x 2, expenses 5,000 x 2, one ad, 50 downloads and the stored
    // rating of 3.2.
    EXPECT_EQ(before[1], "Moon Rush|$2,468|$10,000|1|+10|3.2/5");
    // Commits before the new run, which has only the saved figures to rebuild the list from.
    Commit();
    NewRun();
    OpenGames();
    Wait(0.5); // the rating of the top game drawn at the first load shows from the second
    // Only rows 0 and 1 are compared whole. The rating of game 2 may differ after each load, so
    // its name alone is checked.
    EXPECT_EQ(shown()[0], before[0]);
    EXPECT_EQ(shown()[1], before[1]);
    EXPECT_EQ(LabelText("CreatedApp/2/Name"), "Castle Clash");
    EXPECT_EQ(LabelText("Released"), "3");
}

} // namespace
} // namespace studio_test
