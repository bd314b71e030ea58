// The checked store: entries written, digests, value texts and every way a read fails.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "protocol/md5.h"
#include "prefs/prefs_fixture.h"

using prefs_test::PrefsTest;
using EPP = EncryptedPlayerPrefs;

namespace {

// Checks a store that saves three entries per key: the value, an MD5 digest over type, private
// key, drawn key and value text, and the index of the drawn key. A getter rebuilds the digest from
// what it finds and returns the caller's default when anything does not match. The tests write
// through EPP and then look at or change the raw entries through the fixture's store, while
// random.next sets which key each write draws. The helper here rebuilds a digest independently of
// the setters. The hash and the value texts are tested first, since every digest rests on them.
std::string DigestOf(const std::string& type, int index, const std::string& value) {
    return ie::Md5Hex(type + "_" + prefs_test::kTestPrivateKey + "_" + prefs_test::kTestKeys[index] + "_" + value);
}

} // namespace

// The same vectors go through all three entry points: the string result, the store's own wrapper
// and the version that fills a buffer. The 62 and 80 character texts need a second 64-byte block,
// the first because the padding and the 8-byte length no longer fit after it.
TEST(Md5, Rfc1321Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, hex] : cases) {
        EXPECT_EQ(ie::Md5Hex(text), hex) << '"' << text << '"';
        EXPECT_EQ(EPP::Md5(text), hex);
        // Two characters more than a digest needs, filled with a marker. The buffer version writes
        // exactly 32 characters and no terminating zero, so the comparison below has to give the
        // length.
        char out[34];
        out[32] = '#';
        out[33] = '#';
        ie::Md5Hex(text, out);
        EXPECT_EQ(std::string(out, 32), hex);
        EXPECT_EQ(out[32], '#') << "wrote past 32 characters";
    }
}

