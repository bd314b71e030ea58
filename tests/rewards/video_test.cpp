// Rewarded videos: the pace of the offers, the reward draw, granting only a video watched to
// the end and only once, the three timed bonuses with their countdowns, and the settings
// switch that hides every offer.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "base/GuideCreator.h"
#include "base/Lang.h"
#include "base/RewardBonuses.h"
#include "base/VideoRewardManager.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "platform/rewarded_video.h"
#include "rewards/RewardAdsManager.h"
#include "rewards/RewardBonusesBar.h"
#include "kit/ui_kit.h"
#include "platform/widgets.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

class Videos : public PlayerTest {
protected:
    ie::Services MakeServices() override {
        ie::Services s = PlayerTest::MakeServices();
        // The local video service takes the place of the fixture's own, so a test can make loads
        // fail, close a video early and count the requests.
        s.ads = &ads;
        return s;
    }
    void SetUp() override {
        PlayerTest::SetUp();
        EPP::SetInt("GuideTaken4", 1); // past the tutorial
        GuideCreator::GuideBitti = 1;
    }
    RewardAdsManager* M() { return RewardAdsManager::instance; }
    RewardBonusesBar* Bar() { return RewardBonusesBar::instance; }
    bool OfferShown() { return Shown("_RewardTopButon"); }
    bool ShownAt(std::string_view path) {
        ie::Node* n = engine->FindPath(path);
        return n && n->activeInHierarchy();
    }
    // The office, then the count up to the first offer with a video ready.
    void FirstOffer() {
        Load("Sahne");
        // The extra second keeps the check clear of the frame on which the count runs out.
        Wait(RewardAdsManager::kFirstOffer + 1.0);
        // A failed ASSERT in a helper leaves only the helper. The test that called it goes on, so
        // its later failures may just be the result of this one.
        ASSERT_TRUE(OfferShown()) << "a video was ready after the first count";
    }
    // The offer's panel with reward n, and the video watched to its end.
    void Watch(int reward) {
        // The drawn reward is overwritten before the panel opens, so the test does not depend on
        // the draw.
        VideoRewardManager::RewardNum = reward;
        Tap("_RewardTopButon");
        ASSERT_TRUE(Shown("RewardPanel"));
        Tap("_rewardget");
        ASSERT_TRUE(ads.Showing());
        // This is slightly longer than the three seconds given to the ads member, so the video has
        // ended and its events have arrived.
        Wait(3.2);
    }
    // The services hold only a pointer to this object; the fixture owns it.
    ie::LocalRewardedVideo ads{3.0f, 0.5f};
};

TEST_F(Videos, TheDrawGrowsWithTheOfficesAndInvestmentsOpened) {
    struct Case {
        bool office, investment;
        int start, afterLater;
    } cases[] = {{false, false, 4, 4}, {true, false, 5, 6}, {false, true, 5, 5}, {true, true, 6, 6}};
    // A bound is one more than the highest reward that can be drawn, so 4 allows rewards 1 to 3.
    // An opened office and an opened investment each raise the start from 4 to 5. After an offer
    // is declined, the office alone raises it further to 6, while the investment alone leaves it
    // at 5.
    for (const Case& c : cases) {
        EXPECT_EQ(RewardAdsManager::StartBound(c.office, c.investment), c.start) << c.office << c.investment;
        EXPECT_EQ(RewardAdsManager::LaterBound(c.start, c.office, c.investment), c.afterLater) << c.office << c.investment;
    }
    EXPECT_EQ(RewardAdsManager::LaterBound(6, false, false), 6) << "once 6, always 6";
}

