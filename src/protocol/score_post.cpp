// The score post's query and hash.
#include "protocol/score_post.h"

namespace ie::protocol {

std::string UrlEscape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case: every byte grows to three characters.
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // As a signed char, a byte from 0x80 up would be negative and c >> 4 would index before
        // kHex. Unsigned, the bytes C3 A9 become "%C3%A9".
        const unsigned char c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                                c == '_' || c == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

void ScoreHash(std::string_view name, std::string_view score, std::string_view imgnum, std::string_view scoreText,
               std::string_view secret, char out[kMd5HexLength]) {
    // Hashed piece by piece: the secret is never copied into a buffer of its own.
    Md5HexOfParts({name, score, imgnum, scoreText, secret}, out);
}

std::string ScoreHash(std::string_view name, std::string_view score, std::string_view imgnum, std::string_view scoreText,
                      std::string_view secret) {
    // The other overload writes exactly kMd5HexLength characters through the pointer and no
    // terminator, so the string must have its full size before the call.
    std::string hex(kMd5HexLength, '0');
    ScoreHash(name, score, imgnum, scoreText, secret, hex.data());
    return hex;
}

// The number texts are made once and used for both the query and the hash, so the two cannot
// differ. The hash takes the name before escaping; whoever recomputes it must unescape the name
// first, or any name with an escaped byte will not match.
std::string ScorePostQuery(const PostedScore& post, std::string_view secret) {
    const std::string number = std::to_string(post.score);
    const std::string img = std::to_string(post.imgnum);
    return "uniqueID=" + post.uniqueID + "&name=" + UrlEscape(post.name) + "&score=" + number + "&imgnum=" + img +
           "&scorestring=" + post.scoreText + "&hash=" + ScoreHash(post.name, number, img, post.scoreText, secret);
}

} // namespace ie::protocol
