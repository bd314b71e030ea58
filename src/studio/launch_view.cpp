/*
 * Builds the launch celebration and the studio's entry button. RegisterLaunchPrefab has to run
 * before CelebrateLaunch can spawn the card, which is built with blank labels and then filled by
 * node name. BuildStudioEntry lays out the entry's nodes and hands their pointers to one
 * GameDeviconsSub, which handles the clicks and keeps the buttons and the count up to date.
 */
#include "studio/launch_view.h"

#include "base/stored_keys.h"
#include "core/DestroyAfter.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "studio/GameDeviconsSub.h"
#include "core/lvlCheker.h"
#include "studio/studio_content.h"
#include "studio/studio_texts.h"

namespace studio {

namespace {

// Registering and spawning share this name; if they differed, no card would appear.
constexpr const char* kLaunchPrefab = "App/Created/Launch";

// A missing node, or one that is not a label, is passed over silently, so the names used here must
// match those given in BuildLaunch.
void SetText(ie::Node& root, const char* name, const std::string& text) {
    if (ie::Node* n = root.FindDescendant(name))
        if (auto* l = n->As<ie::Label>()) l->text = text;
}

void Burst(ie::Node& parent, const char* name, const char* sprite, const ui::Rect& r, float rate, ie::Vec2 velocity,
           float spread) {
    ie::Node* n = ui::Group(parent, name, r);
    ie::ParticleEmitter* p = n->AddParticles();
    p->sprite = sprite;
    p->rate = rate;
    p->lifetime = 1.4f;
    p->velocity = velocity;
    p->spread = spread;
    p->Play();
}

// Knows nothing of the game: the labels stay blank until CelebrateLaunch fills them right after
// the spawn.
void BuildLaunch(ie::Node& root) {
    root.SetRect(0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    constexpr float kW = 520, kH = 420, kTop = 540; // under the toast of the release
    Burst(root, "Confetti", "confetti-ball", {60, kTop - 30, 600, 80}, 22, {0, 260}, 420);
    Burst(root, "Sparkles", "sparkles", {60, kTop - 40, 600, kH + 80}, 26, {0, -90}, 260);
    ie::Node* card = ui::Panel(root, "Card", (ie::kCanvasWidth - kW) / 2, kTop, kW, kH, ui::color::Panel, 44);
    card->As<ie::Image>()->outline = ui::color::Gold;
    card->As<ie::Image>()->outlineWidth = 8;
    ui::Icon(*card, "PartyLeft", "party-popper", 24, 24, 84, 84);
    ui::Icon(*card, "PartyRight", "party-popper", kW - 108, 24, 84, 84);
    // CelebrateLaunch looks for "Icon" in the whole tree, so another node of that name could take
    // the game's picture instead.
    ie::Node* icon = ui::Icon(*card, "Icon", "video-game", (kW - 150) / 2, 20, 150, 150)->node;
    icon->AddAnimator()->state = "pulse";
    ie::Label* title = ui::Text(*card, "Title", "", 20, 180, kW - 40, 70, ui::text::Title + 8, ui::color::Warn);
    title->bold = true;
    ie::Label* name = ui::Text(*card, "Name", "", 20, 254, kW - 40, 56, ui::text::Heading, ui::color::Text);
    name->bold = true;
    ui::Text(*card, "Kind", "", 20, 312, kW - 40, 40, ui::text::Small, ui::color::TextMuted);
    ie::Node* chip = ui::Panel(*card, "Portfolio", (kW - 300) / 2, 356, 300, 48, ui::color::Good, 24);
    chip->As<ie::Image>()->outlineWidth = 0;
    ui::Text(*chip, "Text", "", 10, 0, 280, 48, ui::text::Small, ui::color::TextOnDark)->bold = true;
    // Placed on the root and not on the card, so that it covers the particle bursts too.
    root.AddBehaviour<DestroyAfter>(3.5f);
}

} // namespace

void RegisterLaunchPrefab(ie::Engine& engine) { engine.RegisterPrefab(kLaunchPrefab, BuildLaunch); }

void CelebrateLaunch(int game) {
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    // Without an "Office" node the launch passes uncelebrated, and it is not made up for later:
    // AppSysteminsta has already raised known_ past this game.
    if (!engine || !engine->FindAny("Office")) return;
    // Hung under the scene's root, not the persistent one where the simulators live, so the card
    // belongs to the scene being shown.
    ie::Node* fx = engine->Spawn(kLaunchPrefab, &engine->sceneRoot());
    if (!fx) return;
    SetText(*fx, "Title", Say(Text::OutNow));
    SetText(*fx, "Name", keys::ApplicationName(game).Get());
    SetText(*fx, "Kind", ShownName(keys::ApplicationPlatform(game).Get()) + " · " +
                             ShownName(keys::ApplicationCategory(game).Get()));
    SetText(*fx, "Text", Say(Text::GamesReleased) + ": " + std::to_string(keys::YapilanToplamOyun.Get()));
    if (ie::Node* icon = fx->FindDescendant("Icon"))
        if (auto* img = icon->As<ie::Image>()) img->sprite = IconSprite(keys::Applicationicon(game).Get());
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kWin));
}

