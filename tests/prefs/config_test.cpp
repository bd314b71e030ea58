// Settings: flattening, overrides, type problems named by file and field, folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/config.h"
#include "store/store_test_util.h"

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The name is kept as a plain pointer, so it has to outlive the scope, as the literals in
    // these tests do. A null value means the variable is absent for the scope, which is not the
    // same as being set to empty text.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv or unsetenv runs, because the
        // pointer from getenv may no longer be valid after the change. The comma keeps both
        // assignments under the one condition, and hadOld_ tells a variable that was set to empty
        // text from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadOld_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool hadOld_ = false;
};

} // namespace

TEST(Config, FlattensObjectsListsNumbersAndBooleans) {
    ie::Config c;
    std::string error;
    // One text holds each kind of value that the checks below ask for, and nested names are joined
    // with dots to form the keys.
    ASSERT_TRUE(c.LoadText(R"({
        "prefs": {"privateKey": "abc", "keys": ["k1", "k2"], "empty": []},
        "http": {"timeoutSeconds": 10, "ratio": 0.25, "big": 5000000000, "whole": 5.0},
        "flags": {"on": true, "off": false},
        "gone": null,
        "deep": {"a": {"b": {"c": "x"}}}
    })", "test.json", &error)) << error;
    EXPECT_EQ(c.GetString("prefs.privateKey"), "abc");
    EXPECT_EQ(c.GetList("prefs.keys"), (std::vector<std::string>{"k1", "k2"}));
    EXPECT_TRUE(c.IsList("prefs.empty"));
    EXPECT_TRUE(c.GetList("prefs.empty").empty());
    EXPECT_EQ(c.GetInt("http.timeoutSeconds"), 10);
    EXPECT_EQ(c.GetString("http.timeoutSeconds"), "10");
    EXPECT_EQ(c.GetDouble("http.ratio"), 0.25);
    // A fraction makes GetInt return the fallback instead of cutting 0.25 down to 0.
    EXPECT_EQ(c.GetInt("http.ratio", -1), -1) << "not a whole number";
    // 5000000000 is above the largest 32-bit int, 2147483647, so the fallback comes back and not a
    // wrapped number. GetDouble on the next line still reads it exactly.
    EXPECT_EQ(c.GetInt("http.big", -1), -1) << "does not fit an int";
    EXPECT_EQ(c.GetDouble("http.big"), 5000000000.0);
    EXPECT_EQ(c.GetInt("http.whole", -1), 5);
    EXPECT_TRUE(c.GetBool("flags.on"));
    EXPECT_FALSE(c.GetBool("flags.off", true));
    EXPECT_EQ(c.GetString("flags.on"), "true");
    // A JSON null leaves no key behind, so it reads the same as a setting that was never written.
    EXPECT_FALSE(c.Has("gone"));
    EXPECT_EQ(c.GetString("deep.a.b.c"), "x");
    // Only the ends of the tree become keys: deep.a.b.c exists, while the objects on the way to it
    // do not.
    EXPECT_FALSE(c.Has("deep.a"));
    EXPECT_EQ(c.GetString("missing", "fb"), "fb");
    EXPECT_EQ(c.GetInt("prefs.privateKey", 3), 3);
    EXPECT_FALSE(c.GetBool("prefs.privateKey", false));
    EXPECT_EQ(c.Source("http.ratio"), "test.json");
}

TEST(Config, BadTextNamesTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* mustName;
    };
    // The second text of each case must appear somewhere in the error. List elements are named by
    // their index from zero, so the number 2 in ["a", 2] is reported as prefs.keys[1]. A name that
    // itself contains a dot is refused, since it would look like a nested key.
    const Case cases[] = {
        {"{ \"a\": ", "bad.json: not valid JSON"},
        {"[1, 2]", "bad.json: the settings must be a JSON object"},
        {R"({"prefs": {"keys": ["a", 2]}})", "prefs.keys[1]"},
        {R"({"prefs": {"keys": [["a"]]}})", "prefs.keys[0]"},
        {R"({"a.b": 1})", "a.b"},
    };
    for (const Case& c : cases) {
        ie::Config config;
        std::string error;
        EXPECT_FALSE(config.LoadText(c.json, "bad.json", &error)) << c.json;
        EXPECT_NE(error.find(c.mustName), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so this demands
        // that the message begins with the file name.
        EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
    }
}

TEST(Config, DeepNestingIsAnErrorNamingTheFile) {
    // The small depth is already over the limit, and the large one would use up the stack of a
    // reader that recursed through all the levels before checking.
    for (int depth : {100, 100000}) {
        std::string json;
        // Even levels open an object and odd levels a list, so depth 3 gives {"a":[{"a":1}]}. The
        // closing loop runs from the innermost level outwards to match.
        for (int i = 0; i < depth; ++i) json += i % 2 ? "[" : "{\"a\":";
        json += "1";
        for (int i = depth - 1; i >= 0; --i) json += i % 2 ? "]" : "}";
        ie::Config config;
        std::string error;
        EXPECT_FALSE(config.LoadText(json, "deep.json", &error)) << depth;
        EXPECT_EQ(error.rfind("deep.json: nested more than", 0), 0u) << error;
    }
}

