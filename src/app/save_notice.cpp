// The damaged-save notice in four languages; the log keeps the store's English message.
#include "app/save_notice.h"

#include "base/local_texts.h"
#include "platform/sqlite_store.h"

namespace ie::app {
namespace {

// Builds the message a player reads after a damaged save was found, or an empty string when
// nothing was recovered. SaveNoticeText joins two rows of kTexts with the kept file's name, so row
// order matters: 0 says a backup was used, 1 says a new game starts, 2 introduces the name.
constexpr TextRow kTexts[] = {
    {"Your save file was damaged. The game continues from the last backup.",
     "Файл сохранения был повреждён. Игра продолжается с последней резервной копии.",
     "Kayıt dosyan bozulmuştu. Oyun son yedekten devam ediyor.",
     "Tu partida guardada estaba dañada. El juego continúa desde la última copia de seguridad."},
    {"Your save file was damaged and no usable backup was found, so a new game starts.",
     "Файл сохранения был повреждён, а пригодной резервной копии нет, поэтому начинается новая игра.",
     "Kayıt dosyan bozulmuştu ve kullanılabilir bir yedek bulunamadı; yeni bir oyun başlıyor.",
     "Tu partida guardada estaba dañada y no había ninguna copia de seguridad válida, así que empieza una partida "
     "nueva."},
    {"The damaged file was kept as", "Повреждённый файл сохранён как", "Bozuk dosya şu adla saklandı:",
     "El archivo dañado se guardó como"},
};

} // namespace

std::string SaveNoticeText(const OpenReport& report, int languageNumber) {
    if (!report.recovered) return "";
    // With fromBackup false this joins row 1, row 2, movedTo and a full stop; in English it ends
    // "a new game starts. The damaged file was kept as NAME."
    return LocalText<kTexts>(report.fromBackup ? 0 : 1, languageNumber) + " " + LocalText<kTexts>(2, languageNumber) +
           " " + report.movedTo + ".";
}

} // namespace ie::app
