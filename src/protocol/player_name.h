// Player names as the ranking carries them: UTF-8, cleaned of the field separator and of
// characters that could break or disguise a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ie::protocol {

bool IsValidUtf8(std::string_view text);
size_t CountCodePoints(std::string_view validUtf8);
// The first n code points of valid UTF-8.
std::string FirstCodePoints(std::string_view validUtf8, size_t n);

// A name as it may be shown: ";" (the ranking's field separator), control characters
// (C0, DEL, C1) and bidirectional overrides removed, surrounding blanks trimmed.
// Input must be valid UTF-8.
std::string CleanName(std::string_view validUtf8);

} // namespace ie::protocol
