// The llama gift: when it is due, the countdown on its button, filling the bar by tapping
// the llama, the payout and its amounts, and what a restart keeps.
#include <gtest/gtest.h>

#include <string>

#include "base/CouponShopUi.h"
#include "base/GuideCreator.h"
#include "base/Lang.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "platform/widgets.h"
#include "rewards/DailyRewardController.h"
#include "rewards/RewardUiController.h"
#include "rewards/rewards.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

class Llama : public PlayerTest {
protected:
    // The base set-up comes first, and the save values and the tutorial state are laid over what
    // it prepares.
    void SetUp() override {
        PlayerTest::SetUp();
        EPP::SetInt("isimyazildimi", 1); // a returning player's save, for the restarts
        EPP::SetInt("OyunailkGirismi", 1);
        EPP::SetInt("EskiParaYeniPara", 1);
        EPP::SetInt("GuideTaken4", 1); // past the tutorial: the whole bar is shown
        GuideCreator::GuideBitti = 1;
    }
    // The due time is stored as decimal text in seconds of the test clock, and a negative argument
    // makes the gift overdue. This writes only the save, so a scene that is already running needs
    // a moment to notice it.
    void DueIn(int64_t seconds) {
        EPP::SetString("TAPRO_NEXT_DAILY_REWARD_TIME", std::to_string(clock.NowLocal().unixSeconds + seconds));
    }
    // A node that is missing and one that is hidden, itself or through a parent, both count as not
    // shown.
    bool ShownAt(std::string_view path) {
        ie::Node* n = engine->FindPath(path);
        return n && n->activeInHierarchy();
    }
    RewardUiController* Panel() { return Node("LlamaGiftPanel")->GetBehaviour<RewardUiController>(); }
    // A missing panel gives -1, so a test that expects an empty bar fails instead of passing by
    // accident.
    float Bar() {
        ie::Node* n = engine->FindPath("LlamaGiftPanel/_lama");
        return n ? n->As<ie::Slider>()->value() : -1;
    }
    // Taps the llama every other frame until the payout has started (at most `seconds`).
    double TapUntilPayout(double seconds) {
        // The limit is measured in engine time, which frames move, and not on the test clock. If
        // the payout never starts, the result is at least the limit, so callers can see it in the
        // returned time.
        const double start = engine->timeExact();
        while (!RewardUiController::isRewarding && engine->timeExact() - start < seconds) {
            Tap("LlamaGiftPanel/Llama");
            Frames(1);
        }
        return engine->timeExact() - start;
    }
};

TEST_F(Llama, AFreshSavesGiftIsDueAtOnce) {
    Load("Sahne");
    EXPECT_TRUE(DailyRewardController::CanRewardNow());
    EXPECT_EQ(LabelText("LlamaButton/GiftCountdown/Text"), "0");
    EXPECT_TRUE(ShownAt("LlamaButton/_ready"));
    // The same button opens the gift panel when the gift is due and shows the GiftNotYet hint when
    // it is not.
    Tap("BottomButtons/7");
    EXPECT_TRUE(Shown("LlamaGiftPanel"));
    EXPECT_FALSE(Shown("GiftNotYet"));
}

TEST_F(Llama, TheCountdownShowsTheMinutesLeftWithoutTheHours) {
    struct Case {
        int64_t left;
        const char* text;
    } cases[] = {{2 * 3600 + 5 * 60, "5 mins"}, {0, "0"}, {-90, "0"}, {59 * 60 + 59, "59 mins"}, {30, "0 mins"}, {3600, "0 mins"}};
    // Whole hours are dropped and seconds are cut off: 7500 seconds are 125 minutes, less two
    // hours leaves 5 mins. One full hour therefore reads "0 mins", as do the last 30 seconds,
    // while a bare "0" without the unit means that the gift is due.
    for (const Case& c : cases) EXPECT_EQ(DailyRewardController::CountdownText(c.left), c.text) << c.left;

    DueIn(2 * 3600 + 5 * 60);
    Load("Sahne");
    EXPECT_EQ(LabelText("LlamaButton/GiftCountdown/Text"), "5 mins");
    EXPECT_FALSE(ShownAt("LlamaButton/_ready"));
    // The clock now stands exactly on the due time, which already counts as due. The label is not
    // refreshed at once, hence the wait of just over a second.
    clock.Advance(2 * 3600 + 5 * 60);
    Wait(1.1);
    EXPECT_EQ(LabelText("LlamaButton/GiftCountdown/Text"), "0") << "the label follows the clock";
}

