/*
 * Joins translated fragments with numbers to make the welcome-back card's lines. Whole captions
 * come from kTexts by Text id, and pieces of sentences from kParts by position.
 */
#include "invest/offline_texts.h"

#include "base/local_texts.h"

namespace offline {

namespace {
// Rows follow the order of the Text enum, so a new caption must be inserted at the same place in
// both.
constexpr TextRow kTexts[] = {
    {"Welcome back!", "С возвращением!", "Tekrar hoş geldin!", "¡Bienvenido de nuevo!"},
    {"Counted up to 6 hours", "Засчитано не больше 6 часов", "En fazla 6 saat sayıldı", "Se cuentan hasta 6 horas"},
    {"City investments", "Городские инвестиции", "Şehir yatırımları", "Inversiones urbanas"},
    {"Apps", "Приложения", "Uygulamalar", "Apps"},
    {"Freelancers", "Фрилансеры", "Serbest çalışanlar", "Freelancers"},
    {"Total", "Итого", "Toplam", "Total"},
    {"Collect", "Забрать", "Topla", "Cobrar"},
};
// Addressed by bare index below, so reordering rows changes the sentences; the spaces inside the
// strings separate words and numbers.
constexpr TextRow kParts[] = {
    {"You were away ", "Вас не было ", "Uzakta kaldığın süre: ", "Estuviste fuera "},
    {" h ", " ч ", " sa ", " h "},
    {" min", " мин", " dk", " min"},
    {" days", " дн.", " gün", " días"},
    {" × 10 min", " × 10 мин", " × 10 dk", " × 10 min"},
    {"The calendar moved on ", "Календарь ушёл вперёд на ", "Takvim ilerledi: ", "El calendario avanzó "},
};
const std::string& Part(size_t i) { return LocalText<kParts>(i); }
std::string TwoDigits(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }
} // namespace

const std::string& Say(Text id) { return LocalText<kTexts>(id); }

// 11100 seconds are 185 minutes, giving 3 h 05 min; 45 seconds or a negative pause gives 0 min.
// Minutes are padded only after an hour count.
std::string AwayLine(int64_t seconds) {
    const int64_t minutes = seconds > 0 ? seconds / 60 : 0;
    const int64_t hours = minutes / 60;
    const std::string time = hours > 0 ? std::to_string(hours) + Part(1) + TwoDigits(minutes % 60) + Part(2)
                                       : std::to_string(minutes) + Part(2);
    return Part(0) + time;
}

std::string DaysCount(int days) { return std::to_string(days) + Part(3); }
std::string CyclesCount(int cycles) { return std::to_string(cycles) + Part(4); }
std::string DaysPassedLine(int days) { return Part(5) + DaysCount(days); }

} // namespace offline
