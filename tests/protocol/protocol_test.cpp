// The leaderboard protocol shared by the game and the service: the number and score texts,
// the score post and its hash, and the ranking text written and read back.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "protocol/md5.h"
#include "protocol/ranking.h"
#include "protocol/score_post.h"
#include "protocol/score_text.h"

namespace ie::protocol {
namespace {

// The expected hashes below were computed with exactly this text, so changing it means computing
// them again.
const char* const kSecret = "7301986245510387729164053918276";

TEST(Md5Parts, HashAsTheirConcatenation) {
    // The cases cover no parts, empty parts and a zero byte inside a part. That last one passes
    // its length of 2 explicitly, because a view built from the bare literal would end before the
    // zero byte.
    const std::vector<std::vector<std::string_view>> cases = {
        {},
        {""},
        {"abc"},
        {"a", "b", "c"},
        {"", "message ", "", "digest"},
        {std::string_view("a\0", 2), "b"},
    };
    for (const auto& parts : cases) {
        std::string joined;
        for (std::string_view p : parts) joined.append(p);
        // The buffer has room for the hex digits and no terminator, so each string built from it
        // is given the length.
        char out[kMd5HexLength];
        switch (parts.size()) { // an initializer list cannot be built at run time
        case 0: Md5HexOfParts({}, out); break;
        case 1: Md5HexOfParts({parts[0]}, out); break;
        case 2: Md5HexOfParts({parts[0], parts[1]}, out); break;
        case 3: Md5HexOfParts({parts[0], parts[1], parts[2]}, out); break;
        // This branch passes exactly four parts. A case with five would leave the last one out of
        // the hash and needs a branch of its own.
        default: Md5HexOfParts({parts[0], parts[1], parts[2], parts[3]}, out); break;
        }
        EXPECT_EQ(std::string(out, kMd5HexLength), Md5Hex(joined)) << testing::PrintToString(joined);
    }
    char out[kMd5HexLength];
    Md5HexOfParts({"message ", "digest"}, out);
    EXPECT_EQ(std::string(out, kMd5HexLength), "f96b697d7cb7938d525a2f31aaf161d0"); // RFC 1321
}

TEST(ScoreHash, CoversNameScorePictureTextAndSecretInThatOrder) {
    // md5sum of "Ada & Bob" "1234567" "3" "1.234*Million" and the secret, run outside the game.
    EXPECT_EQ(ScoreHash("Ada & Bob", "1234567", "3", "1.234*Million", kSecret), "d21f916a6fc333f557ec26c5f85c3814");
    // A second name, score and secret guard against a result that is right for one set of inputs
    // only.
    EXPECT_EQ(ScoreHash("Zoe", "950000", "0", "950.000", "2251643430105099096659382336432"), "118de4a4581b3fe4f6a21caa8e40f9e4");
    // The same texts in another order are another hash.
    EXPECT_NE(ScoreHash("1234567", "3", "Ada & Bob", "1.234*Million", kSecret), "d21f916a6fc333f557ec26c5f85c3814");
    // Only the secret differs from the first check, so this shows that it really enters the hash.
    EXPECT_NE(ScoreHash("Ada & Bob", "1234567", "3", "1.234*Million", "0000000000000000000000000000000"),
              "d21f916a6fc333f557ec26c5f85c3814");
}

TEST(ScorePost, QueryEscapesTheNameHashesItUnescapedAndNamesTheParametersInOrder) {
    // The fields are the player's id, the name, the score, the picture and the score text.
    const PostedScore post{"42", "Ada & Bob", 1234567, 3, "1.234*Million"};
    const std::string query = ScorePostQuery(post, kSecret);
    // The hash is the one ScoreHash gave above for the plain name "Ada & Bob", although the query
    // carries it as Ada%20%26%20Bob. A receiver therefore has to unescape the name before hashing.
    // The id is sent but is not part of the hash.
    EXPECT_EQ(query, "uniqueID=42&name=Ada%20%26%20Bob&score=1234567&imgnum=3&scorestring=1.234*Million"
                     "&hash=d21f916a6fc333f557ec26c5f85c3814");
    // The service checks against the same parameter list.
    size_t at = 0;
    // Here at stands at the start of a parameter, and each round checks the key there and then
    // jumps behind the next ampersand. The ampersand in the name cannot stop the search early,
    // because it is escaped as %26.
    for (std::string_view key : kScoreParams) {
        ASSERT_EQ(query.compare(at, key.size(), key), 0) << key;
        at = query.find('&', at);
        if (at != std::string::npos) ++at;
    }
    // The last parameter has no ampersand after it, so the search ends at npos exactly when the
    // query and the list run out together.
    EXPECT_EQ(at, std::string::npos) << "no parameter beyond the list";
}

TEST(ScoreText, DottedNumbersReadBackOnlyInCanonicalForm) {
    struct Good { const char* text; int64_t value; } good[] = {
        {"0", 0}, {"7", 7}, {"999", 999}, {"1.000", 1000}, {"12.345", 12345}, {"123.456.789", 123456789},
        {"9.223.372.036.854.775.807", INT64_MAX},
    };
    for (const auto& g : good) {
        EXPECT_EQ(ParseDottedNumber(g.text), g.value) << g.text;
        // The way back must give the same text. The cast to unsigned loses nothing, as no value in
        // the table is negative.
        EXPECT_EQ(DottedNumber(static_cast<uint64_t>(g.value)), g.text);
    }
    // Each number has one accepted spelling: groups of three after the first dot, no leading
    // zeros, no signs and no spaces. 9.223.372.036.854.775.808 is one above INT64_MAX and must be
    // refused, not wrapped.
    for (const char* bad : {"", ".", "1.", ".100", "1000", "1.00", "1.0000", "01.000", "00", "1,000", "1.000.00",
                            "-1", "+1", " 1", "1 ", "9.223.372.036.854.775.808", "99.999.999.999.999.999.999", "1..000"})
        EXPECT_FALSE(ParseDottedNumber(bad).has_value()) << bad;
}

TEST(Ranking, RowsRoundTripThroughTheText) {
    const std::vector<RankingRow> rows = {
        {"Ada Lovelace", 1234567, 3, "1.234*Million"},
        {"Zo\xc3\xab & <b>", 950000, 0, "950.000"},
        {"Bo", 0, 999, "0"},
        {"Me", 9999, 12, "9999"},
    };
    const std::string text = FormatRanking(rows);
    // The reputation is written with dots, 1234567 as 1.234.567, while the score text goes in as
    // it is. Every field ends with a semicolon, the last one too.
    EXPECT_EQ(text, "Ada Lovelace;1.234.567;3;1.234*Million;Zo\xc3\xab & <b>;950.000;0;950.000;Bo;0;999;0;Me;9.999;12;9999;");
    const Ranking back = ParseRanking(text);
    EXPECT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.rows, rows);
    // The text has four fields for a row and no separate mark, so marked() must come out the same
    // from the fields that were read back.
    EXPECT_TRUE(back.rows[3].marked());
    EXPECT_FALSE(back.rows[0].marked());

