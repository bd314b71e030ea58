// Script parsing: every command, its argument checks, and the line numbers in messages.
#include <gtest/gtest.h>

#include "app/script.h"

using namespace ie::app;

namespace {

ScriptCommand Parse(const std::string& line) {
    ParseError e;
    auto c = ParseLine(line, 7, &e);
    EXPECT_TRUE(c.has_value()) << line << " -> " << e.message;
    // On a failed parse a default command is returned instead of reading an empty optional, so the
    // test goes on and reports its other mismatches.
    return c.value_or(ScriptCommand{});
}

// Expects the line to be refused. A skipped line gives no command either, so callers must also
// check the returned text to know that there was an error.
std::string ErrorOf(const std::string& line) {
    ParseError e;
    auto c = ParseLine(line, 7, &e);
    EXPECT_FALSE(c.has_value()) << line;
    return e.message;
}

} // namespace

TEST(ScriptParse, EveryCommandWithItsArguments) {
    auto c = Parse("wait 6");
    EXPECT_EQ(c.kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(c.seconds, 6.0);
    EXPECT_EQ(c.line, 7);
    EXPECT_DOUBLE_EQ(Parse("wait 0.25").seconds, 0.25);

    c = Parse("frames 120");
    EXPECT_EQ(c.kind, CommandKind::Frames);
    EXPECT_EQ(c.count, 120u);

    c = Parse("tap BottomButtons/0");
    EXPECT_EQ(c.kind, CommandKind::Tap);
    EXPECT_EQ(c.target, "BottomButtons/0");
    EXPECT_EQ(Parse("tap Main Camera").target, "Main Camera"); // names may hold spaces

    c = Parse("tap-at 360.5 1000");
    EXPECT_EQ(c.kind, CommandKind::TapAt);
    EXPECT_FLOAT_EQ(c.x, 360.5f);
    EXPECT_FLOAT_EQ(c.y, 1000.0f);

    // The last word is the time and all before it is the name, so a name with spaces needs no
    // quotes.
    c = Parse("hold Upgrade Button 1.5");
    EXPECT_EQ(c.kind, CommandKind::Hold);
    EXPECT_EQ(c.target, "Upgrade Button");
    EXPECT_DOUBLE_EQ(c.seconds, 1.5);

    // Split the other way from hold: the first word is the target and the rest, spaces included,
    // is the text.
    c = Parse("type NameField Ayşe Yılmaz");
    EXPECT_EQ(c.kind, CommandKind::Type);
    EXPECT_EQ(c.target, "NameField");
    EXPECT_EQ(c.text, "Ayşe Yılmaz");

    c = Parse("clock +2h");
    EXPECT_EQ(c.kind, CommandKind::Clock);
    EXPECT_DOUBLE_EQ(c.seconds, 7200.0);

    // The largest 64-bit unsigned value. Parsing through a double would round it to 2^64, so this
    // equality shows that every digit counts.
    c = Parse("seed 18446744073709551615");
    EXPECT_EQ(c.kind, CommandKind::Seed);
    EXPECT_EQ(c.count, 18446744073709551615ull);

    EXPECT_EQ(Parse("scene").kind, CommandKind::Scene);
    EXPECT_EQ(Parse("tree").kind, CommandKind::Tree);
    EXPECT_EQ(Parse("restart").kind, CommandKind::Restart);
    EXPECT_EQ(Parse("crash").kind, CommandKind::Crash);

    c = Parse("get GameManager._Para");
    EXPECT_EQ(c.kind, CommandKind::Get);
    EXPECT_EQ(c.target, "GameManager._Para");

    c = Parse("pref YeniPara");
    EXPECT_EQ(c.kind, CommandKind::Pref);
    EXPECT_EQ(c.target, "YeniPara");

    // The value is checked against its type but stays in the command as text, with the type beside
    // it.
    c = Parse("set-pref Level int -5");
    EXPECT_EQ(c.kind, CommandKind::SetPref);
    EXPECT_EQ(c.target, "Level");
    EXPECT_EQ(c.valueType, ValueType::Int);
    EXPECT_EQ(c.text, "-5");

    c = Parse("set-raw PlayerName string Deniz the Great");
    EXPECT_EQ(c.kind, CommandKind::SetRaw);
    EXPECT_EQ(c.valueType, ValueType::String);
    EXPECT_EQ(c.text, "Deniz the Great");
    EXPECT_EQ(Parse("set-raw Empty string").text, ""); // an empty string is a value too
    EXPECT_EQ(Parse("set-pref Rate float 1.5").valueType, ValueType::Float);

    c = Parse("dump out/state.json");
    EXPECT_EQ(c.kind, CommandKind::Dump);
    EXPECT_EQ(c.target, "out/state.json");
    EXPECT_EQ(Parse("screenshot a b.png").target, "a b.png");

    c = Parse("expect GameManager._Level 1");
    EXPECT_EQ(c.kind, CommandKind::Expect);
    EXPECT_EQ(c.target, "GameManager._Level");
    EXPECT_EQ(c.text, "1");

    c = Parse("expect-scene Sahne");
    EXPECT_EQ(c.kind, CommandKind::ExpectScene);
    EXPECT_EQ(c.target, "Sahne");

    c = Parse("expect-pref PlayerName Ali Veli");
    EXPECT_EQ(c.kind, CommandKind::ExpectPref);
    EXPECT_EQ(c.target, "PlayerName");
    EXPECT_EQ(c.text, "Ali Veli");
}

// Exactly one separator after the name is dropped: of the three spaces after "Field" two remain in
// the text.
TEST(ScriptParse, TypeKeepsTheTextAsWritten) {
    // Inner and trailing spaces are part of what the player types; the line break is not.
    EXPECT_EQ(Parse("type Field   two  spaces  \r\n").text, "  two  spaces  ");
    EXPECT_EQ(Parse("type Field").text, "");
    // Typed text is what a keyboard could send: broken UTF-8 is refused.
    for (const char* bad : {"type F \xff", "type F a\xc3", "type F \xc0\xaf", "type F \xed\xa0\x80", "type F \xf4\x90\x80\x80"})
        EXPECT_NE(ErrorOf(bad).find("not valid UTF-8"), std::string::npos) << bad;
    // A valid four-byte character passes unchanged. The refused strings above are, in order, a
    // byte UTF-8 never uses, a lead byte with nothing after it, an overlong slash, a surrogate,
    // and a value past U+10FFFF.
    EXPECT_EQ(Parse("type F \xf0\x9f\xa6\x99").text, "\xf0\x9f\xa6\x99"); // a llama
}

// An empty result has two meanings, and the message tells them apart: empty for a line to skip,
// filled for an error.
TEST(ScriptParse, BlankLinesAndCommentsAreSkipped) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment"}) {
        ParseError e;
        EXPECT_FALSE(ParseLine(line, 1, &e).has_value()) << line;
        EXPECT_TRUE(e.message.empty()) << line;
    }
}

