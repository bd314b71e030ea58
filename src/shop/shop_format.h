// The shop screens' short forms of large numbers: the dotted number cut to its first few
// characters with " M", " B" or " T" (and a tail such as " Cp") above a million.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ScaleCut {
    size_t millions = 5;  ///< characters kept above 1,000,000
    size_t billions = 4;  ///< above 1,000,000,000
    size_t trillions = 4; ///< above 1,000,000,000,000
};

// Nothing up to a million (each caller has its own plain form there).
std::optional<std::string> ScaledDotted(int64_t value, ScaleCut cut, std::string_view tail = "");
