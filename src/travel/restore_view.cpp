// The settings' restore points: the list, the confirmation with what a point holds, and
// going back to it.
#include <array>
#include <string>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "base/save_wipe.h"
#include "base/game_reset.h"
#include "core/ExtensionMethod.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "platform/routine.h"
#include "travel/restore_points.h"
#include "travel/travel.h"
#include "travel/travel_content.h"
#include "ui/backgrounds.h"

namespace {

enum class RestoreText { Title, Trip, Restart, Empty, Question, Country, Level, Money, Saved, Restore, Cancel, Unreadable, Count };
// One row for each RestoreText, in the same order, since Say uses the enum value as the row
// number. The assert checks the count alone, so a new text must go to the same place in both.
constexpr TextRow kTexts[] = {
    {"Restore points", "Точки восстановления", "Geri yükleme noktaları", "Puntos de restauración"},
    {"Before the trip to", "Перед поездкой:", "Şu yolculuktan önce:", "Antes del viaje a"},
    {"Before starting over", "Перед новой игрой", "Baştan başlamadan önce", "Antes de empezar de nuevo"},
    {"None yet. One is kept before every balloon trip and every reset.",
     "Пока нет. Точка сохраняется перед каждой поездкой на шаре и каждым сбросом.",
     "Henüz yok. Her balon yolculuğundan ve her sıfırlamadan önce bir tane saklanır.",
     "Aún no hay. Se guarda uno antes de cada viaje en globo y de cada reinicio."},
    {"Go back to this game?", "Вернуться к этой игре?", "Bu oyuna geri dönülsün mü?", "¿Volver a esta partida?"},
    {"Country", "Страна", "Ülke", "País"},
    {"Level", "Уровень", "Seviye", "Nivel"},
    {"Money", "Деньги", "Para", "Dinero"},
    {"Saved", "Сохранено", "Kaydedildi", "Guardado"},
    {"Restore", "Восстановить", "Geri yükle", "Restaurar"},
    {"Cancel", "Отмена", "Vazgeç", "Cancelar"},
    {"This restore point cannot be read. Your game stays as it is.",
     "Эту точку восстановления не удаётся прочитать. Ваша игра остаётся как есть.",
     "Bu geri yükleme noktası okunamıyor. Oyunun olduğu gibi kalıyor.",
     "Este punto de restauración no se puede leer. Tu partida se queda como está."},
};
static_assert(std::size(kTexts) == static_cast<size_t>(RestoreText::Count), "one row per restore text");

const std::string& Say(RestoreText id) { return LocalText<kTexts>(static_cast<size_t>(id), Lang::Get().number()); }

// A restart has no destination, so its name is a fixed text; a trip's name ends with the country
// it went on to, not the one being left.
std::string PointName(const RestorePoint& p) {
    if (p.kind == RestorePointKind::Restart) return Say(RestoreText::Restart);
    return Say(RestoreText::Trip) + " " + ui::CountryName(p.toCountry, Lang::Get().number());
}

constexpr size_t kRows = 5; // the most content/travel.json may keep
// The list's card: the header, then the rows (or the note that there are none yet), then a
// margin; its height follows what it shows.
constexpr float kListW = 640, kListTop = 120, kRowH = 100, kRowGap = 14, kEmptyH = 160, kListBottom = 30;

// The gap after the last row is taken off again. No rows give 120 + 160 + 30 = 310, two give 120 +
// 214 + 30 = 364, and five give 120 + 556 + 30 = 706.
float ListHeight(size_t rowsShown) {
    const float body = rowsShown == 0 ? kEmptyH : static_cast<float>(rowsShown) * (kRowH + kRowGap) - kRowGap;
    return kListTop + body + kListBottom;
}

} // namespace

// The confirmation: what the point holds, or why it cannot be used.
class RestoreConfirm : public ie::Behaviour {
public:
    ie::Label* title = nullptr;
    ie::Label* facts = nullptr;
    ie::Button* restore = nullptr;
    // A copy of the picked point, so the confirmation does not depend on the list's vector, which
    // is replaced each time the list opens.
    RestorePoint point;
    // True from the accepted tap until the copy is refused; on success it stays true, because the
    // scene is left.
    bool restoring = false;

