/*
 * Builds the kept clock node, the day clock widget and the day-speed panel, and keeps the panel in
 * step with the game. The widget's button looks up the GunUpgrade controller by node name and
 * calls its OpenNow; the buy button calls DayUpgrade on the same controller. DaySpeedView compares
 * the static level and BTC balance with those it last showed, redraws the panel when either
 * differs, and refreshes the widget's speed label after a level change. The parts meet through
 * node names, so a name changed in a builder must change in the lookups too.
 */
#include "core/clock_view.h"

#include <string>

#include "base/Lang.h"
#include "core/ExpandTimeSave.h"
#include "core/Experience.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunXText.h"
#include "core/GunveSaat.h"
#include "core/TimeSave.h"
#include "core/info_view.h"
#include "core/saatigoster.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

namespace {

// The panel's own texts.
struct DaySpeedTexts {
    // The four language tables fill these fields by position, so a new field needs its text at the
    // same place in each table.
    const char* title;
    const char* subtitle;
    const char* dayLength;
    const char* seconds; ///< unit after a number of seconds
    const char* upgrade;
    const char* maxed;
};

// The tables are function statics, so the reference and its texts stay valid after the call.
const DaySpeedTexts& TextsFor(Language language) {
    static const DaySpeedTexts kEnglish{"Time Speed", "Shorter days bring your daily earnings sooner.",
                                        "Day length", "s", "Speed up", "Top speed reached"};
    static const DaySpeedTexts kRussian{"Скорость времени", "Чем короче день, тем скорее приходит дневной доход.",
                                        "Длина дня", "с", "Ускорить", "Максимальная скорость"};
    static const DaySpeedTexts kTurkish{"Zaman Hızı", "Günler kısaldıkça günlük kazancın daha çabuk gelir.",
                                        "Gün uzunluğu", "sn", "Hızlandır", "En yüksek hızdasın"};
    static const DaySpeedTexts kSpanish{"Velocidad del tiempo", "Con días más cortos, tus ganancias diarias llegan antes.",
                                        "Duración del día", "s", "Acelerar", "Velocidad máxima alcanzada"};
    // There is no default case, which lets the compiler warn about a language without one;
    // English, and a value outside the enum, reach the return at the end.
    switch (language) {
    case Language::Russian: return kRussian;
    case Language::Turkish: return kTurkish;
    case Language::Spanish: return kSpanish;
    case Language::English: break;
    }
    return kEnglish;
}

// Shared by the builder and Refresh, which moves the price away at the top level and back here
// otherwise.
constexpr float kPriceX = 168; ///< left of the price on the buy button

// The cast drops the fraction, so 7.9 shows as 7.
std::string Seconds(float s, const DaySpeedTexts& t) {
    return std::to_string(static_cast<int>(s)) + " " + t.seconds;
}

// The controller is looked up at each press, so the widget may be built before the panel. Without
// a controller the press does nothing and makes no sound.
void OpenDaySpeedPanel() {
    ie::Node* n = ie::Engine::Current().FindAny("GunUpgrade");
    if (GunUpgrade* g = n ? n->GetBehaviour<GunUpgrade>() : nullptr) {
        SoundManager::Click();
        g->OpenNow();
    }
}

// Keeps the panel's level pips, day lengths and button in step with the level and the
// BTC held; tells the clock widget's speed label when a level was bought.
class DaySpeedView : public ie::Behaviour {
public:
    // Keeps plain pointers it does not own; both must outlive the view.
    DaySpeedView(GunUpgrade* upgrade, ie::Node* card) : upgrade_(upgrade), card_(card) {}

