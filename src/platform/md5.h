// MD5 digest as 32 lowercase hex characters. Reuses one fetched digest and context, so a
// call allocates nothing beyond the returned text.
#pragma once

#include <string>
#include <string_view>

namespace ie {

std::string Md5Hex(std::string_view text);
// Writes the 32 hex characters into out (no allocation at all).
void Md5Hex(std::string_view text, char out[32]);

} // namespace ie
