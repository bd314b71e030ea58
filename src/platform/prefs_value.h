// The values the platform store holds, and the form a checked value takes as one entry.
#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace ie {

// One stored value; the type is kept, so an int is not readable as a float or a string.
using PrefsValue = std::variant<int, float, std::string>;
// The same without owning the text, for writes that copy it once into the store.
using PrefsValueRef = std::variant<int, float, std::string_view>;

enum class PrefsType : int { Int = 0, Float = 1, String = 2 }; ///< also the numbers on disk

// A checked value and its two companion entries, key + "_encryption_check" (the digest, a
// text) and key + "_used_key" (the index of the secret key, an int), read in one lookup.
// The views point into the store and hold until its next write.
struct PrefsCheckedRead {
    const PrefsValue* value = nullptr; ///< null when absent
    std::string_view digest;           ///< empty when absent or not a text
    int keyIndex = 0;                  ///< 0 when absent or not an int, as a plain read gives
};

inline constexpr std::string_view kDigestSuffix = "_encryption_check";
inline constexpr std::string_view kKeyIndexSuffix = "_used_key";

} // namespace ie
