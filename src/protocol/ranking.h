// The ranking text: four fields per entry, each followed by ";", entries in rank order:
//   name ; reputation, dotted ; picture number ; score text ;
// The score text "9999" marks the entry to highlight.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ie::protocol {

inline constexpr std::string_view kMarkedScoreText = "9999";
inline constexpr int kMaxImgnum = 999;

struct RankingRow {
    std::string name;
    int64_t score = 0;     ///< the reputation; written dotted
    int imgnum = 0;        ///< picture number, 0 to kMaxImgnum
    std::string scoreText; ///< as the player posted it: "1.234*Million"

    bool marked() const { return scoreText == kMarkedScoreText; }
    bool operator==(const RankingRow&) const = default;
};

// The text of the rows. The text fields are cleaned as names are (a ";" or a control
// character could not be read back), a negative score is written as 0.
std::string FormatRanking(const std::vector<RankingRow>& rows);

// The body split at ";" as a text split does: "a;b;" gives "a", "b", "".
std::vector<std::string> SplitFields(std::string_view body);

struct Ranking {
    std::vector<RankingRow> rows; ///< the well-formed entries before the first fault
    std::string error;            ///< what is wrong with the text ("" when nothing is)

    bool ok() const { return error.empty(); }
};

// Reads complete entries in order. A reputation that is not a dotted number or a picture
// that is not a number from 0 to kMaxImgnum stops the reading there (the fields after it
// cannot be trusted to line up), as does a trailing entry of fewer than four fields; the
// rows before it are kept and error says which entry failed and why.
Ranking ParseRankingFields(const std::vector<std::string>& fields);
Ranking ParseRanking(std::string_view body);

} // namespace ie::protocol
