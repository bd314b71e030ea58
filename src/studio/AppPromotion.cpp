/*
 * Shows the release panel of one game over the scene and hides the portfolio list while it is up.
 * The caller stores the game's id, then Open replaces any earlier panel and spawns a new one,
 * which BuildPanel lays out. Start reads the id, fills the texts and figures from the stored
 * record and hides the list. Back and Close both bring the list back before destroying the panel.
 */
#include "studio/AppPromotion.h"

#include <string>

#include "base/Lang.h"
#include "base/stored_keys.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "studio/app_keys.h"
#include "studio/studio_content.h"
#include "studio/studio_texts.h"

void AppPromotion::Start() {
    // Read once, so a later change of the key does not switch a panel that is already open.
    appid = keys::Sonistenenbilgi.Get();
    if (appbaslik) appbaslik->text = keys::ApplicationName(appid).Get();
    if (_icon) _icon->sprite = studio::IconSprite(keys::Applicationicon(appid).Get());
    // Whole game days since release: a game released on day 12 and viewed on day 15 gives 3. The
    // value is fixed at opening and does not count on while the panel stays up.
    const int age = keys::KacinciGun.Get() - keys::RealeseDateApp(appid).Get();
    // Both texts are put together inside the callback, so each run picks up the words afresh. The
    // age is captured by value because the local is gone once Start returns.
    kit::Binder(*node()).Watch([this, age] {
        if (realese)
            realese->text = studio::Say(studio::Text::ReleasedPrefix) + std::to_string(age) +
                            studio::Say(studio::Text::ReleasedSuffix);
        if (kind)
            kind->text = studio::ShownName(keys::ApplicationPlatform(appid).Get()) + " · " +
                         studio::ShownName(keys::ApplicationCategory(appid).Get()) + " · " +
                         studio::ShownName(keys::ApplicationDikkat(appid).Get());
    });
    // The figures are a snapshot taken at opening; nothing here updates them later.
    const studio::Figures f = studio::LoadFigures(appid);
    if (downloads) downloads->text = studio::DownloadBracket(f.indiren).label;
    if (income) income->text = "$" + studio::FigureText(f.gelir);
    // Searched for only when the field was not set beforehand. The pointer is kept because Back
    // and Close need it to show the list again.
    if (!_CreatedArea) _CreatedArea = ie::Engine::Current().FindAny("CreatedApp");
    if (_CreatedArea) _CreatedArea->SetActive(false);
}

void AppPromotion::Back() {
    SoundManager::Click();
    if (_CreatedArea) _CreatedArea->SetActive(true);
    BackgroundAktif::Aktif = false; // nothing is left open behind it
    // Comes last, as the node being destroyed carries this behaviour and its fields.
    ie::Engine::Current().Destroy(node());
}

// Takes the same steps as Back, so a change to how the panel is left belongs in both.
void AppPromotion::Close() {
    SoundManager::Click();
    if (_CreatedArea) _CreatedArea->SetActive(true); // the list would stay hidden with the panel gone
    BackgroundAktif::Aktif = false;
    ie::Engine::Current().Destroy(node());
}

AppPromotion* AppPromotion::Open() {
    ie::Engine& engine = ie::Engine::Current();
    // Removing the earlier panel first keeps two from stacking up when another game is opened.
    if (ie::Node* old = engine.sceneRoot().FindChild("AppPromotion")) engine.Destroy(old);
    ie::Node* panel = engine.Spawn(kPrefab, &engine.sceneRoot());
    // Null when the panel could not be spawned, so callers that use the result must check it.
    return panel ? panel->GetBehaviour<AppPromotion>() : nullptr;
}