    // Also called with the member point itself when a restore fails, to show the same panel again
    // in its unreadable form. It opens the panel even for a broken copy, so that the player sees
    // the reason.
    void Show(const RestorePoint& p) {
        point = p;
        node()->SetActive(true);
        RestorePointFacts f;
        const bool readable = ReadRestorePoint(p, &f);
        // For an unreadable copy the title names the point in place of the question, as the body
        // then holds the error. The restore button is hidden further down, which leaves Cancel as
        // the way out.
        title->text = readable ? Say(RestoreText::Question) : PointName(p);
        facts->text = readable ? Say(RestoreText::Country) + ": " + ui::CountryName(f.country, Lang::Get().number()) + "\n" +
                                     Say(RestoreText::Level) + ": " + std::to_string(f.level) + "\n" +
                                     Say(RestoreText::Money) + ": $" +
                                     ExtensionMethod::formatStringWithDot(static_cast<int64_t>(f.money)) + "\n" +
                                     Say(RestoreText::Saved) + ": " + RestorePointDate(p)
                               : Say(RestoreText::Unreadable);
        facts->color = readable ? ui::color::Text : ui::color::Bad;
        restore->node->SetActive(readable);
    }
    void Cancel() {
        // While PutBack waits, the panel must stay: closing it would suggest that the restore was
        // stopped, though it still goes on.
        if (restoring) return;
        SoundManager::Click();
        node()->SetActive(false);
    }
    void Restore() {
        if (restoring) return;
        SoundManager::Click();
        // Checked once more as it goes back: a copy that broke meanwhile is refused too.
        RestorePointFacts f;
        if (!ReadRestorePoint(point, &f)) {
            Show(point);
            return;
        }
        // Set before the routine starts, so that neither a second tap nor Cancel can come in
        // between.
        restoring = true;
        // Removed ahead of the copy going in, so that a late write from one of them does not land
        // on top of the restored save.
        save_wipe::RemoveKeptObjects();
        StartRoutine(PutBack());
    }

private:
    ie::Routine PutBack() {
        co_await ie::Wait(0.1f); // the kept objects are gone, with whatever they wrote
        // The copy can still be refused here, after the check in Restore. The flag is then cleared
        // so the buttons work again, and the current save remains in use.
        if (!PutBackRestorePoint(point)) {
            restoring = false;
            Show(point);
            co_return;
        }
        // Comes after the copy was accepted, so a refusal leaves the state of the running game
        // alone; and before the scene change, so that "Loading" does not start with values from
        // the game just replaced.
        ResetAllGameState();
        ie::Engine::Current().LoadScene("Loading");
    }
};

// The list of points. Row i stands for points[i], and a tap hands that point to the confirmation,
// which does the restoring.
class RestorePointsUi : public ie::Behaviour {
public:
    std::array<ie::Button*, kRows> rows{};
    std::array<ie::Label*, kRows> names{}, dates{};
    ie::Node* card = nullptr;
    ie::Node* empty = nullptr;
    RestoreConfirm* confirm = nullptr;
    std::vector<RestorePoint> points;

    // Reads the folder anew at each opening, so points made or dropped since then show correctly,
    // and fills the names in the current language.
    void OnEnable() override {
        points = ListRestorePoints();
        size_t shown = 0;
        for (size_t i = 0; i < kRows; ++i) {
            // Three limits at once: the rows built, the points found and the number the content
            // keeps. If that number falls from 5 to 3 while five files lie on disk, three rows
            // show until the next KeepRestorePoint removes the rest.
            const bool used = i < points.size() && i < static_cast<size_t>(travel::Content().restorePoints);
            rows[i]->node->SetActive(used);
            if (!used) continue;
            ++shown;
            names[i]->text = PointName(points[i]);
            dates[i]->text = RestorePointDate(points[i]);
        }
        empty->SetActive(shown == 0);
        // The height depends on the rows in use, so the card is centred again each time.
        const float h = ListHeight(shown);
        card->SetRect((ie::kCanvasWidth - kListW) / 2, (ie::kCanvasHeight - h) / 2, kListW, h);
        BackgroundAktif::Aktif = true;
    }
    void Pick(size_t i) {
        if (i >= points.size()) return;
        SoundManager::Click();
        confirm->Show(points[i]);
    }
    void Close() {
        SoundManager::Click();
        node()->SetActive(false);
        BackgroundAktif::Aktif = false;
    }
};