TEST_F(Videos, ANewPlayerIsOfferedOnlyBtcTheTapBonusOrDoubleMoney) {
    FirstOffer();
    std::set<int> seen;
    // Declining draws the next reward. The set drops repeats, so the comparison asks for two
    // things: each of 1, 2 and 3 turned up, and nothing else did.
    for (int i = 0; i < 300; ++i) {
        seen.insert(VideoRewardManager::RewardNum);
        M()->MaybeLater();
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(Videos, AWatchedVideoGrantsOnceAndTheNextOfferComesLater) {
    // The balance is written to the save before the scene loads, so 5 plus the 200 of reward 1
    // must give 205, in memory and in the save.
    EPP::SetInt("CRYSTAL", 5);
    FirstOffer();
    Watch(1);
    EXPECT_EQ(GameManager::_Crystal, 205);
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 205);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(Shown("RewardPanel"));
    EXPECT_FLOAT_EQ(RewardAdsManager::timerGet, RewardAdsManager::kAfterLater) << "the closed video counts from 120 s";
    // A second "rewarded" for the same offer gives nothing.
    M()->OnVideo(ie::VideoEvent::Rewarded);
    EXPECT_EQ(GameManager::_Crystal, 205);
    EXPECT_EQ(RewardAdsManager::granted, 1);
    // The two waits lie five seconds either side of the 120, so the offer may come neither early
    // nor late.
    Wait(RewardAdsManager::kAfterLater - 5);
    EXPECT_FALSE(OfferShown());
    Wait(10);
    EXPECT_TRUE(OfferShown()) << "the next offer after 120 s";
}

TEST_F(Videos, ASecondRewardedEventForTheOpenOfferGrantsNothing) {
    GameManager::_Crystal = 0;
    FirstOffer();
    VideoRewardManager::RewardNum = 1;
    Tap("_RewardTopButon");
    // No video plays here. Both events are handed straight to the manager while the panel is open,
    // so the first takes the 200 crystals and the second finds the offer used up.
    M()->OnVideo(ie::VideoEvent::Rewarded);
    M()->OnVideo(ie::VideoEvent::Rewarded);
    EXPECT_EQ(GameManager::_Crystal, 200);
}

TEST_F(Videos, ACardClosedEarlyGrantsNothing) {
    GameManager::_Crystal = 0;
    FirstOffer();
    VideoRewardManager::RewardNum = 1;
    Tap("_RewardTopButon");
    Tap("_rewardget");
    // The video is closed halfway through its three seconds, before it counts as watched.
    Wait(1.5);
    ads.Dismiss();
    Frames(2);
    EXPECT_EQ(GameManager::_Crystal, 0);
    // Closing early still uses up the offer, and the long count starts as it does after a watched
    // video.
    EXPECT_FALSE(OfferShown());
    EXPECT_FLOAT_EQ(RewardAdsManager::timerGet, RewardAdsManager::kAfterLater);
}

TEST_F(Videos, WatchWithoutAVideoShowsNothingUntilTheOfferIsDeclined) {
    GameManager::_Crystal = 0;
    FirstOffer();
    // The offer is already on screen when its video is lost, so the panel can be opened but there
    // is nothing to play.
    ads.SetFailLoads(true);
    ads.Load("rewarded-local"); // the loaded video is lost
    Wait(1.0);
    ASSERT_FALSE(ads.IsLoaded());
    Tap("_RewardTopButon");
    Tap("_rewardget");
    EXPECT_FALSE(ads.Showing());
    // A tap without a video must not leave the button live. It shows its waiting sign and stays
    // blocked until the player declines.
    EXPECT_FALSE(CanTap("_rewardget")) << "the watch button waits";
    EXPECT_TRUE(ShownAt("_rewardget/Waiting"));
    Tap("_maybelater");
    EXPECT_FALSE(Shown("RewardPanel"));
    EXPECT_EQ(GameManager::_Crystal, 0);
    VideoRewardManager::RewardNum = 1;
    ads.SetFailLoads(false);
    // Loads work again from here, so the next offer arrives with a video and with its watch button
    // released.
    Wait(RewardAdsManager::kAfterLater + 2.0);
    Tap("_RewardTopButon");
    EXPECT_TRUE(CanTap("_rewardget")) << "a new offer can be watched";
}

TEST_F(Videos, DoubleMoneyDoublesADebtToo) {
    // The balance is doubled whatever its sign, so -500 becomes -1000 and zero stays zero.
    struct Case {
        double before, after;
    } cases[] = {{-500, -1000}, {1234.5, 2469}, {0, 0}};
    for (const Case& c : cases) {
        Fresh();
        GameManager::_Para = c.before;
        FirstOffer();
        Watch(3);
        EXPECT_DOUBLE_EQ(GameManager::_Para, c.after) << c.before;
        EXPECT_DOUBLE_EQ(std::stod(EPP::GetString("YeniPara")), c.after) << "stored";
    }
}

TEST_F(Videos, TheTapBonusRunsFourMinutesOfRealTimeAcrossScenes) {
    FirstOffer();
    Watch(2);
    // The factor is 8 while the bonus runs and 1 when it is off, so it can be used as a multiplier
    // at any time.
    EXPECT_EQ(RewardBonuses::DoubleClickBonus, 8);
    EXPECT_TRUE(ShownAt("_bonustimer/Badge0"));
    EXPECT_FALSE(ShownAt("_bonustimer/Badge1"));
    struct Step {
        int advance;
        const char* label;
    } steps[] = {{0, "3:60"}, {1, "3:59"}, {58, "3:1"}, {1, "2:60"}, {59, "2:1"}, {61, "0:60"}, {59, "0:1"}};
    // The steps add up to 0, 1, 59, 60, 119, 180 and 239 seconds. Minutes are 3 less the full
    // minutes gone and seconds are 60 less the rest, so a full minute reads 3:60 and not 4:00, and
    // 119 seconds gives 2:1.
    for (const Step& s : steps) {
        clock.Advance(s.advance);
        Frames(1);
        EXPECT_EQ(LabelText("_bonustimer/_timer"), s.label);
    }
    Load("Mining", 2); // the top bar goes along
    // This reaches 240 seconds in total. The bonus ends only once that is passed, so it takes one
    // more second to return the factor to 1.
    clock.Advance(1); // 4:00
    Frames(2);
    EXPECT_EQ(RewardBonuses::DoubleClickBonus, 8) << "still on at exactly four minutes";
    clock.Advance(1);
    Frames(2);
    EXPECT_EQ(RewardBonuses::DoubleClickBonus, 1);
    EXPECT_FALSE(Shown("_bonustimer"));
    // The count towards the next offer begins at the end of the bonus and not at its start.
    EXPECT_LT(RewardAdsManager::_totalseconds, 0.1f) << "the count starts again";
}

TEST_F(Videos, ABonusEndsWithTheTopBarTheJailTakesDown) {
    FirstOffer();
    Watch(2);
    ASSERT_EQ(RewardBonuses::DoubleClickBonus, 8);
    // The factor is static and outlives the destroyed bar, but its countdown does not. The new bar
    // built with the next scene therefore has to set it back to 1, or the bonus would never end.
    engine->Destroy(Node("TopCanvasStatic")); // as the jail does
    Frames(1);
    Load("Sahne", 3);
    EXPECT_EQ(RewardBonuses::DoubleClickBonus, 1);
    EXPECT_FALSE(Shown("_bonustimer"));
    EXPECT_NE(Node("RewardBar"), nullptr) << "the new top bar has its own offer parts";
}

TEST_F(Videos, WhileAFreelancerBonusRunsNoOfferIsShown) {
    // With an office and an investment open the draw's bound is 6, so reward 5 is one the player
    // could really be offered.
    GameManager::AcilanToplamOfis = 1;
    GameManager::AcilanToplamYatirim = 1;
    FirstOffer();
    Watch(5);
    EXPECT_EQ(RewardBonuses::Freelancer40x, 40);
    EXPECT_EQ(LabelText("_bonustimer/_timer"), "00:60");
    // This is well over the 120 seconds between offers, yet none may come. The test clock stands
    // still meanwhile, so the bonus itself does not run out.
    Wait(300);
    EXPECT_FALSE(OfferShown()) << "the count stands still during a bonus";
    clock.Advance(30);
    Frames(1);
    EXPECT_EQ(LabelText("_bonustimer/_timer"), "00:30");
    // Together with the 30 before, this makes 61 seconds, one past the minute this bonus lasts.
    clock.Advance(31);
    Frames(1);
    EXPECT_EQ(RewardBonuses::Freelancer40x, 1);
}

TEST_F(Videos, TheInvestmentBonusLastsThreeGameDays) {
    GameManager::AcilanToplamYatirim = 1;
    FirstOffer();
    Watch(4);
    EXPECT_EQ(RewardBonuses::invests30x, 30);
    const std::string days = " " + Lang::Get().Daystext();
    EXPECT_EQ(LabelText("_bonustimer/_timer"), "3" + days);
    for (const std::string& label : {"2" + days, "1" + days}) {
        // This bonus counts game days and ignores the clock. Setting the hour just short of the
        // day's end makes the day change within the half second that follows, and each change
        // takes one day off the label.
        GunveSaat::saat = GunveSaat::maxSaat - 0.05f;
        Wait(0.5);
        EXPECT_EQ(LabelText("_bonustimer/_timer"), label);
        EXPECT_EQ(RewardBonuses::invests30x, 30);
    }
    // The third change of day finds the label at 1 and ends the bonus instead of showing 0.
    GunveSaat::saat = GunveSaat::maxSaat - 0.05f;
    Wait(0.5);
    EXPECT_EQ(RewardBonuses::invests30x, 1);
    EXPECT_FALSE(Shown("_bonustimer"));
}

TEST_F(Videos, SwitchingOffersOffHidesEveryOffer) {
    FirstOffer();
    // The switch works the other way round from its name: 1 hides the offers and 0 allows them.
    VideoRewardManager::RewardAdsOn = 1;
    Frames(1);
    EXPECT_FALSE(OfferShown());
    Wait(400);
    EXPECT_FALSE(OfferShown());
    VideoRewardManager::RewardAdsOn = 0;
    // Two seconds are far less than any count between offers, so this must be the old offer
    // returning and not a new one.
    Wait(2);
    EXPECT_TRUE(OfferShown()) << "switched on again, the waiting offer comes back";
}

TEST_F(Videos, WithoutAVideoTheOfferWaitsAndAsksAgain) {
    ads.SetFailLoads(true);
    Load("Sahne");
    // The first count ends without a video, so no offer appears and the shorter or longer retry
    // count named below takes over from the usual one.
    Wait(RewardAdsManager::kFirstOffer + 5.0);
    EXPECT_FALSE(OfferShown());
    EXPECT_FLOAT_EQ(RewardAdsManager::timerGet, RewardAdsManager::kAfterRetry);
    // The requests so far are remembered, so the check below can tell a new request from a video
    // that simply arrived late.
    const int loads = ads.Loads();
    ads.SetFailLoads(false);
    Wait(RewardAdsManager::kAfterRetry + 2.0);
    EXPECT_GT(ads.Loads(), loads) << "the service was asked again";
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(ads.AppId(), "inbox-empire-local") << "the configured application";
}

TEST_F(Videos, TheBonusLabelsCountDownWithoutLeadingZeros) {
    struct Case {
        int64_t elapsed;
        const char* click;
        const char* freelancer;
    } cases[] = {{0, "3:60", "00:60"}, {1, "3:59", "00:59"}, {60, "2:60", "00:60"}, {61, "2:59", "00:59"},
                 {239, "0:1", "00:1"}, {240, "0:0", "00:60"}, {-5, "3:60", "00:60"}};
    // Both labels show 60 less the seconds of the current minute, without padding: 239 seconds
    // leaves 1, written 0:1 and 00:1. At 240 the tap bonus stops at 0:0, while the freelancer
    // label, which has no minutes to count, starts over at 00:60. A clock set back gives a
    // negative time, which is shown as the full span.
    for (const Case& c : cases) {
        EXPECT_EQ(RewardBonusesBar::ClickLabel(c.elapsed), c.click) << c.elapsed;
        EXPECT_EQ(RewardBonusesBar::FreelancerLabel(c.elapsed), c.freelancer) << c.elapsed;
    }
}

bool Overlap(const ie::RectF& a, const ie::RectF& b) {
    // The comparisons are strict, so rectangles that only touch do not overlap: one from 0 to 10
    // and another starting at 10 are apart.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every shown text and button of the screen and of the display, but the reward bar's own.
std::vector<ie::Node*> WordsAndButtons(ie::Engine& engine) {
    std::vector<ie::Node*> out;
    // The function needs a name and a declared type so that it can call itself for the children.
    std::function<void(ie::Node&)> walk = [&](ie::Node& n) {
        // Returning here also skips everything below the node. A hidden parent hides its children,
        // and the reward bar's own parts would otherwise be reported as covering themselves.
        if (!n.activeSelf() || n.name() == "RewardBar") return;
        const auto* label = n.As<ie::Label>();
        if ((label && !label->text.empty()) || n.As<ie::Button>()) out.push_back(&n);
        for (size_t i = 0; i < n.childCount(); ++i) walk(*n.child(i));
    };
    walk(engine.sceneRoot());
    // The top bar lives under the persistent root and not in the scene, so both trees have to be
    // walked.
    walk(engine.persistentRoot());
    return out;
}

TEST_F(Videos, TheOfferAndTheBonusBadgeCoverNoTitleOrButtonOfAnyScreen) {
    EPP::SetInt("BlackMarketAccess", 1);
    FirstOffer();
    Watch(2); // the tap bonus; its badge shows from now on
    ASSERT_TRUE(Shown("_bonustimer"));
    // The offer is hidden after its video, but its place is still checked. The pointer is used
    // across all the scene loads below, which relies on the top bar surviving them.
    ie::Node* offer = engine->FindAny("_RewardTopButon");
    ASSERT_NE(offer, nullptr);
    for (const char* scene : {"Sahne", "BlackMarket", "Valley", "Games", "invest", "Disco", "Map", "eShop", "Mining"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        const ie::RectF badge = Node("_bonustimer")->WorldRect(), button = offer->WorldRect();
        // Both must end within the height of the top bar, which keeps them off the area below it
        // on each screen.
        EXPECT_LE(badge.y + badge.h, ui::kHudHeight);
        EXPECT_LE(button.y + button.h, ui::kHudHeight);
        for (ie::Node* n : WordsAndButtons(*engine)) {
            EXPECT_FALSE(Overlap(badge, n->WorldRect())) << "the badge covers " << n->name();
            EXPECT_FALSE(Overlap(button, n->WorldRect())) << "the offer covers " << n->name();
        }
    }
}

} // namespace