namespace {

// A figure of the panel with its caption above it, so the player knows what it counts.
ie::Label* FigureChip(ie::Node& card, const std::string& name, float x, const char* icon, LangId caption, ie::Color c) {
    // Two chips of 250 at x = 40 and x = 310 leave 20 between them and 40 at each side of the 600
    // wide card.
    ie::Node* chip = ui::Panel(card, name, x, 508, 250, 84, ui::color::PanelAlt, 20);
    ui::Icon(*chip, "Icon", icon, 12, 19, 46, 46);
    kit::BindText(ui::Text(*chip, "Caption", "", 64, 6, 176, 26, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left),
                  [caption] { return Lang::Get()[caption]; });
    ie::Label* value = ui::Text(*chip, "Text", "", 64, 32, 176, 46, ui::text::Heading, c, ie::Align::Left);
    value->bold = true;
    return value;
}

void BuildPanel(ie::Node& root) {
    root.SetRect(0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    auto* dim = root.SetWidget<ie::Image>(ui::color::Dim);
    dim->raycastTarget = true; // swallows taps meant for the list behind
    // The widgets below are stored in its fields, and the button callbacks hold this pointer, so
    // it is created before them.
    auto* p = root.AddBehaviour<AppPromotion>();
    constexpr float kW = 600, kH = 720;
    ie::Node* card = ui::Panel(root, "Card", (ie::kCanvasWidth - kW) / 2, 300, kW, kH);
    ie::Node* band = ui::Panel(*card, "Band", 0, 0, kW, 250, ie::Color{94, 72, 190, 255});
    band->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*band, "Confetti", "confetti-ball", 30, 30, 70, 70);
    ui::Icon(*band, "Sparkles", "sparkles", kW - 100, 150, 70, 70);
    // Centred at x = 190 and running from y = 70 to 290, the tile hangs 40 below the band's lower
    // edge.
    ie::Node* tile = ui::Panel(*card, "IconTile", (kW - 220) / 2, 70, 220, 220, ui::color::Panel, 44);
    tile->As<ie::Image>()->outline = ui::color::Gold;
    tile->As<ie::Image>()->outlineWidth = 6;
    p->_icon = ui::Icon(*tile, "Icon", "video-game", 30, 30, 160, 160);
    p->appbaslik = ui::Text(*card, "Name", "", 30, 304, kW - 60, 64, ui::text::Title, ui::color::Text);
    p->appbaslik->bold = true;
    p->kind = ui::Text(*card, "Kind", "", 30, 370, kW - 60, 40, ui::text::Body, ui::color::TextMuted);
    ie::Node* age = ui::Panel(*card, "Age", 60, 426, kW - 120, 70, ie::Color{255, 246, 220, 255}, 35);
    age->As<ie::Image>()->outline = ui::color::Gold;
    ui::Icon(*age, "Icon", "calendar", 18, 10, 50, 50);
    // The text starts right of the calendar and is 384 wide, ending at 460 inside the 480 wide
    // pill.
    p->realese = ui::Text(*age, "Text", "", 76, 0, kW - 216, 70, ui::text::Body, ui::color::Text, ie::Align::Left);
    p->realese->bold = true;
    p->downloads = FigureChip(*card, "DownloadsChip", 40, "inbox-tray", LangId::GamesDownloads, ui::color::Accent);
    p->income = FigureChip(*card, "IncomeChip", 310, "money-bag", LangId::GamesTotalincome, ui::color::Money);
    ie::Button* back = ui::TextButton(*card, "BackButton", "", 40, 614, 250, 80, [p] { p->Back(); }, ui::color::Panel);
    // The caption is bound instead of passed to the button, so its word comes from the text table.
    kit::BindText(ui::ButtonLabel(*back->node), [] { return "‹ " + studio::Say(studio::Text::Previous); });
    back->outline = ui::color::Outline;
    back->outlineWidth = 2;
    ie::Button* ok = ui::TextButton(*card, "CloseButton", "OK", 310, 614, 250, 80, [p] { p->Close(); }, ui::color::Good);
    (void)ok;
    ie::Button* x = ui::IconButton(*card, "Close", "cross-mark", "", kW - 76, 14, 60, 60, [p] { p->Close(); },
                                   ui::color::Panel);
    // Half of the button's 60 makes it a full circle.
    x->cornerRadius = 30;
}

} // namespace

// Open spawns the panel by this name, so registration has to come first.
void AppPromotion::RegisterPrefab(ie::Engine& engine) { engine.RegisterPrefab(kPrefab, BuildPanel); }