TEST_F(Llama, BeforeItIsDueTheButtonOnlyHintsForTwoSeconds) {
    DueIn(600);
    Load("Sahne");
    Tap("BottomButtons/7");
    EXPECT_FALSE(Shown("LlamaGiftPanel"));
    EXPECT_TRUE(Shown("GiftNotYet"));
    // 600 seconds are ten minutes, and the hint shows the same countdown text as the button.
    EXPECT_NE(LabelText("GiftNotYet/Text").find("10 mins"), std::string::npos) << LabelText("GiftNotYet/Text");
    Wait(2.1);
    EXPECT_FALSE(Shown("GiftNotYet"));
}

TEST_F(Llama, TheGiftPaysTheValueTimesTheLevelAndTheRaisedGrants) {
    // Money is value times level, raised by the llama percentage: 35 x 12 = 420, and with 10
    // percent 462. Reputation starts from 500 and coupons from 200, each raised by its own
    // percentage, so 10 percent gives 550 and 220. The last case is 50 x 30 = 1500 plus 30
    // percent, 1950, shown with a dot as $1.950.
    struct Case {
        int level, value, reputationPercent, couponPercent, llamaPercent;
        int64_t money, reputation, coupons;
        const char* label;
    } cases[] = {{12, 35, 10, 10, 0, 420, 550, 220, "$420"},   {12, 35, 0, 0, 0, 420, 500, 200, "$420"},
                 {1, 20, 25, 50, 0, 20, 625, 300, "$20"},      {12, 35, 0, 0, 10, 462, 500, 200, "$462"},
                 {30, 50, 0, 0, 30, 1950, 500, 200, "$1.950"}};
    for (const Case& c : cases) {
        Fresh();
        // The level, percentages and balances are static and would carry over from the case
        // before, so each round sets all of them again.
        GameManager::_Level = c.level;
        GameManager::MarketLamaBirim = c.llamaPercent;
        CouponShopUi::reputationEarningCouponYuzde = c.reputationPercent;
        CouponShopUi::couponEarningCouponYuzde = c.couponPercent;
        GameManager::_Para = 1000;
        GameManager::_Reputation = 0;
        CouponShopUi::alinacakCoupon = 0;
        Load("Sahne");
        // Equal limits leave the draw only one possible value, which makes the payout predictable.
        DailyRewardController::minRewardValue = DailyRewardController::maxRewardValue = c.value;
        Tap("BottomButtons/7");
        TapUntilPayout(10);
        // TapUntilPayout returns when the payout starts, so the totals are read only after it has
        // had time to finish.
        Wait(4.0);
        EXPECT_EQ(RewardUiController::GiftMoney(c.value, c.level, c.llamaPercent), c.money);
        EXPECT_DOUBLE_EQ(GameManager::_Para, 1000.0 + static_cast<double>(c.money)) << c.level << " " << c.value;
        EXPECT_EQ(GameManager::_Reputation, c.reputation);
        EXPECT_EQ(CouponShopUi::alinacakCoupon, c.coupons);
        // The new totals must be in the save as well as in memory, each stored as decimal text.
        EXPECT_EQ(EPP::GetString("KarmaRp"), std::to_string(c.reputation)) << "stored";
        EXPECT_EQ(EPP::GetString("alinacakCouponSays"), std::to_string(c.coupons));
        EXPECT_EQ(LabelText("LlamaGiftPanel/Won/rewardText"), c.label);

        EXPECT_TRUE(RewardUiController::lamacheck) << "the bar stays full";
    }
}

TEST_F(Llama, TheWinCardFollowsTheLanguage) {
    Load("Sahne");
    Tap("BottomButtons/7");
    TapUntilPayout(10);
    Wait(1.0);
    const std::string english = LabelText("LlamaGiftPanel/Won/_youwon");
    EXPECT_EQ(english, "YOU WON!!");
    EXPECT_EQ(LabelText("LlamaGiftPanel/Won/_birsaatsonra"), "Next Lama is 1 hour later.");
    // The language is switched while the win card is open, and the frames that follow let the card
    // pick up the new texts without being opened again.
    EPP::SetInt("Dilimiz", 4);
    Lang::Get();
    Frames(2);
    // Without this check a language that fell back to English would also pass the next line.
    EXPECT_NE(LabelText("LlamaGiftPanel/Won/_youwon"), english);
    EXPECT_EQ(LabelText("LlamaGiftPanel/Won/_youwon"), Lang::Get().LamaOduluYouWon());
}

TEST_F(Llama, TheMoneyLabelShortensMillions) {
    struct Case {
        int64_t money;
        const char* text;
    } cases[] = {{420, "$420"}, {1000000, "$1.000.000"}, {1234567, "$1.234M"}, {2500000000, "$2.500B"}, {7000000000000, "$7.000T"}};
    // Exactly one million is still written out, and above it three decimals are kept. They are cut
    // and not rounded: 1234567 gives 1.234M, where rounding would give 1.235M.
    for (const Case& c : cases) EXPECT_EQ(RewardUiController::MoneyLabel(c.money), c.text) << c.money;
}

