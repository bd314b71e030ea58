// The shared state: stored text of money and counters, the grant rule and the reset of all
// statics to their program-start values.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

#include "base/CouponShopUi.h"
#include "base/RewardBonuses.h"
#include "base/arith.h"
#include "base/game_reset.h"
#include "base/game_state.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core_fixture.h"
#include "platform/field_registry.h"

using core_test::CoreTest;
using EPP = EncryptedPlayerPrefs;

namespace {

// Every registered field as text, taken before any test has run: the program-start values.
std::map<std::string, std::string> Snapshot() {
    // Text lets fields of different types share one map, so two snapshots can be compared with a
    // single ==.
    std::map<std::string, std::string> out;
    for (const auto& [name, field] : ie::FieldRegistry::Instance().all()) {
        std::string v;
        ie::FieldRegistry::Instance().Read(name, &v);
        out[name] = v;
    }
    return out;
}

// Function-local, so the map is built on first use and does not depend on the order in which
// static objects are initialised.
std::map<std::string, std::string>& ProgramStart() {
    static std::map<std::string, std::string> values;
    return values;
}

// gtest runs the SetUp of a global environment before the first test, which is the last moment at
// which no test can have changed a field.
class ProgramStartSnapshot : public ::testing::Environment {
public:
    void SetUp() override { ProgramStart() = Snapshot(); }
};

// Registration happens while static objects are initialised, ahead of the test run. gtest takes
// ownership of the environment, so it must not be deleted here; the variable exists just to make
// the call.
[[maybe_unused]] ::testing::Environment* const kSnapshot =
    ::testing::AddGlobalTestEnvironment(new ProgramStartSnapshot);

} // namespace

// Reads the snapshot and not the live fields, so the result does not depend on which tests ran
// before.
TEST(GameStateStart, SharedFieldsStartAtTheirInitialValues) {
    const std::map<std::string, std::string>& start = ProgramStart();
    const std::pair<const char*, const char*> expected[] = {
        {"GameManager._Para", "0"},        {"GameManager._Level", "1"},
        {"GameManager._MaxExp", "550"},    {"GameManager.sonappid", "1"},
        {"GameManager.appname", "0"},      {"GameManager.apptype", ""},
        {"GameManager.TouchPoint", "1"},   {"GameManager.oyunbasi", "false"},
        {"GunveSaat.maxSaat", "10"},       {"GunveSaat.saat", "0"},
        {"RewardBonuses.DoubleClickBonus", "1"}, {"RewardBonuses.Freelancer40x", "1"},
        {"RewardBonuses.invests30x", "1"}, {"CouponShopUi.alinacakCoupon", "0"},
        {"Emailinbox.isSayisi", "0"},      {"itemSahneAyarlamasi.Machines", "0"},
        {"OfflineinvestEarnings.TotalGameEarnings", "0"}, {"VideoRewardManager.RewardAdsOn", "0"},
        {"GuideCreator.GuideBitti", "0"},  {"BackgroundAktif.Aktif", "false"},
        {"CharacterChooser.choosen", "0"}, {"GunUpgrade.Gunxnow", "0"},
        {"Player.SpamFilterSkill", "0"},   {"Player.MarketinSkill", "0"},
    };
    for (const auto& [name, value] : expected) {
        auto it = start.find(name);
        // An ASSERT, because the next line dereferences the iterator.
        ASSERT_NE(it, start.end()) << name << " is not registered";
        EXPECT_EQ(it->second, value) << name;
    }
}

TEST(GameStateStart, ResetAllPutsEveryRegisteredFieldBack) {
    // Change every field, whatever its class, then reset: a class missing from the reset or
    // a reset value that differs from the definition shows up here by name.
    auto& registry = ie::FieldRegistry::Instance();
    const std::map<std::string, std::string>& start = ProgramStart();
    // An empty snapshot would mean that the environment did not run or nothing was registered, and
    // the comparison at the end would prove nothing.
    ASSERT_FALSE(start.empty());
    for (const auto& [name, field] : registry.all()) {
        std::string v;
        registry.Read(name, &v);
        // Picks a text that differs from the current one and suits the field: booleans flip, "7"
        // becomes "8", and others such as "550" become "7".
        std::string other = v == "true" ? "false" : v == "false" ? "true" : v == "7" ? "8" : "7";
        ASSERT_TRUE(registry.Write(name, other)) << name;
    }
    ResetAllGameState();
    // Compares the whole map, so gtest prints the names of fields that did not go back.
    EXPECT_EQ(Snapshot(), start);
}

class StoredText : public CoreTest {};

TEST_F(StoredText, MoneyReadsBackExactly) {
    // Chosen to need many digits or a wide range: 1e15 + 0.5 takes 17 significant digits, and
    // 9.007199254740993e15 lies where doubles are 2 apart. The comparison is exact, so a shorter
    // text format would fail.
    const double values[] = {0.0, 1000.0, -250.0, 0.1, 1234567.891, 1e15 + 0.5, 9.007199254740993e15,
                             1e18, 3.5e30, -1e-7};
    for (double v : values) {
        WriteMoney("YeniPara", v);
        EXPECT_EQ(ReadMoney("YeniPara"), v) << EPP::GetString("YeniPara");
    }
    WriteMoney("YeniPara", 1000.0);
    EXPECT_EQ(EPP::GetString("YeniPara"), "1000"); // whole amounts without a fraction
}

