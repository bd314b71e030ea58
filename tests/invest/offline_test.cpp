// The offline offer: days, cycles, the six-hour cap and the minute threshold; the report's
// lines adding up to the offer; the welcome-back card in the office, collected or left.
#include <gtest/gtest.h>

#include <random>

#include "base/OfflineinvestEarnings.h"
#include "base/game_state.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "invest/OfflineinvestEarningsOffer.h"
#include "invest/offline_rules.h"
#include "platform/datetime.h"
#include "support/game_test.h"

using game_test::EPP;

namespace {

// Adds from left to right in a fixed order; doubles can round differently in another order, and
// the tests compare this sum exactly.
double LinesSum(const offline::Report& r) { return r.city + r.apps + r.freelancers; }

} // namespace

// Each case gives the pause, the day length in seconds and what should come out. For 600 s and a
// 140 s day, 600 / 140 leaves 4 whole days and 600 / 600 one cycle, so the total is 1500 × 4 + 50
// = 6050. A second less loses the cycle. 36000 s is cut to 21600 and marked capped, while exactly
// 21600 is not. 60 s or a negative pause keeps its counted time but earns no day, and 600.9 drops
// its fraction.
TEST(OfflineSums, DaysCyclesCapAndThreshold) {
    const offline::Totals t{1200, 300, 50};
    const struct {
        double pause;
        float day;
        int counted, days, cycles;
        bool capped;
    } cases[] = {
        {61, 40, 61, 1, 0, false},        {600, 140, 600, 4, 1, false},   {599, 140, 599, 4, 0, false},
        {10800, 100, 10800, 108, 18, false}, {36000, 100, 21600, 216, 36, true}, {36000, 40, 21600, 540, 36, true},
        {21600, 140, 21600, 154, 36, false}, {60, 40, 60, 0, 0, false},     {-300, 40, -300, 0, 0, false},
        {600.9, 140, 600, 4, 1, false},
    };
    for (const auto& c : cases) {
        const offline::Report r = offline::Compute(c.pause, c.day, t);
        EXPECT_EQ(r.TimeSeconds, c.counted) << c.pause;
        EXPECT_EQ(r.capped, c.capped) << c.pause;
        EXPECT_EQ(r.days, c.days) << c.pause;
        EXPECT_EQ(r.cycles, c.cycles) << c.pause;
        EXPECT_EQ(r.total, (1200.0 + 300.0) * c.days + 50.0 * c.cycles) << c.pause;
        EXPECT_EQ(r.city, 1200.0 * c.days) << c.pause;
        EXPECT_EQ(r.apps, 300.0 * c.days) << c.pause;
        EXPECT_EQ(r.freelancers, 50.0 * c.cycles) << c.pause;
        EXPECT_EQ(LinesSum(r), r.total) << c.pause;
    }
    EXPECT_EQ(offline::Compute(36000, 40, t).awaySeconds, 36000) << "the report says how long, not only what counted";
    // No pause at all is treated as nothing to report, not as an error.
    const offline::Report none = offline::Compute(std::nullopt, 40, t);
    EXPECT_EQ(none.total, 0);
    EXPECT_EQ(none.days, 0);
    const offline::Report idle = offline::Compute(3600, 40, {});
    EXPECT_EQ(idle.days, 90) << "no business: nothing offered, the days still pass";
    EXPECT_EQ(idle.total, 0);
}

