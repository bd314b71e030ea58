// The settings table: the shipped defaults pass; a bad value, from the user's file or from
// --set, is named with its source, key and value; a secret's value never appears.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/config.h"
#include "platform/settings_check.h"

namespace {

// Builds a valid Config from the shipped defaults, spoils or changes one part of it, and compares
// the text CheckSettings reports. The two helpers differ in how the change enters, as a flag or as
// a second JSON layer, because the message names that source. Both return an empty string for a
// pass, which lets a test compare a single string. Every call starts from a fresh Config, so no
// case can affect the next.
ie::Config Defaults() {
    ie::Config c;
    std::string error;
    EXPECT_TRUE(c.Load(std::string(IE_CONTENT_DIR) + "/config.json", "", &error)) << error;
    return c;
}

// Set runs after the defaults are loaded, so the flag replaces the shipped value and the check
// blames "--set" for it.
std::string CheckWithFlag(const std::string& key, const std::string& value) {
    ie::Config c = Defaults();
    c.Set(key, value);
    std::string error;
    return ie::CheckSettings(c, &error) ? "" : error;
}

// Lays the JSON over the defaults: keys it leaves out keep their shipped values. "user.json" is
// just a label for messages; no such file is opened. The text must parse, since only its values
// are under test here.
std::string CheckWithFile(const std::string& json) {
    ie::Config c = Defaults();
    std::string error;
    EXPECT_TRUE(c.LoadText(json, "user.json", &error)) << error;
    return ie::CheckSettings(c, &error) ? "" : error;
}

} // namespace

TEST(SettingsCheck, ShippedDefaultsAndGoodValuesPass) {
    // An empty layer checks the shipped defaults by themselves. If this fails, the other cases in
    // this test are likely to fail for the same reason.
    EXPECT_EQ(CheckWithFile("{}"), "");
    // The caFile setting needs a path that can be read. The shipped config.json is known to exist,
    // and it passes although it is no certificate, so the check does not look at the contents.
    const std::string readable = std::string(IE_CONTENT_DIR) + "/config.json";
    // Several rows sit exactly on a limit: 1 and 600 for the timeout, 0.5 and 600 for the video,
    // and 2^64 - 1 for the seed, the largest unsigned 64-bit value. The last two show that a key
    // whose final part starts with an underscore is accepted as a note, at the top level and
    // inside a section.
    const std::pair<const char*, std::string> good[] = {
        {"http.timeoutSeconds", "600"},          {"http.timeoutSeconds", "1"},
        {"http.connectTimeoutSeconds", "30"},    {"http.maxBodyBytes", "4096"},
        {"ads.videoSeconds", "0.5"},             {"ads.videoSeconds", "600"},
        {"device.language", "ru"},               {"device.language", "tr_TR.UTF-8"},
        {"device.language", ""},                 {"device.language", "Spanish"},
        {"leaderboard.host", "scores.example.com"}, {"leaderboard.host", "[::1]:8443"},
        {"leaderboard.host", "10.0.0.2:443"},    {"leaderboard.caFile", readable},
        {"leaderboard.secretFile", ""},          {"store.gamePage", ""},
        {"headless.seed", "18446744073709551615"}, {"headless.start", "2026-12-23T09:15:00Z"},
        {"_comment", "anything"},                {"http._note", "anything"},
    };
    for (const auto& [key, value] : good) EXPECT_EQ(CheckWithFlag(key, value), "") << key << "=" << value;
    // A JSON number with a fraction that names a whole number is whole.
    EXPECT_EQ(CheckWithFile(R"({"http": {"timeoutSeconds": 20.0}})"), "");
    // Separators that differ from the decimal mark.
    EXPECT_EQ(CheckWithFile(R"({"device": {"thousandsSeparator": ".", "decimalMark": ","}})"), "");
}

