// Small four-language tables for texts that the Lang table does not hold. A screen keeps
// its rows as constexpr data; LocalText turns them into strings once and hands out
// references, so labels can hold them.
//
//   constexpr TextRow kTexts[] = {{"Jail", "Тюрьма", "Hapishane", "Cárcel"}, ...};
//   const std::string& title = LocalText<kTexts>(0, languageNumber);
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string>

using TextRow = std::array<const char*, 4>; ///< English, Russian, Turkish, Spanish

// Column of a language number as "Dilimiz" stores it (1 English ... 4 Spanish); English
// for anything else.
constexpr size_t LanguageColumn(int languageNumber) {
    return languageNumber >= 1 && languageNumber <= 4 ? static_cast<size_t>(languageNumber - 1) : 0;
}

template <const auto& Rows> const std::string& LocalText(size_t id, int languageNumber) {
    constexpr size_t kCount = std::size(Rows);
    static const auto table = [] {
        std::array<std::array<std::string, 4>, kCount> t;
        for (size_t i = 0; i < kCount; ++i)
            for (size_t k = 0; k < 4; ++k) t[i][k] = Rows[i][k];
        return t;
    }();
    static const std::string empty;
    return id < kCount ? table[id][LanguageColumn(languageNumber)] : empty;
}