// The fixed seed makes each run repeat the same random sequence.
TEST(OfflineSums, TheLinesAddUpToTheOfferWhateverTheAmounts) {
    // Coupon percentages make fractional day pays; the lines must still add up exactly.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pay(0, 5e7);
    // Starts just over the minute threshold and runs past the 21600 s cap, so both capped and
    // uncapped pauses come up.
    std::uniform_int_distribution<int> pause(61, 40000);
    const float days[] = {40, 60, 80, 100, 140};
    for (int i = 0; i < 2000; ++i) {
        const offline::Totals t{pay(rng) / 3.0, pay(rng) * 1.07, pay(rng) / 7.0};
        const offline::Report r = offline::Compute(pause(rng), days[i % 5], t);
        const double offer = (t.city + t.apps) * r.days + t.freelancers * r.cycles;
        ASSERT_EQ(r.total, offer) << i << ": the offer is the plain sum of the two parts";
        ASSERT_EQ(LinesSum(r), r.total) << i;
        // The city line may differ from its plain product by a rounding error, which the other two
        // checks do not allow; the margin grows with the total.
        ASSERT_NEAR(r.city, t.city * r.days, 1e-6 * (1 + r.total)) << i;
    }
}

namespace {

class OfflineOffice : public game_test::GameFixture {
protected:
    static constexpr int64_t kNow = ie::FakeClock::kDefaultStart;
    void BeforeEngine() override {
        SeedReturningPlayer();
        GunUpgrade::Gunxnow = 4; // a 40 s day
    }
    // Counts back from the fake clock's start, so a negative value puts the saved time in the
    // future.
    void AwayFor(int64_t seconds) { EPP::SetString("timesaved", ie::FormatIsoUtc(ie::DateTime{kNow - seconds, 0})); }
    // Sets the totals directly, so no business has to be built; do it before the office opens and
    // the offer is made.
    static void Register(double city, double apps, double freelancers) {
        OfflineinvestEarnings::TotalYatirimEarnings = city;
        OfflineinvestEarnings::TotalGameEarnings = apps;
        OfflineinvestEarnings::TotalFreelancerEarnings = freelancers;
    }
    OfflineinvestEarningsOffer* Offer() {
        ie::Node* n = Node("OfflineinvestEarnings");
        return n ? n->GetBehaviour<OfflineinvestEarningsOffer>() : nullptr;
    }
    // The office, until the offer is made.
    void OpenOffice() {
        LoadScene("Sahne");
        Wait(2.0);
    }
    bool CardShown() { return Shown("OfflineCollect"); }
    // A missing row or label gives "(none)", so the comparison fails with a readable text instead
    // of a null access.
    std::string Line(const char* row, const char* part) {
        ie::Node* r = Node(row);
        ie::Node* n = r ? r->FindDescendant(part) : nullptr;
        return n && n->As<ie::Label>() ? n->As<ie::Label>()->text : "(none)";
    }
};

// Three hours are 10800 s: 270 days of 40 s and 18 cycles of 600 s. That makes 1250 × 270 + 400 ×
// 18 = 344700, the sum of the three lines.
TEST_F(OfflineOffice, ThreeHoursAwayAreOfferedDayByDayAndCollectedOnce) {
    AwayFor(3 * 3600);
    Register(1000, 250, 400);
    OpenOffice();
    OfflineinvestEarningsOffer& offer = *Offer();
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(offer.gecengun, 270);
    EXPECT_EQ(GunveSaat::DailyGun, 270);
    EXPECT_EQ(EPP::GetInt("KacinciGun"), 270);
    EXPECT_EQ(offer.ToplamKazanc, 1250.0 * 270 + 400.0 * 18);
    EXPECT_EQ(Line("CityLine", "Count"), "270 days");
    EXPECT_EQ(Line("CityLine", "Amount"), "$270,000");
    EXPECT_EQ(Line("AppsLine", "Amount"), "$67,500");
    EXPECT_EQ(Line("FreelancersLine", "Count"), "18 × 10 min");
    EXPECT_EQ(Line("FreelancersLine", "Amount"), "$7,200");
    EXPECT_EQ(Line("OfflineCollect", "Away"), "You were away 3 h 00 min");
    EXPECT_FALSE(Shown("Cap"));
    Wait(2.0);
    EXPECT_EQ(Line("OfflineCollect", "_parasi"), "$344,700") << "the count-up ends on the offer";

    const double before = GameManager::_Para;
    // Moves the clock on so that the time stamped by collecting can be told from the start time,
    // kNow.
    clock.Advance(5);
    Tap("_Collectbtn");
    EXPECT_EQ(GameManager::_Para, before + 344700);
    EXPECT_EQ(ReadMoney("YeniPara"), before + 344700);
    EXPECT_TRUE(OfflineinvestEarnings::collectedCash2);
    EXPECT_EQ(EPP::GetString("timesaved"), ie::FormatIsoUtc(ie::DateTime{kNow + 5, 0}));
    EXPECT_FALSE(CardShown());
    EXPECT_NE(Node("OfflineEarning"), nullptr) << "the collect burst plays";
    // Called directly because the card is gone; a second collection must add nothing.
    offer.Collectit();
    EXPECT_EQ(GameManager::_Para, before + 344700) << "once";
}

// 36000 s is cut to 21600: 540 days and 36 cycles, so 54000 + 360 = 54360. The card still tells
// the full ten hours.
TEST_F(OfflineOffice, TenHoursCountAsSixAndTheCardSaysSo) {
    AwayFor(10 * 3600);
    Register(100, 0, 10);
    OpenOffice();
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Offer()->TimeSeconds, 21600);
    EXPECT_EQ(Offer()->gecengun, 540);
    EXPECT_EQ(Offer()->ToplamKazanc, 100.0 * 540 + 10.0 * 36);
    EXPECT_TRUE(Shown("Cap"));
    EXPECT_EQ(Line("OfflineCollect", "Away"), "You were away 10 h 00 min");
}

