/*
 * Keeps the hire screen's words in a table, one row per Text value and one column per language,
 * which LocalText looks up. The rows stand in the order of the Text enum, so a new word needs the
 * same position in both.
 */
#include "freelancers/freelancer_texts.h"

#include "base/local_texts.h"

namespace freelancers {

namespace {
constexpr TextRow kTexts[] = {
    {"Hire", "Нанять", "İşe al", "Contratar"},
    {" sec", " сек", " sn", " s"},
    {"Opens by itself in", "Откроется сама через", "Kendiliğinden açılır:", "Se abre sola en"},
    {"Open now", "Открыть сейчас", "Şimdi aç", "Abrir ya"},
    {"Hire the one above first", "Сначала наймите того, кто выше", "Önce üstekini işe al",
     "Contrata primero al de arriba"},
    {"Hired", "Нанят", "İşe alındı", "Contratado"},
    {"per cycle", "за цикл", "tur başına", "por ciclo"},
    {"New team", "Новая команда", "Yeni ekip", "Nuevo equipo"},
};
} // namespace

const std::string& Say(Text id, int language) { return LocalText<kTexts>(id, language); }
const std::string& Say(Text id) { return LocalText<kTexts>(id); }

} // namespace freelancers