TEST_F(StoredText, BadTextsReadZero) {
    // The whole text has to be a finite number: "12abc" is not cut to 12 and a comma is no decimal
    // point. Spaces around it, a plus sign and an exponent are accepted.
    const std::pair<const char*, double> money[] = {
        {"", 0}, {"abc", 0}, {"12abc", 0}, {"1,5", 0}, {"nan", 0}, {"inf", 0}, {"-inf", 0},
        {" 42 ", 42}, {"+7", 7}, {"1e3", 1000}, {"-12.5", -12.5},
    };
    for (const auto& [text, v] : money) {
        EPP::SetString("YeniPara", text);
        EXPECT_EQ(ReadMoney("YeniPara"), v) << '"' << text << '"';
    }
    // Counters take whole numbers only, so "1.5" is not cut to 1. A number beyond 64 bits reads 0
    // instead of stopping at the limit, while INT64_MIN itself still fits.
    const std::pair<const char*, int64_t> counters[] = {
        {"", 0}, {"x", 0}, {"1.5", 0}, {"99999999999999999999", 0}, {"5000000000", 5000000000LL},
        {"-9223372036854775808", INT64_MIN}, {" 12", 12},
    };
    for (const auto& [text, v] : counters) {
        EPP::SetString("PlayerFan", text);
        EXPECT_EQ(ReadInt64("PlayerFan"), v) << '"' << text << '"';
    }
}

TEST_F(StoredText, TamperedOrMistypedValuesReadZero) {
    WriteMoney("YeniPara", 5000);
    store.SetString("YeniPara", "9999999"); // edited outside the game
    EXPECT_EQ(ReadMoney("YeniPara"), 0.0);
    EPP::SetInt("KarmaRp", 12); // an int where text is expected
    EXPECT_EQ(ReadInt64("KarmaRp"), 0);
    // The same key works again once it is written as text, up to the largest 64-bit value.
    WriteInt64("KarmaRp", INT64_MAX);
    EXPECT_EQ(ReadInt64("KarmaRp"), INT64_MAX);
}

class Grant : public CoreTest {};

TEST_F(Grant, RaisedByTheCouponUpgrades) {
    // The grant is percentage * base / 100 + base in integers. For reputation that is 25 * 80 /
    // 100 + 80 = 100.
    CouponShopUi::reputationEarningCouponYuzde = 25;
    CouponShopUi::couponEarningCouponYuzde = 33;
    GrantReward(80, 80); // a freelancer hire
    EXPECT_EQ(GameManager::_Reputation, 100);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 106); // 33 * 80 / 100 = 26.4 truncates
    EXPECT_EQ(EPP::GetString("KarmaRp"), "100");
    EXPECT_EQ(EPP::GetString("alinacakCouponSays"), "106");

    GrantReward(20, 20); // a mail job: 25 * 20 / 100 + 20 = 25; 33 * 20 / 100 + 20 = 26
    // Grants add to the running totals: 100 + 25 = 125 here and 106 + 26 = 132 coupons. The stored
    // texts must follow at once.
    EXPECT_EQ(GameManager::_Reputation, 125);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 132);
    EXPECT_EQ(ReadInt64("KarmaRp"), 125);
    EXPECT_EQ(ReadInt64("alinacakCouponSays"), 132);
}

TEST_F(Grant, WithoutUpgradesAddsTheBase) {
    // The percentages are at their program-start values, and the grant is then exactly the base.
    GrantReward(500, 200);
    EXPECT_EQ(GameManager::_Reputation, 500);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 200);
}

TEST_F(Grant, ThirtyTwoBitProductsWrapBeforeTheSixtyFourBitTotal) {
    // 30,000,000 % of 100 is 3e9: the 32-bit product wraps to -1,294,967,296, the quotient
    // is -12,949,672 and the grant -12,949,572, added to the 64-bit total.
    CouponShopUi::reputationEarningCouponYuzde = 30000000;
    CouponShopUi::couponEarningCouponYuzde = -7; // a negative percentage truncates toward zero
    // A total beyond 32 bits shows that the wrapping is confined to the product: the sum is
    // 4,987,050,428, still too large for an int.
    GameManager::_Reputation = 5000000000LL;
    GrantReward(100, 10);
    // GrantedReputation works out the amount without adding it, so the total on the next line
    // holds one grant and not two.
    EXPECT_EQ(GrantedReputation(100), -12949572);
    EXPECT_EQ(GameManager::_Reputation, 5000000000LL - 12949572);
    EXPECT_EQ(CouponShopUi::alinacakCoupon, 10); // -70 / 100 = 0
    EXPECT_EQ(ReadInt64("KarmaRp"), 5000000000LL - 12949572);

    CouponShopUi::couponEarningCouponYuzde = INT_MAX;
    EXPECT_EQ(GrantedCoupons(2), 2); // INT_MAX * 2 wraps to -2, and -2 / 100 is 0
    // The quotient 21474836 plus the base of 3 gives 21474839.
    EXPECT_EQ(GrantedCoupons(3), 21474839); // INT_MAX * 3 wraps to 2147483645
}

TEST_F(Grant, TotalsNearTheSixtyFourBitLimitWrap) {
    // One more than the largest value wraps to the smallest instead of stopping at the limit.
    GameManager::_Reputation = INT64_MAX;
    GrantReward(1, 0);
    EXPECT_EQ(GameManager::_Reputation, INT64_MIN);
}