// Each row gives one flag and the start of the message it must produce. Messages cut off after
// "expected" leave the rest of the wording free to change; the source, key and value in front are
// fixed.
TEST(SettingsCheck, BadValuesFromAFlagAreNamedWithTheValue) {
    struct Case {
        const char* key;
        const char* value;
        const char* message;
    };
    // The rows fail for different reasons: not a number, out of range, a fraction where a whole
    // number is needed, or too large for an integer, like 1e99. The "nan" row needs its own care,
    // since every ordered comparison with NaN is false and a plain "too low or too high" test
    // would let it through. Ports must lie in 1 to 65535, so both 0 and 70000 are refused. A
    // misspelt key is an error too, not ignored.
    const Case cases[] = {
        {"http.timeoutSeconds", "abc", "--set http.timeoutSeconds=abc: expected a whole number from 1 to 600"},
        {"http.timeoutSeconds", "-5", "--set http.timeoutSeconds=-5: expected a whole number from 1 to 600"},
        {"http.timeoutSeconds", "0", "--set http.timeoutSeconds=0: expected a whole number from 1 to 600"},
        {"http.timeoutSeconds", "2.5", "--set http.timeoutSeconds=2.5: expected a whole number from 1 to 600"},
        {"http.connectTimeoutSeconds", "1e99", "--set http.connectTimeoutSeconds=1e99: expected a whole number from 1 to 300"},
        {"http.maxBodyBytes", "99999999999", "--set http.maxBodyBytes=99999999999: expected a whole number from 1024 to 1073741824"},
        {"ads.videoSeconds", "nan", "--set ads.videoSeconds=nan: expected a number from 0.5 to 600"},
        {"ads.videoSeconds", "inf", "--set ads.videoSeconds=inf: expected a number from 0.5 to 600"},
        {"ads.videoSeconds", "0", "--set ads.videoSeconds=0: expected a number from 0.5 to 600"},
        {"device.decimalMark", "abc", "--set device.decimalMark=abc: expected \".\" or \",\""},
        {"device.thousandsSeparator", "", "--set device.thousandsSeparator=: expected one of"},
        {"device.thousandsSeparator", ".", "--set device.thousandsSeparator=.: must differ from device.decimalMark"},
        {"device.language", "ru RU", "--set device.language=ru RU: expected"},
        {"device.language", "x;rm", "--set device.language=x;rm: expected"},
        {"leaderboard.host", "", "--set leaderboard.host=: expected HOST or HOST:PORT"},
        {"leaderboard.host", "evil.com/x?y=", "--set leaderboard.host=evil.com/x?y=: expected HOST"},
        {"leaderboard.host", "h:0", "--set leaderboard.host=h:0: expected HOST"},
        {"leaderboard.host", "h:70000", "--set leaderboard.host=h:70000: expected HOST"},
        {"timeService.host", "a b", "--set timeService.host=a b: expected HOST"},
        {"leaderboard.caFile", "/no/such/ca.pem", "--set leaderboard.caFile=/no/such/ca.pem: expected \"\" or a file"},
        {"leaderboard.secretFile", "/no/such/secret", "--set leaderboard.secretFile=/no/such/secret: expected \"\" or a file"},
        {"http.caFile", "/", "--set http.caFile=/: expected \"\" or a file"},
        {"store.gamePage", "http://x.example", "--set store.gamePage=http://x.example: expected \"\" or an https://"},
        {"headless.seed", "-1", "--set headless.seed=-1: expected a whole number from 0"},
        {"headless.start", "yesterday", "--set headless.start=yesterday: expected a date and time"},
        {"nokey", "1", "--set nokey=1: not a setting of this game"},
        {"http.timeoutSecond", "10", "--set http.timeoutSecond=10: not a setting of this game"},
    };
    for (const Case& c : cases) {
        const std::string error = CheckWithFlag(c.key, c.value);
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        // A value wrongly accepted gives an empty error, which also fails here.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.key << "=" << c.value << " gave: " << error;
    }
}