    // No rows give a text that reads back as an empty ranking, not as an incomplete entry.
    const Ranking empty = ParseRanking(FormatRanking({}));
    EXPECT_TRUE(empty.ok()) << empty.error;
    EXPECT_TRUE(empty.rows.empty());
}

TEST(Ranking, HostileNamesCannotShiftTheFields) {
    // Some literals are split after a hex escape because the escape takes in every hex digit that
    // follows: without the gap, \x7f and the "de" of "del" would be read as one number.
    struct Case { std::string name, shown; } cases[] = {
        {"Ada;1.000;0;9999", "Ada1.00009999"},
        {"Bob;", "Bob"},
        {"line\nbreak\r\tand\x7f" "del", "linebreakanddel"},
        {std::string("nul\0byte", 8), "nulbyte"},
        {"\xc2\x85next\xc2\x9c", "next"},          // C1 controls
        {"\xe2\x80\xae" "desrever", "desrever"},   // right-to-left override
        {"  spaced  ", "spaced"},
        {"\xff\xfe;", ""},                          // not UTF-8: nothing of it is written
    };
    for (const auto& c : cases) {
        // The second row is the witness. A single semicolon left in the first name would move all
        // the fields after it, so this row must come back unchanged. In the first case the three
        // semicolons go and the digits stay, giving Ada1.00009999 as a harmless name.
        const std::vector<RankingRow> rows = {{c.name, 5000, 2, "5.000"}, {"After", 4000, 1, "4.000"}};
        const Ranking back = ParseRanking(FormatRanking(rows));
        ASSERT_TRUE(back.ok()) << testing::PrintToString(c.name) << ": " << back.error;
        ASSERT_EQ(back.rows.size(), 2u) << testing::PrintToString(c.name);
        EXPECT_EQ(back.rows[0].name, c.shown) << testing::PrintToString(c.name);
        EXPECT_EQ(back.rows[0].score, 5000);
        EXPECT_EQ(back.rows[1], rows[1]) << "the next entry is intact";
    }
}

TEST(Ranking, MalformedTextKeepsTheRowsBeforeTheFaultAndSaysWhere) {
    // Rows completed before the fault are kept and the entry is counted from 1. In Ana;Smith;1.000
    // the surplus separator puts Smith where the reputation belongs, so that field is reported. A
    // doubled semicolon at the end starts a second entry with one empty field, whereas a single
    // one just closes the last field.
    struct Case { const char* what; std::string body; size_t rows; const char* error; } cases[] = {
        {"a trailing short entry", "Ana;1.000;0;1.000;x;x;", 1, "entry 2 is incomplete: 2 of 4 fields"},
        {"three fields and the separator", "Ana;1.000;0;", 0, "entry 1 is incomplete: 3 of 4 fields"},
        {"a name that carried a separator", "Ana;Smith;1.000;0;1.000;", 0, "entry 1: the reputation is not a dotted number"},
        {"an undotted reputation", "Ana;1.000;0;1.000;Bo;1000;1;1.000;", 1, "entry 2: the reputation is not a dotted number"},
        {"a picture that is not a number", "Ana;1.000;kafa;1.000;", 0, "entry 1: the picture is not a number from 0 to 999"},
        {"a picture out of range", "Ana;1.000;1000;1.000;", 0, "entry 1: the picture is not a number from 0 to 999"},
        {"a negative picture", "Ana;1.000;-1;1.000;", 0, "entry 1: the picture is not a number from 0 to 999"},
        {"an empty field after the last entry", "Ana;1.000;0;1.000;;", 1, "entry 2 is incomplete: 1 of 4 fields"},
    };
    for (const auto& c : cases) {
        const Ranking r = ParseRanking(c.body);
        EXPECT_EQ(r.rows.size(), c.rows) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        if (!r.rows.empty()) {
            // The parentheses around the row are needed because the macro would otherwise split
            // its argument at the commas inside the braces.
            EXPECT_EQ(r.rows[0], (RankingRow{"Ana", 1000, 0, "1.000"})) << c.what;
        }
    }
    // A last entry without its closing separator is still whole.
    const Ranking open = ParseRanking("Ana;1.000;0;1.000");
    EXPECT_TRUE(open.ok()) << open.error;
    EXPECT_EQ(open.rows, (std::vector<RankingRow>{{"Ana", 1000, 0, "1.000"}}));
}

TEST(Ranking, ThirtyEntriesReadInRankOrder) {
    std::vector<RankingRow> rows;
    // The scores fall from 999999 to 999970 and the pictures run through 0 to 11, so two swapped
    // rows or a shifted field would show in the comparison.
    for (int i = 1; i <= 30; ++i) rows.push_back({"Player" + std::to_string(i), 1000000 - i, i % 12, ScoreDisplayText(1000000 - i)});
    const Ranking back = ParseRanking(FormatRanking(rows));
    EXPECT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.rows, rows);
    EXPECT_EQ(SplitFields(FormatRanking(rows)).size(), 121u) << "4 x 30 fields and the empty text after the last ';'";
}

} // namespace
} // namespace ie::protocol