    void Start() override { Refresh(); }
    void Update(float) override {
        // A change of language or of the price alone does not cause a redraw; it is picked up when
        // the level or the BTC next changes.
        if (GunUpgrade::Gunxnow != shownLevel_ || GameManager::_Crystal != shownCrystal_) Refresh();
    }

private:
    void Refresh() {
        const int level = GunUpgrade::Gunxnow;
        // Must be worked out before shownLevel_ is overwritten. The start value -1000 means
        // nothing was shown yet, so the first Refresh does not count as a level change.
        const bool levelChanged = shownLevel_ != -1000 && level != shownLevel_;
        shownLevel_ = level;
        shownCrystal_ = GameManager::_Crystal;
        const DaySpeedTexts& t = TextsFor(Lang::Get().language());
        // Pips are taken by child index: at level 2, children 0 and 1 get the accent colour and
        // the others the bar colour.
        if (ie::Node* pips = card_->FindChild("Pips"))
            for (int i = 0; i < GunUpgrade::kMaxLevel; ++i)
                if (ie::Node* p = pips->child(static_cast<size_t>(i)))
                    if (auto* img = p->As<ie::Image>()) img->color = i < level ? ui::color::Accent : ui::color::Bar;
        const bool maxed = level >= GunUpgrade::kMaxLevel;
        if (ie::Node* d = card_->FindDescendant("DayLengthValue"))
            if (auto* l = d->As<ie::Label>()) l->text = Seconds(GunveSaat::DayLength(level), t);
        // At the top level there is no next day length, so the label is hidden and emptied and
        // DayLength is not asked for a level beyond the last.
        if (ie::Node* d = card_->FindDescendant("DayLengthNext")) {
            d->SetActive(!maxed);
            if (auto* l = d->As<ie::Label>()) l->text = maxed ? "" : Seconds(GunveSaat::DayLength(level + 1), t);
        }
        if (ie::Node* a = card_->FindDescendant("Arrow")) a->SetActive(!maxed);
        if (ie::Node* b = card_->FindChild("DaySpeedBuy")) {
            if (auto* button = b->As<ie::Button>()) {
                // A balance equal to the price is enough. At the top level the price no longer
                // counts, and the button takes its own third colour.
                const bool affordable = !maxed && GameManager::_Crystal >= upgrade_->fiyat;
                button->color = maxed ? ui::color::Good : affordable ? ui::color::Btc : ui::color::Outline;
                // White on the grey of a price out of reach would barely show.
                const ie::Color ink = maxed || affordable ? ui::color::TextOnDark : ui::color::TextMuted;
                for (const char* part : {"Caption", "Price"})
                    if (ie::Node* n = b->FindChild(part))
                        if (auto* l = n->As<ie::Label>()) l->color = ink;
            }
            if (ie::Node* cap = b->FindChild("Caption"))
                if (auto* l = cap->As<ie::Label>()) l->text = maxed ? t.maxed : t.upgrade;
            if (ie::Node* coin = b->FindChild("Coin")) coin->SetActive(!maxed);
            if (ie::Node* price = b->FindChild("Price")) {
                // The price sits right of the coin; "MAX" has the button to itself.
                price->pos.x = maxed ? 10.0f : kPriceX;
                // On the 420 wide button this is 400 from x = 10 at the top level, otherwise 420 -
                // 168 - 10 = 242, the width it was built with. The text is not written here;
                // GunUpgrade holds this label as _fiyat.
                price->size.x = maxed ? b->size.x - 20.0f : b->size.x - kPriceX - 10.0f;
                if (auto* l = price->As<ie::Label>()) l->align = maxed ? ie::Align::Centre : ie::Align::Left;
            }
        }
        // The widget is a separate tree, found by name; a scene without it is simply passed over.
        if (levelChanged)
            if (ie::Node* w = ie::Engine::Current().FindAny("DaySpeedButton"))
                if (auto* x = w->GetBehaviourInChildren<GunXText>()) x->Refresh();
    }

    GunUpgrade* upgrade_;
    ie::Node* card_;
    int shownLevel_ = -1000;
    int shownCrystal_ = 0;
};

} // namespace

void RegisterClockParts(ie::Engine& engine) { RegisterInfoPrefab(engine); }

void AddGameClock(ie::Node& scene) {
    // BuildClock calls this whenever the widget is built, so without the check a second clock node
    // would be made while the first is still kept.
    if (GunveSaat::instance) return;
    ie::Node* n = scene.CreateChild("GunveSaat");
    n->size = {0, 0};
    n->AddBehaviour<GunveSaat>();
    n->AddBehaviour<TimeSave>();
    n->AddBehaviour<ExpandTimeSave>();
    n->AddBehaviour<Experience>();
}

void BuildClock(ie::Node& scene) {
    AddGameClock(scene);

    // The day clock: time left in the day and the speed button, at the right under the HUD.
    constexpr float W = 236, H = 92;
    ie::Node* card = ui::Panel(scene, "DayClock", ie::kCanvasWidth - W - 16, ui::kContentTop + 4, W, H);
    ui::Icon(*card, "Icon", "alarm-clock", ui::LeadingIcon(*card, 10, 54));
    ie::Label* left = ui::Text(*card, "SecondsLeft", "", 68, 10, 76, 44, ui::text::Heading, ui::color::Text);
    left->bold = true;
    ie::Slider* bar = ui::Bar(*card, "DayBar", 70, 62, 72, 14, ui::color::Accent);
    card->AddBehaviour<saatigoster>(bar, left);

    // x = 236 - 84 = 152 with a width of 76 leaves 8 at the right edge, the same as above and
    // below (92 - 16 = 76).
    ie::Node* button = ui::Group(*card, "DaySpeedButton", W - 84, 8, 76, H - 16);
    button->SetWidget<ie::Button>(ui::color::Accent, ui::kButtonRadius)->onClick = OpenDaySpeedPanel;
    ui::Icon(*button, "Icon", "fast-forward-button", 18, 4, 40, 40);
    ie::Label* speed = ui::Text(*button, "Text", "", 4, 42, 68, 30, ui::text::Small, ui::color::TextOnDark);
    speed->bold = true;
    button->AddBehaviour<GunXText>(speed);
}