TEST(Config, UserFileOverridesAndMustKeepTheKinds) {
    store_test::TempDir dir;
    store_test::WriteBytes(dir.File("defaults.json"),
                           R"({"prefs": {"privateKey": "abc", "keys": ["k1"]}, "http": {"timeoutSeconds": 10}})");
    ie::Config c;
    std::string error;
    // A user file that does not exist is no error, and the defaults then stand alone.
    ASSERT_TRUE(c.Load(dir.File("defaults.json"), dir.File("absent.json"), &error)) << error;
    EXPECT_EQ(c.GetInt("http.timeoutSeconds"), 10);

    store_test::WriteBytes(dir.File("user.json"), R"({"http": {"timeoutSeconds": 3}, "extra": "e"})");
    // The same object is loaded again. The user file replaces single keys and not whole objects,
    // so privateKey stays although the user file does not mention it, and Source tells for each
    // key which file won.
    ASSERT_TRUE(c.Load(dir.File("defaults.json"), dir.File("user.json"), &error)) << error;
    EXPECT_EQ(c.GetInt("http.timeoutSeconds"), 3);
    EXPECT_EQ(c.GetString("prefs.privateKey"), "abc");
    EXPECT_EQ(c.GetString("extra"), "e");
    EXPECT_EQ(c.Source("http.timeoutSeconds"), dir.File("user.json"));
    EXPECT_EQ(c.Source("prefs.privateKey"), dir.File("defaults.json"));

    // A user file may change a value but not its kind. The cases put text over a list, a list over
    // text, a number over an object and an object over a number, and the last one cannot be parsed
    // at all.
    const std::pair<const char*, const char*> conflicts[] = {
        {R"({"prefs": {"keys": "k1"}})", "prefs.keys"},
        {R"({"prefs": {"privateKey": ["abc"]}})", "prefs.privateKey"},
        {R"({"prefs": 5})", "prefs"},
        {R"({"http": {"timeoutSeconds": {"x": 1}}})", "http.timeoutSeconds"},
        {"not json", "not valid JSON"},
    };
    for (const auto& [json, field] : conflicts) {
        store_test::WriteBytes(dir.File("user.json"), json);
        EXPECT_FALSE(c.Load(dir.File("defaults.json"), dir.File("user.json"), &error)) << json;
        // The blame must fall on the user file, since the defaults are fine in each of these
        // cases.
        EXPECT_NE(error.find(dir.File("user.json")), std::string::npos) << error;
        EXPECT_NE(error.find(field), std::string::npos) << error;
    }
}

TEST(Config, MissingDefaultsFileIsAnError) {
    store_test::TempDir dir;
    ie::Config c;
    std::string error;
    EXPECT_FALSE(c.Load(dir.File("nope.json"), "", &error));
    EXPECT_NE(error.find(dir.File("nope.json")), std::string::npos) << error;
}

TEST(Config, CommandLineSetOverridesValuesAndLists) {
    ie::Config c;
    std::string error;
    ASSERT_TRUE(c.LoadText(R"({"a": "1", "l": ["x"]})", "d.json", &error));
    c.Set("a", "2");
    // Because l is already a list, the text is split at the commas. The empty piece between two
    // commas is kept, so p,q,,r gives four elements.
    c.Set("l", "p,q,,r");
    c.Set("new.key", "v");
    EXPECT_EQ(c.GetString("a"), "2");
    EXPECT_EQ(c.GetList("l"), (std::vector<std::string>{"p", "q", "", "r"}));
    EXPECT_EQ(c.GetString("new.key"), "v");
    EXPECT_EQ(c.Source("a"), "--set a");
    // Empty text clears the list; it does not leave a list with one empty element.
    c.Set("l", "");
    EXPECT_TRUE(c.GetList("l").empty());
}

TEST(Config, FoldersFollowXdgAndTheEnvironment) {
    {
        // The inner blocks end each set of variables before the next begins, so no case sees the
        // values of the one before.
        ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
        ScopedEnv conf("XDG_CONFIG_HOME", "/xdg/conf");
        EXPECT_EQ(ie::DataDir(), "/xdg/data/inbox-empire");
        EXPECT_EQ(ie::ConfigDir(), "/xdg/conf/inbox-empire");
    }
    {
        ScopedEnv home("HOME", "/home/player");
        ScopedEnv data("XDG_DATA_HOME", nullptr);
        // The XDG rules accept absolute paths only, so this value counts as unset and the folder
        // falls back to .config under HOME.
        ScopedEnv conf("XDG_CONFIG_HOME", "relative/ignored");
        EXPECT_EQ(ie::DataDir(), "/home/player/.local/share/inbox-empire");
        EXPECT_EQ(ie::ConfigDir(), "/home/player/.config/inbox-empire");
    }
    {
        // These two variables name the folder itself, so no application folder is appended as it
        // is for the XDG ones.
        ScopedEnv content("IE_CONTENT_DIR", "/somewhere/content");
        ScopedEnv assets("IE_ASSET_DIR", "/somewhere/assets");
        EXPECT_EQ(ie::ContentDir(), "/somewhere/content");
        EXPECT_EQ(ie::AssetDir(), "/somewhere/assets");
    }
    // Without the variable the built-in folder is used, and the check looks on the disk for a real
    // config.json in it.
    ScopedEnv content("IE_CONTENT_DIR", nullptr);
    EXPECT_TRUE(store_test::Exists(ie::ContentDir() + "/config.json")) << ie::ContentDir();
}