namespace travel {

void BuildRestorePanel(ie::Node& scene) {
    constexpr float kW = kListW;
    // Built at the full height for five rows; OnEnable shrinks it to what is shown.
    ie::Node* card = ui::Modal(scene, "RestorePoints", kW, ListHeight(kRows));
    ie::Node* layer = card->parent();
    auto* list = layer->AddBehaviour<RestorePointsUi>();
    list->card = card;
    ie::Label* title = ui::PanelHeader(*card, "counterclockwise-arrows-button", kW, "Close", [list] { list->Close(); });
    kit::BindText(title, [] { return Say(RestoreText::Title); });
    // Uses the same top, row height and gap as ListHeight, so the two agree. Unused rows are the
    // last ones, which means hiding them leaves no hole in the middle.
    ui::Stack stack(ui::Inset(ui::Local(*card), 30, kListTop), kRowGap);
    for (size_t i = 0; i < kRows; ++i) {
        const ui::Rect r = stack.Next(kRowH);
        // The index is captured by value, because the tap comes long after this loop has ended.
        ie::Button* row = ui::TextButton(*card, "Point" + std::to_string(i), "", r, [list, i] { list->Pick(i); },
                                         ui::color::PanelAlt);
        row->outline = ui::color::Outline;
        row->outlineWidth = 2;
        ui::Icon(*row->node, "Icon", "balloon", 14, 14, 72, 72);
        // The button's own label serves as the point's name. It is moved to x = 100, clear of the
        // icon that ends at 14 + 72 = 86, and into the upper part of the row to leave room for the
        // date.
        ie::Label* name = ui::ButtonLabel(*row->node);
        name->node->SetRect(100, 8, r.w - 120, 48);
        name->color = ui::color::Text;
        name->align = ie::Align::Left;
        name->bold = true;
        name->wrap = false;
        list->rows[i] = row;
        list->names[i] = name;
        list->dates[i] = ui::Text(*row->node, "Date", "", 100, 54, r.w - 120, 36, ui::text::Small, ui::color::TextMuted,
                                  ie::Align::Left);
    }
    ie::Label* empty = ui::Text(*card, "Empty", "", 40, kListTop, kW - 80, kEmptyH, ui::text::Body, ui::color::TextMuted);
    kit::BindText(empty, [] { return Say(RestoreText::Empty); });
    list->empty = empty->node;

    constexpr float kCW = 580, kCH = 520;
    // Built inside the list's layer, so it lies with the list and disappears when that layer is
    // switched off.
    ie::Node* confirmCard = ui::Modal(*layer, "RestoreConfirm", kCW, kCH);
    ie::Node* confirmLayer = confirmCard->parent();
    auto* confirm = confirmLayer->AddBehaviour<RestoreConfirm>();
    list->confirm = confirm;
    ui::Icon(*confirmCard, "Icon", "counterclockwise-arrows-button", (kCW - 100) / 2, 24, 100, 100);
    confirm->title = ui::Text(*confirmCard, "Title", "", 30, 132, kCW - 60, 60, ui::text::Heading);
    confirm->title->bold = true;
    confirm->facts = ui::Text(*confirmCard, "Facts", "", 50, 200, kCW - 100, 190, ui::text::Body, ui::color::Text,
                              ie::Align::Left);
    confirm->restore = ui::TextButton(*confirmCard, "RestoreButton", "", 30, kCH - 106, 250, 80,
                                      [confirm] { confirm->Restore(); }, ui::color::Good);
    // Fixed texts are bound once here; title and facts start empty because Show fills them for
    // each point.
    kit::BindText(ui::ButtonLabel(*confirm->restore->node), [] { return Say(RestoreText::Restore); });
    ie::Button* cancel = ui::TextButton(*confirmCard, "CancelButton", "", kCW - 280, kCH - 106, 250, 80,
                                        [confirm] { confirm->Cancel(); });
    kit::BindText(ui::ButtonLabel(*cancel->node), [] { return Say(RestoreText::Cancel); });
    // The same tag as on the restart's "No" button: Escape leads to Cancel, not to the restore.
    cancel->node->tag = "close";
    // Switched off on its own as well as through the list's layer; otherwise opening the list
    // would bring up an empty confirmation with it.
    confirmLayer->SetActive(false);
    layer->SetActive(false);
}

} // namespace travel