TEST(ScriptParse, BadArgumentsNameTheLineAndTheCommand) {
    // Numbers are refused for range as well as form: 1e400 is too large for a double and
    // 2147483648 is one past the 32-bit maximum. "hold 2" fails because its only word cannot be
    // both name and time.
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"Wait 3", "unknown command \"Wait\""}, // commands are lowercase
        {"wait", "SECONDS"},
        {"wait -1", "SECONDS"},
        {"wait soon", "SECONDS"},
        {"wait 1e400", "SECONDS"},
        {"wait nan", "SECONDS"},
        {"frames 1.5", "N"},
        {"frames -2", "N"},
        {"tap", "NAME"},
        {"tap-at 10", "X Y"},
        {"tap-at 10 20 30", "X Y"},
        {"tap-at ten 20", "X Y"},
        {"hold Button", "NAME SECONDS"},
        {"hold 2", "NAME SECONDS"},
        {"type", "NAME TEXT"},
        {"clock 90s", "+DURATION"},
        {"clock +90", "+DURATION"},
        {"clock +5w", "+DURATION"},
        {"clock +", "+DURATION"},
        {"seed -1", "N"},
        {"seed", "N"},
        {"scene now", "no arguments"},
        {"restart please", "no arguments"},
        {"get", "Class.field"},
        {"get Para", "Class.field"},
        {"get GameManager._Para extra", "unexpected"},
        {"pref", "KEY"},
        {"pref A B", "unexpected"},
        {"set-pref Level", "KEY TYPE VALUE"},
        {"set-pref Level long 5", "TYPE must be int, float or string"},
        {"set-pref Level int 5.5", "32-bit whole number"},
        {"set-pref Level int 2147483648", "32-bit whole number"},
        {"set-raw Rate float fast", "must be a number"},
        {"dump", "FILE"},
        {"screenshot", "FILE"},
        {"expect", "Class.field VALUE"},
        {"expect Para 5", "Class.field VALUE"},
        {"expect-scene", "scene NAME"},
        {"expect-pref", "KEY VALUE"},
    };
    for (const Case& c : cases) {
        std::string msg = ErrorOf(c.line);
        EXPECT_EQ(msg.rfind("line 7: ", 0), 0u) << c.line << " -> " << msg;
        EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.line << " -> " << msg;
    }
}