// Positions inside are relative to the holder, which is why the sub-buttons have a negative x:
// from -262 and 250 wide they end at -12, leaving a gap of 12 to the studio button.
ie::Node* BuildStudioEntry(ie::Node& scene) {
    constexpr float kX = 600, kY = 884, kSize = 108;
    ie::Node* holder = ui::Group(scene, "GameDeviconsSub", kX, kY, kSize, kSize);
    auto* entry = holder->AddBehaviour<GameDeviconsSub>();

    // The two sub-buttons open to the left of the studio button.
    auto sub = [&](const char* name, const char* icon, Text caption, float y, ie::Color c, void (GameDeviconsSub::*act)()) {
        // entry and act are copied into the click function, which outlives this builder. entry
        // sits on the holder, the parent of the button that calls it.
        ie::Button* b = ui::IconButton(*holder, name, icon, "", -262, y, 250, 56, [entry, act] { (entry->*act)(); }, c);
        b->cornerRadius = 28;
        b->outline = ui::color::Outline;
        b->outlineWidth = 2;
        // The button's own caption is empty. Its icon moves to the left, 10 to 54, and a separate
        // caption starts at 60.
        if (ie::Node* i = b->node->FindChild("Icon")) i->SetRect(10, 6, 44, 44);
        ie::Label* l = ui::Text(*b->node, "Caption", "", 60, 4, 180, 48, ui::text::Small, ui::color::TextOnDark,
                                ie::Align::Left);
        l->bold = true;
        kit::BindText(l, [caption] { return Say(caption); });
        return b;
    };
    // At a height of 56 this button covers -10 to 46 and the next one 56 to 112, so 10 stay free
    // between them.
    entry->_creategamesbtn = sub("CreateGameButton", "hammer-and-wrench", Text::NewGame, -10, ui::color::Good,
                                 &GameDeviconsSub::Create);
    entry->_Create = entry->_creategamesbtn->node;
    // Kept as a node, because Toggle shows and hides it and gets the button back from it with As.
    entry->_Stats = sub("MyGamesButton", "bar-chart", Text::MyGames, 56, ui::color::Accent, &GameDeviconsSub::Portfolio)->node;

    ie::Button* b = ui::IconButton(*holder, "StudioButton", "joystick", "", 0, 0, kSize, kSize,
                                   [entry] { entry->Toggle(); }, ui::color::Panel);
    b->outline = ui::color::Outline;
    b->outlineWidth = 2;
    // Half the size as radius turns the square into a circle.
    b->cornerRadius = kSize / 2;
    entry->studioButton = b;
    if (ie::Node* icon = b->node->FindChild("Icon")) icon->SetRect(24, 6, 60, 60);
    ie::Node* band = ui::Group(*b->node, "CaptionBand", 4, 72, kSize - 8, 30);
    band->SetWidget<ie::Image>(ie::Color{94, 72, 190, 255}, 10);
    // The caption keeps clear of the band's round ends: a long word is drawn smaller.
    ie::Label* caption = ui::Text(*band, "Caption", "", 10, 1, kSize - 28, 28, ui::text::Tiny, ui::color::TextOnDark);
    caption->bold = true;
    kit::BindText(caption, [] { return Say(Text::Studio); });

    // Locked: a padlock and the level needed over the lower half, opaque so the caption
    // under it never shows through a two-line text.
    ie::Node* lock = ui::Panel(*b->node, "LevelRequirement", 0, 58, kSize, 50, ie::Color{40, 44, 60, 255}, 20);
    lock->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*lock, "Lock", "locked", 6, 8, 34, 34);
    kit::BindText(ui::Text(*lock, "Text", "", 40, 4, kSize - 44, 42, ui::text::Tiny, ui::color::Gold), [] {
        return Say(Text::LevelNeeded);
    })->bold = true;
    // LevelCheck shows and hides this panel through _levelreq. AddLevelLock gets the same panel
    // and the same kLevel, so both work from one threshold.
    entry->_levelreq = lock;
    AddLevelLock(*b->node, GameDeviconsSub::kLevel, lock);

    // The number of games, on a badge at the top right.
    ie::Node* badge = ui::Panel(*holder, "GameCount", kSize - 36, -8, 44, 44, ui::color::Warn, 22);
    // The badge reaches from 72 to 116, 8 past the button's edge at 108, and hangs on the holder
    // instead of the button.
    badge->As<ie::Image>()->outline = ui::color::Panel;
    badge->As<ie::Image>()->outlineWidth = 3;
    // Reads "0" until GameDeviconsSub::Start calls ShowCount.
    entry->_kacoyun = ui::Text(*badge, "Count", "0", 0, 0, 44, 44, ui::text::Small, ui::color::TextOnDark);
    entry->_kacoyun->bold = true;
    return holder;
}

} // namespace studio
