// The typed keys write what the game always wrote under the same key texts, and read back
// what older saves hold.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "base/stored_keys.h"
#include "core_fixture.h"

using core_test::CoreTest;
using EPP = EncryptedPlayerPrefs;

namespace {

// Checks the typed key objects against the raw checked store, one direction at a time. One test
// writes through a key and reads the entry back by its literal text; the next mostly seeds the
// store by literal text and reads through the key. A wrong key text or stored form therefore shows
// up, where a round trip through the same key would hide it. The last test compares only the
// addresses of key objects and so uses no fixture.
class StoredKeysTest : public CoreTest {};

} // namespace

TEST_F(StoredKeysTest, WritesTheSameEntriesAsTheLiteralKeys) {
    // The keys hold different value types, so each case wraps its write and its read in functions
    // and compares the results as text.
    struct Case {
        const char* what;
        std::function<void()> write;
        std::function<std::string()> stored; ///< read back by the key's literal text
        std::string expected;
    };
    // Reading EmailAlindimi with the default 9 tells a stored 0 from an absent entry. The
    // per-entity keys append the number to the text, so ApplicationName(3) is "ApplicationName3",
    // while CourseLevel puts "EgitimNumarasi" after the skill.
    const Case cases[] = {
        {"money as decimal text", [] { keys::YeniPara.Set(1234.5); }, [] { return EPP::GetString("YeniPara"); }, "1234.5"},
        {"whole money without fraction", [] { keys::YeniPara.Set(1000); }, [] { return EPP::GetString("YeniPara"); }, "1000"},
        {"count beyond 32 bits", [] { keys::KarmaRp.Set(5000000000LL); }, [] { return EPP::GetString("KarmaRp"); }, "5000000000"},
        {"int", [] { keys::CRYSTAL.Set(-7); }, [] { return std::to_string(EPP::GetInt("CRYSTAL")); }, "-7"},
        {"flag true is 1", [] { keys::isAlindimi.Set(true); }, [] { return std::to_string(EPP::GetInt("isAlindimi")); }, "1"},
        {"flag false is 0", [] { keys::EmailAlindimi.Set(false); }, [] { return std::to_string(EPP::GetInt("EmailAlindimi", 9)); }, "0"},
        {"text", [] { keys::SonBaslik.Set("Web Design 2"); }, [] { return EPP::GetString("SonBaslik"); }, "Web Design 2"},
        {"per-entity key", [] { keys::ApplicationName(3).Set("Tiny"); }, [] { return EPP::GetString("ApplicationName3"); }, "Tiny"},
        {"per-entity int key", [] { keys::RealeseDateApp(12).Set(40); }, [] { return std::to_string(EPP::GetInt("RealeseDateApp12")); }, "40"},
        {"course level of a skill", [] { keys::CourseLevel("HackSkill").Set(2); }, [] { return std::to_string(EPP::GetInt("HackSkillEgitimNumarasi")); }, "2"},
        {"old int form of a count", [] { keys::alinacakCouponSays.SetOldInt(-5); }, [] { return std::to_string(EPP::GetInt("alinacakCouponSays")); }, "-5"},
    };
    // Each write is checked before the next one runs, because the two money cases share an entry:
    // 1000 replaces 1234.5.
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(c.stored(), c.expected) << c.what;
    }
}

TEST_F(StoredKeysTest, ReadsWhatTheStoreHolds) {
    // Spaces around the digits must not spoil the number.
    EPP::SetString("PlayerFan", " 12 ");
    EXPECT_EQ(keys::PlayerFan.Get(), 12);
    EPP::SetString("tarlaQ", "many");
    EXPECT_EQ(keys::tarlaQ.Get(), 0) << "unparsable text reads 0";
    EXPECT_EQ(keys::KarmaRp.Get(), 0) << "absent";
    // 1e400 is beyond the largest double, about 1.8e308, so it must read as 0 and not as infinity.
    EPP::SetString("YeniPara", "1e400");
    EXPECT_EQ(keys::YeniPara.Get(), 0.0) << "not a finite number";
    EPP::SetInt("OyunYapiliyor", 2);
    EXPECT_FALSE(keys::OyunYapiliyor.Get()) << "a flag is true only for 1";
    EPP::SetInt("OyunYapiliyor", 1);
    EXPECT_TRUE(keys::OyunYapiliyor.Get());
    EPP::SetInt("alinacakCouponSays", 40);
    EXPECT_EQ(keys::alinacakCouponSays.GetOldInt(), 40);
    // Relies on nothing having written SonOyunName before this point.
    EXPECT_FALSE(keys::SonOyunName.Has());
    keys::SonOyunName.Set("x");
    EXPECT_TRUE(keys::SonOyunName.Has());
    keys::SonOyunName.Delete();
    EXPECT_FALSE(EPP::HasKey("SonOyunName"));
}

TEST(StoredKeys, SkillKeysAreTheSevenWorkSkills) {
    const std::pair<const char*, const keys::IntKey*> cases[] = {
        {"GameDevSkill", &keys::GameDevSkill},   {"WebDesignSkill", &keys::WebDesignSkill},
        {"ModellingSkill", &keys::ModellingSkill}, {"DesignSkill", &keys::DesignSkill},
        {"ManagementSkill", &keys::ManagementSkill}, {"MarketingSkill", &keys::MarketingSkill},
        {"HackSkill", &keys::HackSkill},         {"CharSpeed", nullptr},
        {"YeniPara", nullptr},                   {"", nullptr},
    };
    // Compares pointers: a skill text must yield the shared key object itself, and YeniPara gives
    // null although it is a key too.
    for (const auto& [text, key] : cases) EXPECT_EQ(keys::SkillKey(text), key) << text;
}
