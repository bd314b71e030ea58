/*
 * Builds simple stand-alone screens from a table: a backdrop, a card with pictures, a title and a
 * line, and a button back to the office. Registration walks the table and gives the engine a
 * builder for each name it does not have yet. When such a scene loads, the builder finds its row
 * by name and fills the card from it. The texts are stored as functions, so the table can be made
 * once and still give the language in use at each build.
 */
#include "scenes/placeholder_scenes.h"

#include <array>
#include <functional>
#include <span>

#include "base/Lang.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "ui/ArkaplanAyarla.h"
#include "ui/backgrounds.h"
#include "ui/bottom_bar_view.h"

namespace {

using TextFn = std::function<std::string(const Lang&, int)>;

// Nav and FromLang give two text sources the same signature, so a row can mix them. This one uses
// just the language number, the other just the Lang object.
TextFn Nav(NavText id) {
    return [id](const Lang&, int lang) { return NavString(id, lang); };
}
TextFn FromLang(LangId id) {
    return [id](const Lang& l, int) { return l[id]; };
}

// Plain paints the row's own two colours; the other two draw a country, the current one or the
// next.
enum class Backdrop { Plain, HereCountry, NextCountry };

struct Screen {
    const char* scene;
    const char* icon;
    const char* left;  ///< a smaller picture over the disc's left side
    const char* right; ///< and its right side
    ie::Color top, low; ///< backdrop colours when plain
    TextFn title, line;
    Backdrop backdrop;
};

// The list's length follows its rows, so a screen that gets built only loses its row.
std::span<const Screen> Screens() {
    // Created on the first call and kept, so the returned span and the pointers into it stay
    // valid.
    static const Screen screens[] = {
        {"BaloonReset", "balloon", "luggage", "passport-control", {0, 0, 0, 255}, {0, 0, 0, 255},
         Nav(NavText::TitleBalloonTrip), Nav(NavText::LineBalloonTrip), Backdrop::NextCountry},
        {"StartOver", "counterclockwise-arrows-button", "sunrise", "sparkles", {40, 70, 140, 255}, {120, 160, 230, 255},
         FromLang(LangId::ResetGameText), Nav(NavText::LineStartOver), Backdrop::Plain},
    };
    return screens;
}

void Go(const char* scene) {
    SoundManager::Click();
    ie::Engine::Current().LoadScene(scene);
}

// The country after the one shown, going from the last back to the first. The backdrop and the
// chip both use it, so picture and name agree.
int NextPlace() { return (ArkaplanAyarla::ShownChild(GameManager::_MapPlace) + 1) % ui::kCountryCount; }

// Blends each channel from a at t = 0 to b at t = 1, and the result is opaque. Keep t within that
// range, or a channel may not fit its byte.
ie::Color Mix(ie::Color a, ie::Color b, float t) {
    auto m = [t](unsigned char x, unsigned char y) {
        // Adding 0.5 before the cut rounds to the nearest value. From 40 to 120 at t = 2/11 the
        // sum is 54.55, which becomes 55 and not 54.
        return static_cast<unsigned char>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t +
                                          0.5f);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// Imitates a smooth gradient with twelve flat strips, then lays three faint circles over them.
void PlainBackdrop(ie::Node& root, const Screen& s) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = ui::Group(root, "Background", 0, 0, W, H);
    constexpr int kBands = 12;
    for (int i = 0; i < kBands; ++i) {
        // Divides by 11, not 12, so that the last strip gets exactly the low colour.
        float t = static_cast<float>(i) / (kBands - 1);
        // One unit taller than its share, so neighbouring strips overlap and no gap shows between
        // them.
        ui::Group(*back, "Band" + std::to_string(i), 0, H * i / kBands, W, H / kBands + 1)
            ->SetWidget<ie::Image>(Mix(s.top, s.low, t));
    }
    const ie::Color glow{255, 255, 255, 26};
    ui::Group(*back, "Glow0", -140, 160, 380, 380)->SetWidget<ie::Image>(glow, 190);
    ui::Group(*back, "Glow1", 470, 420, 320, 320)->SetWidget<ie::Image>(glow, 160);
    ui::Group(*back, "Glow2", 40, 1000, 260, 260)->SetWidget<ie::Image>(glow, 130);
}

// A chip on the card: a picture and a short text ("You are here: Greece").
void InfoChip(ie::Node& card, const char* name, const char* icon, const std::string& text, float y) {
    // Leaves a margin of 40 on both sides: 560 on a card 640 wide.
    const float w = card.size.x - 80;
    ie::Node* chip = ui::Panel(card, name, 40, y, w, 64, ui::color::PanelAlt, 32);
    ui::Icon(*chip, "Icon", icon, 14, 8, 48, 48);
    ie::Label* l = ui::Text(*chip, "Text", text, 74, 4, w - 90, 56, ui::text::Body, ui::color::Text, ie::Align::Left);
    l->bold = true;
    l->wrap = false;
}

// Where the extra row starts, 20 below the line of text, which ends at 460 + 130 = 590.
constexpr float kExtrasTop = 610;

// How tall the screen's extra row is (0 when it has none).
float ExtrasHeight(const std::string& name) {
    // Must match the height of what Extras draws for the same scene, here the chip's 64. The
    // card's height is worked out from it before anything is drawn.
    if (name == "BaloonReset") return 64;
    return 0;
}

void Extras(ie::Node& card, const Screen& s, int langNo) {
    // Held as a string so that == compares the letters; on two char pointers it would compare
    // addresses.
    const std::string name = s.scene;
    const float y = kExtrasTop;
    if (name == "BaloonReset") {
        InfoChip(card, "NextChip", "balloon",
                 NavString(NavText::NextStop, langNo) + ": " + ui::CountryName(NextPlace(), langNo), y);
    }
}

} // namespace