GunUpgrade* BuildDaySpeedPanel(ie::Node& scene) {
    const DaySpeedTexts& t = TextsFor(Lang::Get().language());
    constexpr float W = 600, H = 660;
    ie::Node* card = ui::Modal(scene, "DaySpeedPanel", W, H);
    // The card's parent, not the card, is handed to the controller as OpenUpg and hidden at the
    // end, so that the modal is switched as a whole.
    ie::Node* layer = card->parent();

    // Placed beside the modal layer, not inside it, so hiding the layer does not switch off the
    // controller or its view. OpenDaySpeedPanel searches for this name.
    ie::Node* controllerNode = ui::Group(scene, "GunUpgrade", 0, 0, 0, 0);
    auto* upgrade = controllerNode->AddBehaviour<GunUpgrade>();
    upgrade->baslangicucreti = GunUpgrade::ContentBasePrice();
    upgrade->OpenUpg = layer;

    // Header band.
    ie::Node* head = ui::Panel(*card, "Header", 0, 0, W, 120, ui::color::Header, ui::kRadius);
    ui::Icon(*head, "Icon", "fast-forward-button", 24, 24, 72, 72);
    ie::Label* title = ui::Text(*head, "Title", t.title, 110, 20, W - 110 - 100, 80, ui::text::Title,
                                ui::color::TextOnDark, ie::Align::Left);
    title->bold = true;
    title->wrap = false;
    // Closing goes through the same OpenNow call as opening.
    ui::IconButton(*head, "DaySpeedClose", "cross-mark", "", W - 88, 24, 68, 68, [upgrade] { upgrade->OpenNow(); },
                   ui::color::Panel);

    ui::Text(*card, "Subtitle", t.subtitle, 40, 140, W - 80, 90, ui::text::Body, ui::color::TextMuted);

    // The levels bought: four pips and the count ("2x").
    ie::Node* pips = ui::Group(*card, "Pips", 60, 262, 4 * 90, 40);
    // A pip's 78 and the row's 12 make the 90 set aside for each, so the group's 360 holds four.
    // More levels need a wider group and a new place for the level label, which starts at 60 + 360
    // + 10 = 430.
    ui::Row row(ui::Local(*pips), 12);
    for (int i = 0; i < GunUpgrade::kMaxLevel; ++i) {
        ie::Node* p = ui::Group(*pips, "Pip" + std::to_string(i + 1), row.Next(78));
        p->SetWidget<ie::Image>(ui::color::Bar, 20.0f);
    }
    upgrade->_gunX = ui::Text(*card, "DaySpeedLevel", "", 60 + 4 * 90 + 10, 248, 110, 68, ui::text::Title, ui::color::Accent);
    upgrade->_gunX->bold = true;

    // Day length now and after the next level.
    ie::Node* day = ui::Panel(*card, "DayLength", 40, 340, W - 80, 130, ui::color::PanelAlt);
    ui::Icon(*day, "Icon", "alarm-clock", ui::LeadingIcon(*day, 20, 72));
    ui::Text(*day, "Caption", t.dayLength, 110, 14, W - 80 - 130, 44, ui::text::Body, ui::color::TextMuted,
             ie::Align::Left);
    ie::Label* value = ui::Text(*day, "DayLengthValue", "", 110, 60, 130, 56, ui::text::Heading, ui::color::Text,
                                ie::Align::Left);
    value->bold = true;
    ui::Icon(*day, "Arrow", "right-arrow", 246, 68, 40, 40);
    ie::Label* next = ui::Text(*day, "DayLengthNext", "", 300, 60, 180, 56, ui::text::Heading, ui::color::Good,
                               ie::Align::Left);
    next->bold = true;

    // The buy button: caption over the price.
    ie::Node* buy = ui::Group(*card, "DaySpeedBuy", 90, 500, W - 180, 120);
    // DayUpgrade's outcome is read from the level: the sound plays if the level changed, and a
    // press that buys nothing stays silent here. The view sees the new level in its own Update.
    buy->SetWidget<ie::Button>(ui::color::Btc, ui::kButtonRadius)->onClick = [upgrade] {
        const int before = GunUpgrade::Gunxnow;
        upgrade->DayUpgrade();
        if (GunUpgrade::Gunxnow != before) SoundManager::CashSound(SoundManager::Clip(ie::assets::kUpgrade));
    };
    ie::Label* caption = ui::Text(*buy, "Caption", t.upgrade, 10, 8, W - 200, 44, ui::text::Body,
                                  ui::color::TextOnDark);
    caption->bold = true;
    // x = 168 - 62 = 106 and a width of 52 end the coin at 158, 10 before the price.
    ui::Icon(*buy, "Coin", "coin", kPriceX - 62, 56, 52, 52);
    upgrade->_fiyat = ui::Text(*buy, "Price", "", kPriceX, 54, W - 180 - kPriceX - 10, 56, ui::text::Heading,
                               ui::color::TextOnDark, ie::Align::Left);
    upgrade->_fiyat->bold = true;

    // Added after the card's parts exist, because its Refresh finds them by name and silently
    // skips those it cannot find.
    controllerNode->AddBehaviour<DaySpeedView>(upgrade, card);
    layer->SetActive(false);
    return upgrade;
}
