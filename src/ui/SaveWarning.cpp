// The save warning band: built once per run, shown while the store's commits fail.
#include "ui/SaveWarning.h"

#include "platform/engine.h"
#include "base/Lang.h"
#include "base/local_texts.h"
#include "kit/ui_kit.h"

namespace {

// Text picks the row by position: row 0 is the full disk, row 1 any other cause. The columns run
// English, Russian, Turkish, Spanish, like the "Dilimiz" numbers 1 to 4.
constexpr TextRow kTexts[] = {
    {"The disk is full. Your progress is kept and will be saved as soon as some space is freed.",
     "Диск заполнен. Прогресс не потерян и сохранится, как только освободится место.",
     "Disk dolu. İlerlemen kaybolmadı; biraz yer açılır açılmaz kaydedilecek.",
     "El disco está lleno. Tu progreso se conserva y se guardará en cuanto se libere espacio."},
    {"The save cannot be written. Your progress is kept and will be saved as soon as the save file can be written "
     "again.",
     "Сохранение не удаётся записать. Прогресс не потерян и сохранится, как только файл снова можно будет записать.",
     "Kayıt dosyası yazılamıyor. İlerlemen kaybolmadı; dosya yeniden yazılabilir olunca kaydedilecek.",
     "No se puede escribir la partida guardada. Tu progreso se conserva y se guardará en cuanto el archivo pueda "
     "escribirse de nuevo."},
};

// The band is 720 - 2 * 16 = 688 wide and starts 8 units below the head-up display.
constexpr float kX = 16, kY = ui::kHudHeight + 8, kW = 720 - 2 * kX, kH = 132;

} // namespace

const std::string& SaveWarning::Text(ie::SaveFailure cause, int languageNumber) {
    return LocalText<kTexts>(cause == ie::SaveFailure::DiskFull ? 0 : 1, languageNumber);
}

// Looks the node up by name on the persistent root, so repeated calls add no second band. A node
// already marked destroyed counts as absent and is replaced at once.
void SaveWarning::Ensure() {
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    if (!engine) return;
    ie::Node* existing = engine->persistentRoot().FindChild(kNodeName);
    if (existing && !existing->destroyed()) return;
    ie::Node* node = engine->persistentRoot().CreateChild(kNodeName);
    node->SetRect(0, 0, 720, 1280);
    // Build has to run right here: Update uses band_ and label_ without a null check.
    node->AddBehaviour<SaveWarning>()->Build();
}

void SaveWarning::Build() {
    band_ = ui::Panel(*node(), "SaveWarningBand", kX, kY, kW, kH, ui::color::Bad);
    band_->As<ie::Image>()->outline = ui::color::Gold;
    band_->As<ie::Image>()->outlineWidth = 4;
    ui::Icon(*band_, "Icon", "floppy-disk", 18, (kH - 84) / 2, 84, 84);
    // The mark's top is 132 - 62 = 70, so it overlaps the lower right corner of the disk icon,
    // which spans 18 to 102 across and 24 to 108 down.
    ui::Icon(*band_, "Mark", "warning", 70, kH - 62, 44, 44);
    label_ = ui::Text(*band_, "Text", "", 124, 10, kW - 124 - 18, kH - 20, ui::text::Small, ui::color::TextOnDark,
                      ie::Align::Left);
    label_->bold = true;
    band_->SetActive(false);
}

void SaveWarning::Update(float) {
    ie::IPrefsStore* prefs = ie::services().prefs;
    const ie::SaveFailure cause = prefs ? prefs->LastCommitFailure() : ie::SaveFailure::None;
    // Until a language table is selected the text is English, number 1.
    const int language = Lang::currentLang ? Lang::currentLang->number() : 1;
    // The label is rewritten only when the cause or the language changes, so a switch of language
    // while the band is up changes its text too.
    if (cause != shown_ || language != language_) {
        shown_ = cause;
        language_ = language;
        band_->SetActive(cause != ie::SaveFailure::None);
        if (cause != ie::SaveFailure::None) label_->text = Text(cause, language);
    }
    // Whatever joined the layer later (the head-up display, a popup) is drawn below it.
    ie::Node* parent = node()->parent();
    // With 3 children the last has index 2, so 2 + 1 == 3 means nothing to do. The node moves only
    // while a failure lasts.
    if (cause != ie::SaveFailure::None && parent && node()->siblingIndex() + 1 != static_cast<int>(parent->childCount()))
        node()->SetAsLastSibling();
}