// A repeat is no command of its own: the inner command comes back with its own kind and arguments,
// and the count is stored in its repeat field.
TEST(ScriptParse, RepeatRunsAnyCommandNTimes) {
    auto c = Parse("repeat 40 tap WorkArea");
    EXPECT_EQ(c.kind, CommandKind::Tap);
    EXPECT_EQ(c.target, "WorkArea");
    EXPECT_EQ(c.repeat, 40u);
    EXPECT_EQ(c.line, 7);
    EXPECT_EQ(Parse("wait 1").repeat, 1u); // a plain line runs once
    c = Parse("  repeat\t2   hold Upgrade Button 1.5");
    EXPECT_EQ(c.kind, CommandKind::Hold);
    EXPECT_EQ(c.target, "Upgrade Button");
    EXPECT_EQ(c.repeat, 2u);
    EXPECT_EQ(Parse("repeat 3 type Field  two spaces ").text, " two spaces "); // typed text as written
    // The limit itself is still accepted; the next test refuses 100001.
    EXPECT_EQ(Parse("repeat 100000 frames 1").repeat, kMaxRepeat);
}

// The prefix shows who refused: "repeat:" for a bad count or no command after it, the inner
// command's name once the count is good. A comment after the count is no command.
TEST(ScriptParse, BadRepeatsNameTheLine) {
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"repeat 0 tap WorkArea", "repeat: expects N"},
        {"repeat -3 tap WorkArea", "repeat: expects N"},
        {"repeat many tap WorkArea", "repeat: expects N"},
        {"repeat 2.5 tap WorkArea", "repeat: expects N"},
        {"repeat 100001 frames 1", "repeat: expects N"},
        {"repeat", "repeat: expects N"},
        {"repeat 3", "repeat: expects a COMMAND"},
        {"repeat 3   ", "repeat: expects a COMMAND"},
        {"repeat 3 # tap", "repeat: expects a COMMAND"},
        {"repeat 2 repeat 2 tap A", "cannot be another repeat"},
        {"repeat 3 jump", "unknown command \"jump\""},
        {"repeat 3 tap", "tap: expects NAME"}, // the repeated command's own checks still hold
        {"repeat 3 wait soon", "wait: expects SECONDS"},
    };
    for (const Case& c : cases) {
        std::string msg = ErrorOf(c.line);
        EXPECT_EQ(msg.rfind("line 7: ", 0), 0u) << c.line << " -> " << msg;
        EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.line << " -> " << msg;
    }
}

// One sign, which is required, covers all the parts, and the parts add up: "+1h30m" is 3600 + 1800
// = 5400. Each number needs its unit, so "+1h30" is refused. The last bad entry is well formed and
// fails on size alone.
TEST(ScriptParse, DurationForms) {
    struct Case {
        const char* text;
        double seconds;
    } good[] = {{"+90s", 90}, {"+5m", 300}, {"+2h", 7200}, {"+3d", 259200}, {"-1h", -3600}, {"+1h30m", 5400},
                {"+0.5m", 30}, {"+0s", 0}};
    for (const Case& c : good) {
        auto d = ParseDuration(c.text);
        // Must stop the test on failure, since the next check dereferences the optional.
        ASSERT_TRUE(d.has_value()) << c.text;
        EXPECT_DOUBLE_EQ(*d, c.seconds) << c.text;
    }
    for (const char* bad : {"", "+", "90s", "+s", "+5", "+5x", "+1h30", "++5s", "+1e3s", "+99999999999999d"})
        EXPECT_FALSE(ParseDuration(bad).has_value()) << bad;
}

// Comments and blank lines give no command but still count as lines, hence the numbers 2, 4 and 5.
// The last line needs no line break.
TEST(ScriptParse, WholeScriptStopsAtTheFirstBadLineWithItsNumber) {
    std::vector<ScriptCommand> cmds;
    ParseError e;
    ASSERT_TRUE(ParseScript("# boot\nwait 6\n\nexpect-scene Sahne\nscene", &cmds, &e));
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[1].line, 4);
    EXPECT_EQ(cmds[2].line, 5);

    EXPECT_FALSE(ParseScript("wait 1\r\nscene\r\nfly away\r\nwait 2\r\n", &cmds, &e));
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(e.message, "line 3: unknown command \"fly\"");
}

// The whole string must be the number: leading spaces, trailing letters and a decimal comma are
// refused, while a leading plus is accepted. 1e39 is past the largest float, about 3.4e38.
TEST(ScriptParse, StrictNumbers) {
    // The lowest value is a case of its own: its magnitude, 2147483648, does not fit a positive
    // int32_t.
    EXPECT_EQ(ParseInt32("-2147483648"), std::optional<int32_t>(INT32_MIN));
    EXPECT_EQ(ParseInt32("+12"), std::optional<int32_t>(12));
    for (const char* bad : {"", "-", "12a", " 12", "0x10", "2147483648", "1.0"}) EXPECT_FALSE(ParseInt32(bad)) << bad;
    EXPECT_EQ(ParseFloat("1.5"), std::optional<float>(1.5f));
    for (const char* bad : {"", "1.5.2", "inf", "nan", "1e39", "1,5"}) EXPECT_FALSE(ParseFloat(bad)) << bad;
}
