// Small four-language tables for texts that the Lang table does not hold. A screen keeps
// its rows as constexpr data; LocalText turns them into strings once and hands out
// references, so labels can hold them. A row is picked by its index or by an enum id.
//
//   constexpr TextRow kTexts[] = {{"Jail", "Тюрьма", "Hapishane", "Cárcel"}, ...};
//   const std::string& title = LocalText<kTexts>(JailText::Title, languageNumber);
//   const std::string& now = LocalText<kTexts>(JailText::Title);   // the player's language
//   kit::BindText(label, LocalTextFn<kTexts>(JailText::Title));    // follows a language change
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>

#include "base/Lang.h"

using TextRow = std::array<const char*, 4>; ///< English, Russian, Turkish, Spanish

// Column of a language number as "Dilimiz" stores it (1 English ... 4 Spanish); English
// for anything else.
constexpr size_t LanguageColumn(int languageNumber) {
    return languageNumber >= 1 && languageNumber <= 4 ? static_cast<size_t>(languageNumber - 1) : 0;
}

// A four-language text that comes from a content file (base/content_words.h reads one).
using LocalWords = std::array<std::string, 4>; ///< English, Russian, Turkish, Spanish

inline const std::string& InLanguage(const LocalWords& words, int languageNumber) {
    return words[LanguageColumn(languageNumber)];
}
inline const std::string& InLanguage(const LocalWords& words) { return InLanguage(words, Lang::Get().number()); }

// The rows as strings, made once per table.
template <const auto& Rows> const auto& LocalTable() {
    static const auto table = [] {
        std::array<std::array<std::string, 4>, std::size(Rows)> t;
        for (size_t i = 0; i < t.size(); ++i)
            for (size_t k = 0; k < 4; ++k) t[i][k] = Rows[i][k];
        return t;
    }();
    return table;
}

// An id past the table gives an empty text.
template <const auto& Rows, class Id> const std::string& LocalText(Id id, int languageNumber) {
    static const std::string empty;
    const auto& table = LocalTable<Rows>();
    const size_t row = static_cast<size_t>(id);
    return row < table.size() ? table[row][LanguageColumn(languageNumber)] : empty;
}

template <const auto& Rows, class Id> const std::string& LocalText(Id id) {
    return LocalText<Rows>(id, Lang::Get().number());
}

template <const auto& Rows, class Id> std::function<std::string()> LocalTextFn(Id id) {
    return [id] { return LocalText<Rows>(id); };
}