TEST(Md5, HashesBytesNotCString) {
    // UTF-8 bytes and an embedded NUL go in as they are.
    EXPECT_EQ(ie::Md5Hex(std::string_view("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
    EXPECT_EQ(ie::Md5Hex("\xc3\xa7"), "a151296c076e83387520ddab205d9fa1"); // "ç"
}

// The text goes into the digest, so it must be the same on every write and read. INT_MIN is the
// edge case: it has no positive counterpart, so a conversion that negates first would overflow.
TEST(ValueText, Ints) {
    EXPECT_EQ(EPP::IntValueText(0), "0");
    EXPECT_EQ(EPP::IntValueText(-5), "-5");
    EXPECT_EQ(EPP::IntValueText(1000), "1000");
    EXPECT_EQ(EPP::IntValueText(INT_MAX), "2147483647");
    EXPECT_EQ(EPP::IntValueText(INT_MIN), "-2147483648");
}

// The value is multiplied by 1000, rounded down and written with at most seven significant digits.
// 1.2349 gives 1234, and -0.0004 becomes -0.4 and then -1. 12345.678 gives 12345678, which has
// eight digits and so turns into 1.234568E+07. The largest float overflows in the multiplication
// and reads Infinity.
TEST(ValueText, FloatsAreThousandthsInGeneralFormat) {
    const std::pair<float, const char*> cases[] = {
        {1.5f, "1500"},
        {-0.25f, "-250"},
        {0.0004f, "0"},
        {-0.0004f, "-1"},       // floor goes down
        {0.0f, "0"},
        {-0.0f, "0"},           // one text for zero, whatever its sign
        {1.2341f, "1234"},
        {1.2349f, "1234"},
        {0.3f, "300"},
        {-1.0f, "-1000"},
        {9999.999f, "9999999"}, // the largest plain integer
        {10000.0f, "1E+07"},
        {-10000.0f, "-1E+07"},
        {12345.678f, "1.234568E+07"},
        {123456.789f, "1.234568E+08"},
        {-123456.789f, "-1.234568E+08"},
        {1e10f, "1E+13"},
        {std::numeric_limits<float>::max() / 1000.0f, "3.402823E+38"},
        {std::numeric_limits<float>::max(), "Infinity"},
        {-std::numeric_limits<float>::max(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(EPP::FloatValueText(value), text) << "value " << value;
}

// A missing key is no error: each getter returns the given default, or the zero or empty value of
// its type.
TEST_F(PrefsTest, NeverWrittenKeysReadAsDefaults) {
    EXPECT_EQ(EPP::GetInt("never", 7), 7);
    EXPECT_EQ(EPP::GetInt("never"), 0);
    EXPECT_EQ(EPP::GetFloat("never", 2.5f), 2.5f);
    EXPECT_EQ(EPP::GetFloat("never"), 0.0f);
    EXPECT_EQ(EPP::GetString("never"), "");
    EXPECT_EQ(EPP::GetString("never", "x"), "x");
    EXPECT_FALSE(EPP::HasKey("never"));
}

TEST_F(PrefsTest, SetterWritesValueDigestAndIndex) {
    // The indices for the four writes below, in that order.
    random.next = {2, 0, 4, 1};
    EPP::SetInt("money", -5);
    EXPECT_EQ(store.GetInt("money"), -5);
    // The expected digests are literals worked out outside the program, so a mistake shared by the
    // setter and DigestOf() would still show.
    EXPECT_EQ(store.GetString("money_encryption_check"), "de4b535f9f011f23abbf89fa8b7ac236"); // md5sum of the text
    EXPECT_EQ(store.GetInt("money_used_key"), 2);

    EPP::SetFloat("rate", 1.5f);
    EXPECT_EQ(store.GetFloat("rate"), 1.5f);
    EXPECT_EQ(store.GetString("rate_encryption_check"), "977531f57bf728e5d9d29873923b63c4");
    EXPECT_EQ(store.GetInt("rate_used_key"), 0);

    // The digest covers the text "0", although the stored value is 0.0004.
    EPP::SetFloat("tiny", 0.0004f);
    EXPECT_EQ(store.GetString("tiny_encryption_check"), "aa20a4396cfdae1df84d939428f0bcb2");
    EXPECT_EQ(store.GetInt("tiny_used_key"), 4);

    // An empty string is a value like any other: it gets its entry, digest and index, and so
    // differs from a key never written.
    EPP::SetString("name", "");
    EXPECT_TRUE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name_encryption_check"), "c27ced0a6b48ad7b689081692fbf9630");
    EXPECT_EQ(store.GetInt("name_used_key"), 1);

    // One draw per write, over all five keys.
    ASSERT_EQ(random.asked.size(), 4u);
    // Both ends of the range are included; index 4 was drawn above.
    for (const auto& range : random.asked) EXPECT_EQ(range, std::make_pair(0, 4));
}

// Zero and empty are valid stored values, so a getter may not take them as a sign that the key is
// missing. Each default here differs from the stored value to make such a mix-up visible.
TEST_F(PrefsTest, StoredValuesReadBackEvenWhenTheyEqualZeroOrEmpty) {
    EPP::SetInt("k", 0);
    EXPECT_EQ(EPP::GetInt("k", 5), 0);
    EPP::SetString("s", "");
    EXPECT_EQ(EPP::GetString("s", "default"), "");
    EPP::SetFloat("f", 0.0f);
    EXPECT_EQ(EPP::GetFloat("f", 9.0f), 0.0f);
    // Each of the five keys must work for writing and reading alike, so every index is drawn once.
    for (int index = 0; index < 5; ++index) {
        random.next = {index};
        EPP::SetInt("each", 1000 + index);
        EXPECT_EQ(EPP::GetInt("each", -1), 1000 + index) << "key index " << index;
    }
    EPP::SetString("utf8", "Çalışkan Işık ñ Привет");
    EXPECT_EQ(EPP::GetString("utf8"), "Çalışkan Işık ñ Привет");
    EPP::SetInt("min", INT_MIN);
    EXPECT_EQ(EPP::GetInt("min", 1), INT_MIN);
    // The digest's text keeps only seven digits, but the value is stored apart from it and comes
    // back in full.
    EPP::SetFloat("big", 123456.789f);
    EXPECT_EQ(EPP::GetFloat("big"), 123456.789f);
    EPP::SetFloat("neg0", -0.0f);
    // Both zeros share the text "0", yet the stored value keeps its sign. -0.0 == 0.0 is true, so
    // only the sign bit can show it.
    EXPECT_TRUE(std::signbit(EPP::GetFloat("neg0", 1.0f)));
}

// Writing an unchanged value still draws a key and replaces digest and index together. Had only
// one of them been renewed, the last read would give 5.
TEST_F(PrefsTest, SameValueTwiceStoresTheDigestOfEachDrawnKey) {
    random.next = {0};
    EPP::SetInt("k", 0);
    std::string first = store.GetString("k_encryption_check");
    random.next = {3};
    EPP::SetInt("k", 0);
    EXPECT_EQ(first, DigestOf("int", 0, "0"));
    EXPECT_EQ(store.GetString("k_encryption_check"), "b7095ebaa681e92e5da977059e3d116e");
    EXPECT_EQ(EPP::GetInt("k", 5), 0);
}

// Each case changes one entry of a valid save and leaves the others alone. The read must then give
// the default, change nothing in the store, and work again after the next proper write.
TEST_F(PrefsTest, TamperedEntriesReadAsDefaultUntilRewritten) {
    struct Case {
        const char* what;
        void (*tamper)(ie::IPrefsStore&);
    };
    const Case cases[] = {
        {"value changed", [](ie::IPrefsStore& s) { s.SetInt("k", 43); }},
        {"digest changed", [](ie::IPrefsStore& s) { s.SetString("k_encryption_check", std::string(32, '0')); }},
        {"digest in capitals",
         [](ie::IPrefsStore& s) {
             std::string d = s.GetString("k_encryption_check");
             // Digests are lower case and compared exactly, so the same hex digits in capitals do
             // not pass. The cast is needed because toupper() is undefined for negative char
             // values.
             for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             s.SetString("k_encryption_check", d);
         }},
        {"digest cut short",
         [](ie::IPrefsStore& s) { s.SetString("k_encryption_check", s.GetString("k_encryption_check").substr(0, 31)); }},
        {"digest removed", [](ie::IPrefsStore& s) { s.DeleteKey("k_encryption_check"); }},
        {"digest stored as an int", [](ie::IPrefsStore& s) { s.SetInt("k_encryption_check", 1); }},
        {"other valid index", [](ie::IPrefsStore& s) { s.SetInt("k_used_key", 1); }},
        {"index removed (reads 0)", [](ie::IPrefsStore& s) { s.DeleteKey("k_used_key"); }},
        {"index 7", [](ie::IPrefsStore& s) { s.SetInt("k_used_key", 7); }},
        {"index 5", [](ie::IPrefsStore& s) { s.SetInt("k_used_key", 5); }},
        {"index -1", [](ie::IPrefsStore& s) { s.SetInt("k_used_key", -1); }},
        {"index stored as a float", [](ie::IPrefsStore& s) { s.SetFloat("k_used_key", 3.0f); }},
        {"value retyped to float", [](ie::IPrefsStore& s) { s.SetFloat("k", 42.0f); }},
    };
    for (const Case& c : cases) {
        store.DeleteAll();
        // Key 3 is fixed so that the cases with index 1 and with no index, which reads 0, really
        // point to a different key.
        random.next = {3};
        EPP::SetInt("k", 42);
        // Proves the entry was valid before the change, so the failure that follows comes from the
        // change alone.
        ASSERT_EQ(EPP::GetInt("k", -1), 42);
        c.tamper(store);
        EXPECT_EQ(EPP::GetInt("k", -1), -1) << c.what;
        EXPECT_EQ(EPP::GetInt("k", -1), -1) << c.what << " (a failed read repairs nothing)";
        random.next = {3};
        EPP::SetInt("k", 44);
        EXPECT_EQ(EPP::GetInt("k", -1), 44) << c.what << ", then rewritten";
    }
}

TEST_F(PrefsTest, IndexOutOfRangeFailsEvenWithAMatchingDigest) {
    // A digest made with a real key, but the index points past the list.
    EPP::SetInt("k", 9);
    store.SetInt("k_used_key", 7);
    // 7 modulo 5 is 2, the key used for this digest. Code that wrapped the index around would
    // accept the entry; an index outside 0 to 4 must fail before any key is looked up.
    store.SetString("k_encryption_check", DigestOf("int", 2, "9"));
    EXPECT_EQ(EPP::GetInt("k", 1), 1);
}

// The type word is part of the digest, so a value can only be read by the getter that matches its
// setter. Nothing is converted: the string "12" does not read as the number 12.
TEST_F(PrefsTest, ReadingThroughAnotherTypeGivesTheDefault) {
    EPP::SetString("k", "12");
    EXPECT_EQ(EPP::GetInt("k", 3), 3);
    EXPECT_EQ(EPP::GetFloat("k", 3.0f), 3.0f);
    EXPECT_EQ(EPP::GetString("k", "d"), "12");

    EPP::SetInt("zero", 0); // zero, so only the type word tells int and float apart
    EXPECT_EQ(EPP::GetFloat("zero", 2.5f), 2.5f);
    EXPECT_EQ(EPP::GetString("zero", "d"), "d");

    // Here the texts differ as well: 12.0 is guarded as "12000".
    EPP::SetFloat("f", 12.0f);
    EXPECT_EQ(EPP::GetInt("f", 3), 3);
    EXPECT_EQ(EPP::GetString("f", "d"), "d");
}

// The digest sees only whole thousandths. 1.2341 and 1.2349 both give 1234, so the second passes
// and is returned as it stands in the store; 1.2351 gives 1235 and fails.
TEST_F(PrefsTest, FloatsAreGuardedToAThousandth) {
    EPP::SetFloat("f", 1.2341f);
    store.SetFloat("f", 1.2349f); // same thousandth: passes
    EXPECT_EQ(EPP::GetFloat("f", -1.0f), 1.2349f);
    store.SetFloat("f", 1.2351f);
    EXPECT_EQ(EPP::GetFloat("f", -1.0f), -1.0f);
}

// A value without digest and index fails like any other mismatch. HasKey() returning true
// therefore does not promise that a getter will return the stored value.
TEST_F(PrefsTest, PlainOnlyValuesReadAsDefault) {
    store.SetInt("old", 50); // a first-generation save: no companion entries
    store.SetString("oldName", "x");
    EXPECT_TRUE(EPP::HasKey("old")); // HasKey looks at the value entry only
    EXPECT_EQ(EPP::GetInt("old", 1), 1);
    EXPECT_EQ(EPP::GetString("oldName", "d"), "d");
}

TEST_F(PrefsTest, DeleteKeyRemovesAllThreeEntries) {
    EPP::SetInt("k", 5);
    EPP::SetInt("other", 6);
    EPP::DeleteKey("k");
    EXPECT_FALSE(EPP::HasKey("k"));
    EXPECT_FALSE(store.HasKey("k_encryption_check"));
    EXPECT_FALSE(store.HasKey("k_used_key"));
    EXPECT_EQ(EPP::GetInt("k", 2), 2);
    EXPECT_EQ(EPP::GetFloat("k", 2.0f), 2.0f);
    EXPECT_EQ(EPP::GetString("k", "2"), "2");
    EXPECT_EQ(EPP::GetInt("other"), 6);
    EPP::DeleteKey("never written"); // harmless
    // What remains are the three entries of "other", so deleting an unknown key has added nothing
    // either.
    EXPECT_EQ(store.table().size(), 3u);
}

// The store is looked up in the services on every call and not remembered, so swapping the pointer
// takes effect at once.
TEST_F(PrefsTest, UsesTheStoreInServicesAtEachCall) {
    EPP::SetInt("k", 1);
    ie::MemoryStore second;
    ie::services().prefs = &second;
    EXPECT_EQ(EPP::GetInt("k", 9), 9);
    EPP::SetInt("k", 2);
    EXPECT_EQ(second.GetInt("k"), 2);
    // Put back before the end of the test: the second store is a local variable, and the services
    // must not keep a pointer to it. The read below also shows that the 2 went to the second store
    // only.
    ie::services().prefs = &store;
    EXPECT_EQ(EPP::GetInt("k", 9), 1);
}

// Configure() replaces the keys for all later calls. The entry written before it stays in the
// store, but its digest no longer matches.
TEST_F(PrefsTest, DigestsDependOnTheConfiguredKeys) {
    EPP::SetInt("k", 1);
    ie::Config other;
    std::string error;
    ASSERT_TRUE(other.LoadText(R"({"prefs": {"privateKey": "AnotherPrivateKey123",
        "keys": ["KeyZero0", "KeyOne11", "KeyTwo22", "KeyThree", "KeyFour4"]}})", "other", &error));
    ASSERT_TRUE(EPP::Configure(other, &error)) << error;
    EXPECT_EQ(EPP::GetInt("k", 9), 9) << "a save from a build with other keys does not pass";
}

// The private key must be a string of letters and digits and long enough; the list must hold
// exactly five keys of eight letters or digits. An error names the field, down to the list index,
// but never quotes its value.
TEST(PrefsConfigure, RejectsBadSecretsWithoutShowingThem) {
    struct Case {
        // Most cases plant a value beginning with "Secret", the word searched for in the error at
        // the end.
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {R"({"prefs": {"keys": ["KeyZero0","KeyOne11","KeyTwo22","KeyThree","KeyFour4"]}})", "prefs.privateKey"},
        {R"({"prefs": {"privateKey": "SecretShort", "keys": ["KeyZero0","KeyOne11","KeyTwo22","KeyThree","KeyFour4"]}})",
         "prefs.privateKey"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey12-4", "keys": ["KeyZero0","KeyOne11","KeyTwo22","KeyThree","KeyFour4"]}})",
         "prefs.privateKey"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey12\u00e9", "keys": ["KeyZero0","KeyOne11","KeyTwo22","KeyThree","KeyFour4"]}})",
         "prefs.privateKey"},
        {R"({"prefs": {"privateKey": ["SecretPrivateKey1234"], "keys": ["KeyZero0","KeyOne11","KeyTwo22","KeyThree","KeyFour4"]}})",
         "prefs.privateKey"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey1234"}})", "prefs.keys"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey1234", "keys": "SecretK1"}})", "prefs.keys"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey1234", "keys": ["SecretK1","KeyOne11","KeyTwo22","KeyThree"]}})",
         "prefs.keys"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey1234", "keys": ["SecretK1","KeyOne11","KeyTwo22","KeyThree","KeyFour4","KeyFive5"]}})",
         "prefs.keys"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey1234", "keys": ["SecretK1","KeyOne11","KeyTwo2","KeyThree","KeyFour4"]}})",
         "prefs.keys[2]"},
        {R"({"prefs": {"privateKey": "SecretPrivateKey1234", "keys": ["SecretK1","KeyOne11","KeyTwo22","Key Thre","KeyFour4"]}})",
         "prefs.keys[3]"},
    };
    for (const Case& c : cases) {
        ie::Config config;
        std::string error;
        // The text must load as valid JSON, so that the refusal comes from Configure() and not
        // from the parser.
        ASSERT_TRUE(config.LoadText(c.json, "my.json", &error)) << error;
        EXPECT_FALSE(EPP::Configure(config, &error)) << c.json;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_EQ(error.find("Secret"), std::string::npos) << "the value leaked into: " << error;
    }
}

// Reads the real configuration from the content folder, so an edit that breaks the key rules fails
// here before the game is started with it.
TEST(PrefsConfigure, ShippedDefaultsAreValid) {
    ie::Config config;
    std::string error;
    ASSERT_TRUE(config.Load(ie::ContentDir() + "/config.json", "", &error)) << error;
    EXPECT_TRUE(EPP::Configure(config, &error)) << error;
}

// The new settings are checked in full before any of them is taken over. A half-applied
// configuration would make every existing save read as its default.
TEST_F(PrefsTest, AFailedConfigureKeepsThePreviousKeys) {
    EPP::SetInt("k", 5);
    ie::Config bad;
    std::string error;
    ASSERT_TRUE(bad.LoadText(R"({"prefs": {"privateKey": "short"}})", "bad", &error));
    EXPECT_FALSE(EPP::Configure(bad, &error));
    EXPECT_EQ(EPP::GetInt("k", 1), 5);
}