TEST_F(Llama, TappingFasterThanTheBarMovesDoesNotPaySooner) {
    Load("Sahne");
    Tap("BottomButtons/7");
    const double took = TapUntilPayout(20);
    // The bar has 100 points, so at 15 a second it needs 100 / 15, about 6.67 seconds, however
    // fast the taps come. The 0.02 allows for frame steps.
    EXPECT_GE(took, 100.0 / 15.0 - 0.02) << "the bar follows at 15 points a second";
    EXPECT_LT(took, 7.2);
    // The payout has only just started here, so the next due time is set at the start of the
    // payout and not at its end.
    EXPECT_FALSE(DailyRewardController::CanRewardNow()) << "the interval restarted as the bar filled";
}

TEST_F(Llama, APayoutCannotBeClosedAndANewGiftWaitsAnHour) {
    Load("Sahne");
    Tap("BottomButtons/7");
    TapUntilPayout(10);
    // The close button has no effect while the payout runs.
    Tap("LlamaGiftPanel/CloseButton");
    EXPECT_TRUE(Shown("LlamaGiftPanel")) << "a gift always pays in full";
    Wait(4.0);
    const double paid = GameManager::_Para;
    // Forty taps and eight seconds are more than the 6.67 seconds a full bar takes, so a second
    // payout would have shown in the money by then.
    for (int i = 0; i < 40; ++i) Tap("LlamaGiftPanel/Llama");
    Wait(8);
    EXPECT_DOUBLE_EQ(GameManager::_Para, paid) << "a frozen bar pays once";
    Tap("LlamaGiftPanel/OkButton");
    EXPECT_FALSE(Shown("LlamaGiftPanel"));
    // The full 3600 seconds remain although many seconds of frames have passed since the bar
    // filled: waiting moves engine time, while the test clock moves only when it is advanced.
    EXPECT_EQ(DailyRewardController::TimeUntilReward(), 3600) << "the shipped interval is the hour the texts promise";

    Restart();
    EXPECT_FALSE(DailyRewardController::CanRewardNow()) << "the due time outlives a restart";
    Tap("BottomButtons/7");
    EXPECT_FALSE(Shown("LlamaGiftPanel"));
    // The stored due time is put in the past instead of advancing the clock, and the wait gives
    // the running scene time to read it.
    DueIn(-1); // an hour went by
    Wait(1.1);
    Tap("BottomButtons/7");
    EXPECT_TRUE(Shown("LlamaGiftPanel"));
    EXPECT_FLOAT_EQ(Bar(), 0.0f) << "a new gift starts from an empty bar";
}

TEST_F(Llama, AnUnreadableDueTimeIsDueNow) {
    // Empty text, a word, a number with a letter behind it and a number too large for 64 bits all
    // count as due, so a damaged save cannot hold the gift back for good.
    for (const char* stored : {"", "soon", "12x", "99999999999999999999999"}) {
        Fresh();
        EPP::SetString("TAPRO_NEXT_DAILY_REWARD_TIME", stored);
        Load("Sahne");
        EXPECT_TRUE(DailyRewardController::CanRewardNow()) << stored;
    }
}

TEST_F(Llama, ABadContentFileNamesItsField) {
    // Each file breaks one rule: a minimum above the maximum, an interval of zero in total, 75
    // minutes, and a missing field. The zero interval is no single field's fault, so the error
    // names the whole llamaGift object.
    struct Case {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"llamaGift": {"intervalHours": 1, "intervalMinutes": 0, "intervalSeconds": 0, "minRewardValue": 40, "maxRewardValue": 20}})", "maxRewardValue"},
        {R"({"llamaGift": {"intervalHours": 0, "intervalMinutes": 0, "intervalSeconds": 0, "minRewardValue": 20, "maxRewardValue": 50}})", "llamaGift"},
        {R"({"llamaGift": {"intervalHours": 1, "intervalMinutes": 75, "intervalSeconds": 0, "minRewardValue": 20, "maxRewardValue": 50}})", "intervalMinutes"},
        {R"({"llamaGift": {"intervalHours": 1, "intervalMinutes": 0, "intervalSeconds": 0, "maxRewardValue": 50}})", "minRewardValue"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(rewards::LoadContentText(c.json, "rewards.json", &error)) << c.json;
        EXPECT_NE(error.find("rewards.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    EXPECT_EQ(rewards::Settings().intervalHours, 1) << "a refused file changes nothing";
}

} // namespace
