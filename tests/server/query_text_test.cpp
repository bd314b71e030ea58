// Query parsing, UTF-8, name cleaning, escaping and the score texts of the server.
#include <gtest/gtest.h>

#include "server/query_text.h"

namespace ies {
namespace {

TEST(QueryText, PercentDecodeAcceptsEscapesAndPlusAndRefusesBrokenOnes) {
    struct Case { const char* in; const char* out; } ok[] = {
        {"Ada%20Lovelace", "Ada Lovelace"}, {"a+b", "a b"}, {"%26%3B%25", "&;%"}, {"%c3%a9", "\xc3\xa9"}, {"", ""}, {"%2B", "+"},
    };
    for (const auto& c : ok) {
        auto d = PercentDecode(c.in);
        ASSERT_TRUE(d.has_value()) << c.in;
        EXPECT_EQ(*d, c.out) << c.in;
    }
    for (const char* bad : {"%", "%2", "abc%", "%zz", "%g0", "a%2"}) EXPECT_FALSE(PercentDecode(bad).has_value()) << bad;
}

TEST(QueryText, ParseQueryRefusesMalformedPairsDuplicatesAndTooMany) {
    std::vector<QueryParam> params;
    std::string why;
    ASSERT_TRUE(ParseQuery("a=1&b=&c=x%20y", 8, &params, &why)) << why;
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[1].key, "b");
    EXPECT_EQ(params[1].value, "");
    EXPECT_EQ(params[2].value, "x y");
    ASSERT_TRUE(ParseQuery("", 8, &params, &why));
    EXPECT_TRUE(params.empty());
    for (const char* bad : {"a", "=1", "a=1&", "&a=1", "a=1&&b=2", "a=1&a=2", "a=%", "a%=1"}) {
        EXPECT_FALSE(ParseQuery(bad, 8, &params, &why)) << bad;
        EXPECT_FALSE(why.empty());
    }
    EXPECT_FALSE(ParseQuery("a=1&b=2&c=3", 2, &params, &why));
    // A repeated key is named in the refusal, which is logged: no line break or long text.
    ASSERT_FALSE(ParseQuery("x%0Afake%1B=1&x%0Afake%1B=2", 8, &params, &why));
    EXPECT_EQ(why, "parameter given twice: x?fake?");
    const std::string longKey(500, 'k');
    ASSERT_FALSE(ParseQuery(longKey + "=1&" + longKey + "=2", 8, &params, &why));
    EXPECT_LT(why.size(), 80u) << why;
}

TEST(QueryText, LoggableTextKeepsPrintableAsciiAndCutsLongText) {
    struct Case { std::string in; size_t max; std::string out; } cases[] = {
        {"/gamedata/x.php", 80, "/gamedata/x.php"},
        {"a b", 80, "a b"},
        {std::string("a\r\n\x1b[31m\0b", 10), 80, "a???[31m?b"},
        {"\xc3\xa7ok", 80, "??ok"},
        {"abcdef", 4, "abcd..."},
        {"", 4, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LoggableText(c.in, c.max), c.out) << testing::PrintToString(c.in);
}

TEST(QueryText, Utf8ValidationCatchesOverlongSurrogatesAndTruncation) {
    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("\xc3\xa7\xc4\xb1\xd0\x96\xf0\x9f\x98\x80")); // ç ı Ж 😀
    for (const char* bad : {"\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc3", "\xe2\x82", "\x80", "\xff"})
        EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(std::string(bad));
    EXPECT_EQ(CountCodePoints("\xc3\xa7" "a\xf0\x9f\x98\x80"), 3u);
    EXPECT_EQ(FirstCodePoints("\xc3\xa7" "ab", 2), "\xc3\xa7" "a");
    EXPECT_EQ(FirstCodePoints("ab", 5), "ab");
}

TEST(QueryText, CleanNameRemovesSeparatorControlsAndOverridesAndTrims) {
    struct Case { std::string in, out; } cases[] = {
        {"Ada;Lovelace", "AdaLovelace"},
        {"  Bob  ", "Bob"},
        {std::string("a\tb\nc\x7f" "d") + "\xc2\x85" + "e", "abcde"},
        {"\xe2\x80\xae" "evil", "evil"},             // right-to-left override
        {"\xc2\xa0 Zoe \xc2\xa0", "Zoe"},            // no-break spaces trimmed
        {";;;", ""},
        {"Ali & <Veli>", "Ali & <Veli>"},           // kept: escaped where shown
        {std::string("a\0b", 3), "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(CleanName(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(QueryText, HtmlEscapeCoversMarkupAndQuotes) {
    EXPECT_EQ(HtmlEscape("<script>alert('x')</script> & \"q\""),
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;q&quot;");
}

TEST(QueryText, CanonicalNumbersOnly) {
    EXPECT_EQ(ParseCanonicalInt64("0"), 0);
    EXPECT_EQ(ParseCanonicalInt64("9223372036854775807"), INT64_MAX);
    for (const char* bad : {"", "-1", "+1", "01", " 1", "1 ", "1e3", "9223372036854775808", "99999999999999999999", "0x10"})
        EXPECT_FALSE(ParseCanonicalInt64(bad).has_value()) << bad;
}

TEST(QueryText, ScoreDisplayTextFollowsTheGamesRule) {
    struct Case { int64_t r; const char* text; } cases[] = {
        {0, "0"},
        {950000, "950.000"},
        {1000000, "1.000.000"},
        {1000001, "1.000*Million"},
        {1234567, "1.234*Million"},
        {12345678, "12.34*Million"},
        {1000000000, "1.000*Million"},
        {2500000000, "2.500*Billion"},
        {1000000000001, "1.000*Trillion"},
        {INT64_MAX, "9.223*Trillion"},
    };
    for (const auto& c : cases) EXPECT_EQ(ScoreDisplayText(c.r), c.text) << c.r;
    EXPECT_EQ(DottedNumber(1234567), "1.234.567");
    EXPECT_EQ(DottedNumber(100), "100");
}

} // namespace
} // namespace ies