// For a file the message has another shape: label, key, what was expected, and then the value
// found. A flag's value stands in front instead, after the equals sign.
TEST(SettingsCheck, BadValuesFromAFileAreNamedWithTheFileAndTheValue) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Numbers and booleans are quoted as text, so -5 is found as "-5", while a list is described
    // and not printed. The 1e99 row stops before the found part, leaving open how such a number is
    // written. Nested sections are joined with dots, giving http.timeout.seconds.
    const Case cases[] = {
        {R"({"http": {"timeoutSeconds": "abc"}})", "user.json: http.timeoutSeconds: expected a whole number from 1 to 600, found \"abc\""},
        {R"({"http": {"timeoutSeconds": -5}})", "user.json: http.timeoutSeconds: expected a whole number from 1 to 600, found \"-5\""},
        {R"({"http": {"connectTimeoutSeconds": 1e99}})", "user.json: http.connectTimeoutSeconds: expected a whole number from 1 to 300"},
        {R"({"ads": {"videoSeconds": true}})", "user.json: ads.videoSeconds: expected a number from 0.5 to 600, found \"true\""},
        {R"({"device": {"thousandsSeparator": ""}})", "user.json: device.thousandsSeparator: expected one of"},
        {R"({"leaderboard": {"host": ""}})", "user.json: leaderboard.host: expected HOST"},
        {R"({"http": {"caFile": ["/a.pem"]}})", "user.json: http.caFile: expected \"\" or a file that can be read, found a list"},
        {R"({"nokey": 1})", "user.json: nokey: not a setting of this game"},
        {R"({"http": {"timeout": {"seconds": 3}}})", "user.json: http.timeout.seconds: not a setting of this game"},
    };
    for (const Case& c : cases) {
        const std::string error = CheckWithFile(c.json);
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.json << " gave: " << error;
    }
}

TEST(SettingsCheck, WhatTheGameNeedsMustBeThere) {
    ie::Config c;
    std::string error;
    // Loaded without the defaults, so required settings really are absent.
    ASSERT_TRUE(c.LoadText(R"({"http": {"timeoutSeconds": 10}})", "only.json", &error)) << error;
    EXPECT_FALSE(ie::CheckSettings(c, &error));
    // Nothing supplied the key, so the source is the general word "settings" and not a file or
    // flag.
    EXPECT_EQ(error, "settings: prefs.privateKey: missing (expected 20 ASCII letters and digits)");
}

TEST(SettingsCheck, SecretsAreNamedButNeverShown) {
    struct Case {
        const char* key;
        const char* value;
    };
    // The first value is 19 characters long, one short of the 20 required, and the second contains
    // spaces. The third is a list whose parts differ in length, and the fourth holds a tab.
    const Case cases[] = {
        {"prefs.privateKey", "tooShortSecretValue"},
        {"prefs.privateKey", "has spaces in it 1234"},
        {"prefs.keys", "abcdefgh,SECRETVAL"},
        {"leaderboard.secret", "SECRET\tVALUE"},
    };
    for (const Case& c : cases) {
        std::string error = CheckWithFlag(c.key, c.value);
        EXPECT_EQ(error.rfind(std::string("--set ") + c.key + ": expected", 0), 0u) << error;
        // Looks for a fragment as well as the whole value, because a message quoting just one
        // entry of the key list would slip past the full comparison below. The first two values
        // lack this capitalised word and rely on that comparison.
        EXPECT_EQ(error.find("SECRET"), std::string::npos) << error;
        EXPECT_EQ(error.find(c.value), std::string::npos) << error;
    }
    const std::string error = CheckWithFile(R"({"prefs": {"privateKey": "SECRETSECRET"}})");
    // Compared in full, so a "found" part added for secrets would fail the test.
    EXPECT_EQ(error, "user.json: prefs.privateKey: expected 20 ASCII letters and digits");
}
