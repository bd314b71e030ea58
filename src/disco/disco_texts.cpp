/*
 * Holds the club's words as one table and hands them out by id, either as the text itself or as a
 * function a label can call again.
 */
#include "disco/disco_texts.h"

#include <array>

#include "base/local_texts.h"

namespace {

// Rows stand in DiscoText order, columns as English, Russian, Turkish, Spanish.
constexpr std::array<TextRow, static_cast<size_t>(DiscoText::Count)> kTexts{{
    {"Night Club", "Ночной клуб", "Gece Kulübü", "Discoteca"},
    {"DANCE!", "ТАНЦУЙ!", "DANS ET!", "¡BAILA!"},
    {"Fans", "Фанаты", "Hayranlar", "Fans"},
    {"Money", "Деньги", "Para", "Dinero"},
    {"Next", "Далее", "İleri", "Siguiente"},
    {"Let's dance!", "Танцуем!", "Hadi dans!", "¡A bailar!"},
    {"+1 BTC", "+1 BTC", "+1 BTC", "+1 BTC"},
    {"+3 coupons", "+3 купона", "+3 kupon", "+3 cupones"},
    {"+7 reputation", "+7 репутации", "+7 itibar", "+7 reputación"},
}};

} // namespace

const std::string& DiscoWords(DiscoText id) { return LocalText<kTexts>(id); }

std::function<std::string()> DiscoWordsFn(DiscoText id) { return LocalTextFn<kTexts>(id); }