TEST_F(OfflineOffice, NoBusinessOffersNothingButTheDaysPass) {
    AwayFor(3600);
    Register(0, 0, 0);
    OpenOffice();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(Offer()->ToplamKazanc, 0);
    EXPECT_EQ(GunveSaat::DailyGun, 90);
    EXPECT_EQ(EPP::GetInt("KacinciGun"), 90);
}

TEST_F(OfflineOffice, SixtyOneSecondsAreOneDayOfA40sDayAndNoCycle) {
    AwayFor(61);
    Register(5000, 0, 300);
    OpenOffice();
    ASSERT_TRUE(CardShown());
    EXPECT_EQ(Offer()->gecengun, 1);
    EXPECT_EQ(Offer()->report.cycles, 0);
    EXPECT_EQ(Offer()->ToplamKazanc, 5000);
    EXPECT_EQ(Line("FreelancersLine", "Count"), "0 × 10 min");
    EXPECT_EQ(Line("FreelancersLine", "Amount"), "$0");
    EXPECT_EQ(GunveSaat::DailyGun, 1);
}

TEST_F(OfflineOffice, AMinuteOrLessOrNoSavedTimeOffersNothing) {
    // Exactly on the threshold, a time saved two hours in the future, and none at all.
    for (int64_t away : {int64_t{60}, int64_t{-7200}, int64_t{0}}) {
        Fresh();
        if (away != 0) AwayFor(away); // 0: no saved time at all
        Register(5000, 0, 0);
        OpenOffice();
        EXPECT_FALSE(CardShown()) << away;
        EXPECT_EQ(GunveSaat::DailyGun, 0) << away;
    }
}

TEST_F(OfflineOffice, LeavingTheCardForfeitsTheOfferAndItIsNotMadeAgain) {
    AwayFor(7200);
    Register(2000, 0, 0);
    OpenOffice();
    ASSERT_TRUE(CardShown());
    const double money = GameManager::_Para;
    LoadScene("Freelancers", 2);
    LoadScene("Sahne");
    Wait(3);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(GameManager::_Para, money);
    // 7200 s at 40 s a day are 180 days; a second offer would have made this 360.
    EXPECT_EQ(GunveSaat::DailyGun, 180) << "the days passed once";
    // The offer stamped the time: a restart now has nothing to offer.
    Commit();
    NewRun();
    // The totals are registered again, so it is the stamped time and not a lack of earnings that
    // keeps the card away.
    Register(2000, 0, 0);
    OpenOffice();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(GameManager::_Para, money);
}

} // namespace
