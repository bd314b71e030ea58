// The score post: its address, its parameters and the request hash that binds them to the
// secret shared by the game and the service.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/md5.h"

namespace ie::protocol {

inline constexpr std::string_view kAddScorePath = "/gamedata/addscore.php";
inline constexpr std::string_view kRankingPath = "/gamedata/display.php";

// The post's parameters, in the order the game sends them.
inline constexpr std::string_view kScoreParams[] = {"uniqueID", "name", "score", "imgnum", "scorestring", "hash"};
inline constexpr size_t kScoreParamCount = sizeof kScoreParams / sizeof kScoreParams[0];

struct PostedScore {
    std::string uniqueID;  ///< decimal player number
    std::string name;      ///< unescaped
    int64_t score = 0;     ///< the reputation
    int imgnum = 0;        ///< the picture number
    std::string scoreText; ///< ScoreDisplayText(score) as the game computed it
};

// RFC 3986: letters, digits and - . _ ~ stay; every other byte becomes %XX.
std::string UrlEscape(std::string_view text);

// MD5 of name + score + imgnum + scoreText + secret, concatenated without separators: the
// texts exactly as sent, the name unescaped.
void ScoreHash(std::string_view name, std::string_view score, std::string_view imgnum, std::string_view scoreText,
               std::string_view secret, char out[kMd5HexLength]);
std::string ScoreHash(std::string_view name, std::string_view score, std::string_view imgnum, std::string_view scoreText,
                      std::string_view secret);

// "uniqueID=ID&name=NAME&score=N&imgnum=I&scorestring=TEXT&hash=HASH": the name escaped,
// the score text sent as it is.
std::string ScorePostQuery(const PostedScore& post, std::string_view secret);

} // namespace ie::protocol
