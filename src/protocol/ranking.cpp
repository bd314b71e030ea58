// Writing and reading the ranking text.
#include "protocol/ranking.h"

#include <charconv>

#include "protocol/player_name.h"
#include "protocol/score_text.h"

namespace ie::protocol {
namespace {

// Both the stride between entries and the divisor that turns a field index into an entry number.
constexpr size_t kFieldsPerRow = 4;

// Canonical decimal 0 to kMaxImgnum.
bool ParseImgnum(const std::string& text, int* out) {
    if (text.empty() || text.size() > 3 || (text.size() > 1 && text[0] == '0')) return false;
    // from_chars accepts a minus sign, so "-5" gets this far and falls to the range test; the end
    // test refuses trailing characters, as in "12x". out may be written even when the result is
    // false.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *out);
    return ec == std::errc() && end == text.data() + text.size() && *out >= 0 && *out <= kMaxImgnum;
}

// CleanName needs valid UTF-8, so an invalid text becomes an empty field; its ";" is still written
// and the fields of the row stay aligned.
std::string Cleaned(const std::string& text) { return IsValidUtf8(text) ? CleanName(text) : std::string(); }

} // namespace

std::string FormatRanking(const std::vector<RankingRow>& rows) {
    std::string out;
    for (const RankingRow& row : rows) {
        out += Cleaned(row.name);
        out += ';';
        out += DottedNumber(static_cast<uint64_t>(row.score < 0 ? 0 : row.score));
        out += ';';
        out += std::to_string(row.imgnum);
        out += ';';
        out += Cleaned(row.scoreText);
        out += ';';
    }
    return out;
}

std::vector<std::string> SplitFields(std::string_view body) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        // There is always one more field than there are separators, so an empty body yields a
        // single empty field.
        const size_t at = body.find(';', start);
        if (at == std::string_view::npos) {
            fields.emplace_back(body.substr(start));
            return fields;
        }
        fields.emplace_back(body.substr(start, at - start));
        start = at + 1;
    }
}

Ranking ParseRankingFields(const std::vector<std::string>& fields) {
    Ranking ranking;
    // The text after the last ";" is empty in a well-formed body.
    size_t count = fields.size();
    // Drops one empty field at most, so an empty score text survives: "a;1;2;;" splits into five
    // fields and keeps four. An empty body leaves count at 0 and gives no rows and no error.
    if (count > 0 && fields[count - 1].empty()) --count;
    for (size_t at = 0; at < count; at += kFieldsPerRow) {
        // Entries are numbered from 1 for the message: at = 4 is "entry 2".
        const std::string entry = "entry " + std::to_string(at / kFieldsPerRow + 1);
        if (count - at < kFieldsPerRow) {
            ranking.error = entry + " is incomplete: " + std::to_string(count - at) + " of 4 fields";
            break;
        }
        RankingRow row;
        row.name = fields[at];
        const auto score = ParseDottedNumber(fields[at + 1]);
        if (!score) {
            ranking.error = entry + ": the reputation is not a dotted number";
            break;
        }
        row.score = *score;
        if (!ParseImgnum(fields[at + 2], &row.imgnum)) {
            ranking.error = entry + ": the picture is not a number from 0 to " + std::to_string(kMaxImgnum);
            break;
        }
        row.scoreText = fields[at + 3];
        // Reached only after every check has passed, so a partly read row is never kept.
        ranking.rows.push_back(std::move(row));
    }
    return ranking;
}

Ranking ParseRanking(std::string_view body) { return ParseRankingFields(SplitFields(body)); }

} // namespace ie::protocol