// The names are copied from the table on the first call, in the order of its rows.
const std::vector<std::string>& PlaceholderSceneNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Screen& s : Screens()) n.emplace_back(s.scene);
        return n;
    }();
    return names;
}

void RegisterPlaceholderScenes(ie::Engine& engine) {
    // A name the engine already knows is skipped, so a scene registered earlier keeps its own
    // builder. The handler copies the name and looks the row up again on loading.
    for (const std::string& name : PlaceholderSceneNames())
        if (!engine.HasScene(name)) engine.RegisterScene(name, [name](ie::Node& root) { BuildPlaceholderScene(name, root); });
}

void BuildPlaceholderScene(const std::string& name, ie::Node& root) {
    const Screen* found = nullptr;
    for (const Screen& s : Screens())
        if (name == s.scene) found = &s;
    // An unknown name leaves the root untouched.
    if (!found) return;
    const Screen& s = *found;
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    const Lang& lang = Lang::Get();
    const int langNo = lang.number();

    switch (s.backdrop) {
    case Backdrop::Plain: PlainBackdrop(root, s); break;
    case Backdrop::HereCountry: ui::BuildCountryBackdrop(root, GameManager::_MapPlace, 0, 0, W, H); break;
    case Backdrop::NextCountry: ui::BuildCountryBackdrop(root, NextPlace(), 0, 0, W, H); break;
    }

    // The card, centred below the head-up display; as tall as what it holds.
    constexpr float kCardW = 640;
    const float extras = ExtrasHeight(name);
    // Adds up the top part, the extra row with a gap of 40, the button's 96 and a bottom margin of
    // 40. The balloon screen gets 610 + 104 + 136 = 850, the start-over screen 610 + 136 = 746.
    const float cardH = kExtrasTop + (extras > 0 ? extras + 40 : 0) + 96 + 40;
    // Shares the space left under the display equally above and below the card.
    const float cardY = ui::kHudHeight + (H - ui::kHudHeight - cardH) / 2;
    // Opaque: a see-through card lets the city's buildings show through its text.
    ie::Node* card = ui::Panel(root, "Card", (W - kCardW) / 2, cardY, kCardW, cardH, ui::color::Panel, 30);
    card->As<ie::Image>()->outlineWidth = 0;
    // On a plain backdrop the disc takes the low colour, moved 70 percent towards white, so it
    // suits the screen. Over a country it is a fixed pale blue.
    ie::Color disc = s.backdrop == Backdrop::Plain ? Mix(s.low, ie::Color{255, 255, 255, 255}, 0.7f)
                                                   : ie::Color{226, 238, 252, 255};
    ie::Node* art = ui::Group(*card, "Art", (kCardW - 320) / 2, 36, 320, 320);
    art->SetWidget<ie::Image>(disc, 160);
    ie::Node* icon = ui::Icon(*art, "Icon", s.icon, 50, 50, 220, 220)->node;
    icon->AddAnimator()->state = "pulse";
    ui::Icon(*card, "Left", s.left, 70, 250, 110, 110);
    ui::Icon(*card, "Right", s.right, kCardW - 180, 250, 110, 110);

    ie::Label* title = ui::Text(*card, "Title", s.title(lang, langNo), 30, 380, kCardW - 60, 70, ui::text::Title,
                                ui::color::Text);
    title->bold = true;
    title->wrap = false;
    ui::Text(*card, "Line", s.line(lang, langNo), 50, 460, kCardW - 100, 130, ui::text::Body, ui::color::TextMuted);
    // Drawn between the line and the button, in the space that ExtrasHeight reserved.
    Extras(*card, s, langNo);

    // Placed from the bottom edge, 96 + 40 = 136 up, so it moves down by itself when the card
    // grows.
    ie::Button* back = ui::TextButton(*card, "BackButton", NavString(NavText::Back, langNo), 110, cardH - 136,
                                      kCardW - 220, 96, [] { Go("Sahne"); });
    back->outline = ui::color::AccentDark;
    back->outlineWidth = 3;
    back->node->tag = "close"; // Escape goes back to the office
}
