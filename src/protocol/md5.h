// MD5 digests as 32 lowercase hex characters, for the checked store and the score post.
// One fetched digest for the process and one context per thread: nothing is allocated
// except by the overload that returns a string.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ie {

inline constexpr size_t kMd5HexLength = 32;

// Writes the 32 hex characters of MD5(text) into out (no terminating zero).
void Md5Hex(std::string_view text, char out[kMd5HexLength]);
std::string Md5Hex(std::string_view text);

// MD5 of the parts as if concatenated in order, without building the concatenation.
void Md5HexOfParts(std::initializer_list<std::string_view> parts, char out[kMd5HexLength]);

} // namespace ie
