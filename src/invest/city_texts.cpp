/*
 * Holds the investment screen's words and builds its short sentences from them, with LocalText
 * choosing the language's column.
 */
#include "invest/city_texts.h"

#include "base/local_texts.h"

namespace city {

namespace {
// The rows follow the order of enum Text, which indexes them; a new word goes at the same place in
// both.
constexpr TextRow kTexts[] = {
    {"Build", "Построить", "İnşa et", "Construir"},
    {"Your city", "Ваш город", "Şehrin", "Tu ciudad"},
    {"a day", "в день", "günde", "al día"},
};
// Picked by number below, so the order is fixed. The pieces are joined without separators, so
// their leading and trailing spaces are part of the text.
constexpr TextRow kParts[] = {
    {" Level Required", " уровень нужен", " Seviye Gerekli", " Nivel requerido"},
    {"Build a ", "Постройте: ", "İnşa et: ", "Construye: "},
    {" ,New Investment", " — новая инвестиция", " — Yeni Yatırım", " — Nueva inversión"},
    {"1 Day", "1 день", "1 Gün", "1 día"},
};
} // namespace

std::string LevelRequiredText(int level) { return "+" + std::to_string(level) + LocalText<kParts>(0); }
std::string BuildText(const std::string& what) {
    return LocalText<kParts>(1) + what + LocalText<kParts>(2);
}
const std::string& OneDayText() { return LocalText<kParts>(3); }
const std::string& Say(Text id) { return LocalText<kTexts>(id); }

} // namespace city
