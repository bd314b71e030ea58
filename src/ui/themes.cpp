/*
 * Dresses the office for the stored theme and offers the panel that picks another one.
 * BuildThemeDecorations builds all three sets at once, and ThemeCheck::Start then leaves only the
 * stored theme's set active. A press in the panel runs ThemeChooser::Choose, which stores
 * character and theme, starts the song and reloads the scene after a wait. The stored theme key is
 * thus the link between panel and office: nothing swaps the sets while the scene is running.
 */
#include "ui/themes.h"

#include <string>

#include "base/itemSahneAyarlamasi.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "ui/CharacterChooser.h"
#include "ui/CloseButton.h"

namespace {

// The values index the rows of kTexts, so Count has to stay last and a new text needs its row at
// the same position.
enum class ThemeText { Title, Basic, Halloween, Christmas, InUse, Line, Count };
// Columns are English, Russian, Turkish and Spanish.
constexpr TextRow kTexts[] = {
    {"Office Themes", "Темы офиса", "Ofis Temaları", "Temas de la oficina"},
    {"Basic", "Обычная", "Klasik", "Clásico"},
    {"Halloween", "Хэллоуин", "Cadılar Bayramı", "Halloween"},
    {"Christmas", "Рождество", "Noel", "Navidad"},
    {"In use", "Выбрана", "Kullanımda", "En uso"},
    {"Each theme brings its own look, its own worker and its own music.",
     "У каждой темы свой вид, свой работник и своя музыка.",
     "Her tema kendi görünümünü, kendi çalışanını ve kendi müziğini getirir.",
     "Cada tema trae su propio aspecto, su propio trabajador y su propia música."},
};
// This catches a missing or extra row, but not two rows in the wrong order.
static_assert(std::size(kTexts) == static_cast<size_t>(ThemeText::Count), "one row per theme text");

std::function<std::string()> Words(ThemeText id) { return LocalTextFn<kTexts>(id); }

// A stored number outside 0 to 2, such as 7 or -1, reads as the basic theme. The key itself is not
// corrected. The result can therefore be compared directly with a set's index or a Theme value.
int StoredTheme() {
    const int t = keys::GameTheme.Get();
    return t >= 0 && t <= 2 ? t : 0;
}

// Adds a square icon whose position is relative to the node passed in. Without an animation name
// no Animator is made and the speed has no effect.
ie::Node* Deco(ie::Node& set, const std::string& name, const char* icon, float x, float y, float size,
               const char* anim = nullptr, float speed = 1.0f) {
    ie::Node* n = ui::Icon(set, name, icon, x, y, size, size)->node;
    if (anim) {
        ie::Animator* a = n->AddAnimator();
        a->state = anim;
        a->speed = speed;
    }
    return n;
}

// The two moving pieces, broom and cauldron, are handed to HalloweenControls and start hidden; its
// Update decides when they show. The other pieces need no code once built.
void BuildHalloween(ie::Node& set) {
    auto* controls = set.AddBehaviour<HalloweenControls>();
    Deco(set, "Web", "spider-web", 0, 0, 140);
    Deco(set, "Spider", "spider", 70, 120, 54, "bounce", 0.4f);
    Deco(set, "WebRight", "spider-web", 590, 120, 110);
    Deco(set, "Bat1", "bat", 300, 150, 76, "bounce", 0.9f);
    Deco(set, "Bat2", "bat", 450, 200, 58, "bounce", 1.3f);
    Deco(set, "Ghost", "ghost", 500, 290, 96, "bounce", 0.5f);
    Deco(set, "Pumpkin1", "jack-o-lantern", 612, 296, 90, "pulse", 0.6f);
    Deco(set, "Candle", "candle", 548, 552, 60, "pulse", 1.2f);
    // The broom crosses the window from left to right while it is shown.
    controls->supurge = Deco(set, "supurge", "broom", 60, 160, 110, "bounce", 0.7f);
    controls->supurge->SetActive(false);
    // On the radio's shelf, which a themed office leaves free.
    ie::Node* kazan = ui::Group(set, "kazan", 24, 428, 130, 150);
    // Positions from here on are relative to the cauldron's group: the fire at (25, 92) stands at
    // (49, 520) in the set. Hiding the group hides its three parts together.
    Deco(*kazan, "Fire", "fire", 25, 92, 80, "pulse", 2.0f);
    Deco(*kazan, "Pot", "pot-of-food", 5, 20, 120);
    Deco(*kazan, "Bubbles", "bubbles", 40, -20, 60, "bounce", 1.1f);
    controls->kazan = kazan;
    kazan->SetActive(false);
}

void BuildChristmas(ie::Node& set) {
    Deco(set, "Snow", "cloud-with-snow", 250, 150, 90);
    ie::Node* flakes = ui::Group(set, "Snowflakes", 180, 140, 400, 40);
    ie::ParticleEmitter* p = flakes->AddParticles();
    p->sprite = "snowflake";
    // Rate times lifetime, 3 x 3.5, keeps about ten flakes alive at once.
    p->rate = 3.0f;
    p->lifetime = 3.5f;
    p->velocity = {0, 90};
    p->spread = 40;
    p->Play();
    Deco(set, "Tree", "christmas-tree", 590, 250, 130, "pulse", 0.4f);
    Deco(set, "Gift1", "wrapped-gift", 610, 380, 64);
    // On the radio's shelf, which a themed office leaves free.
    Deco(set, "Snowman", "snowman", 20, 468, 110);
    Deco(set, "Gift2", "wrapped-gift", 112, 522, 56, "bounce", 0.4f);
    Deco(set, "Candy", "candy", 560, 570, 54);
    Deco(set, "Bell", "bell", 300, 20, 60, "pulse", 0.8f);
    Deco(set, "Star", "glowing-star", 170, 116, 48, "pulse", 1.4f);
}

// Indexed by Theme value; BuildThemeDecorations relies on this order when it fills the sets.
const char* kSetNames[] = {"BasicTheme", "HallowenTheme", "ChristmasTheme"};

} // namespace

// ---- theme rules --------------------------------------------------------------------------

int ThemeCharacter(Theme theme) {
    // The number ends up in "AktifChar" and also completes the worker's node name, so Halloween
    // looks for "MainKarakter3".
    switch (theme) {
    case Theme::Halloween: return 3;
    case Theme::Christmas: return 4;
    default: return 0;
    }
}

std::string_view ThemeMusic(Theme theme) {
    switch (theme) {
    case Theme::Halloween: return ie::assets::kHalloweenMusic;
    case Theme::Christmas: return ie::assets::kChristmasMusic;
    default: return ie::assets::kSahneMusic;
    }
}

// Runs once per scene start, so a theme stored later shows only after a reload. A set that was not
// assigned is skipped.
void ThemeCheck::Start() {
    const int theme = StoredTheme();
    ie::Node* sets[] = {BasicTheme, HallowenTheme, ChristmasTheme};
    for (int i = 0; i < 3; ++i) {
        if (!sets[i]) continue;
        sets[i]->SetActive(i == theme);
        if (i == theme && i != 0) sets[i]->scale = 1.0f;
    }
}

// The timer drives the broom alone: hidden up to 40 s, then moved from x = 40 to x = 560 by the
// end of the cycle. At 46.25 s it is halfway through its flight, at 40 + 0.5 x 520 = 300. The
// cauldron ignores the timer and follows GameManager::isAlindimi.
void HalloweenControls::Update(float dt) {
    timer += dt;
    if (timer > kCycle) timer = 0;
    if (supurge) {
        const bool flying = timer >= kBroomFrom;
        // Switched only when the state changes, not on every frame.
        if (supurge->activeSelf() != flying) supurge->SetActive(flying);
        if (flying) supurge->pos.x = 40 + (timer - kBroomFrom) / (kCycle - kBroomFrom) * 520;
    }
    if (kazan && kazan->activeSelf() != GameManager::isAlindimi) kazan->SetActive(GameManager::isAlindimi);
}

// The first press wins: choosing_ is not cleared again, so further presses during the wait cannot
// store another theme or start a second reload.
void ThemeChooser::Choose(Theme theme) {
    if (choosing_) return;
    choosing_ = true;
    SoundManager::Click();
    // Both keys must be stored before the reload, because the rebuilt office finds its worker by
    // the first and its decorations by the second.
    keys::AktifChar.Set(ThemeCharacter(theme));
    keys::GameTheme.Set(static_cast<int>(theme));
    if (theme == Theme::Basic) {
        // Basic also takes back the uzaytemasi item, which the black market's position 3 sets to
        // 1. The static and its key are cleared together so that they agree; the other themes
        // leave the item as it is.
        itemSahneAyarlamasi::uzaytemasi = 0;
        keys::itemUzayTema.Set(0);
    }
    SoundManager::BackgroundMusic({SoundManager::Clip(ThemeMusic(theme))});
    StartRoutine(ReloadLater());
}

ie::Routine ThemeChooser::ReloadLater() {
    co_await ie::Wait(kReloadAfter);
    // The flag is static and outlives the scene, so it is cleared here just as the panel's close
    // button does.
    BackgroundAktif::Aktif = false;
    ie::Engine::Current().LoadScene("Sahne");
}

// ---- building -----------------------------------------------------------------------------

namespace ui {

void BuildThemeDecorations(ie::Node& office) {
    ie::Node* root = Group(office, "ThemeCheck", 0, 0, office.size.x, office.size.y);
    auto* check = root->AddBehaviour<ThemeCheck>();
    ie::Node* sets[3];
    for (int i = 0; i < 3; ++i) sets[i] = Group(*root, kSetNames[i], 0, 0, office.size.x, office.size.y);
    BuildHalloween(*sets[1]);
    BuildChristmas(*sets[2]);
    // ThemeCheck::Start skips null sets, so these have to be assigned before it runs.
    check->BasicTheme = sets[0];
    check->HallowenTheme = sets[1];
    check->ChristmasTheme = sets[2];
    // Behind the worker, in front of the room and its furniture.
    const std::string worker = "MainKarakter" + std::to_string(keys::AktifChar.Get());
    // The worker must already be a child of the office. If no node has that name, the decorations
    // stay where Group added them.
    if (ie::Node* w = office.FindChild(worker)) root->SetSiblingIndex(w->siblingIndex());
}

void BuildThemePanel(ie::Node& scene) {
    constexpr float kW = 640, kH = 760;
    ie::Node* card = Modal(scene, "ThemePanel", kW, kH);
    ie::Node* layer = card->parent();
    // The chooser sits on the layer, not on the card; the layer is also what the close button
    // hides, so the panel is kept for the next opening.
    auto* chooser = layer->AddBehaviour<ThemeChooser>();
    kit::BindText(PanelHeader(*card, "artist-palette", kW, "Close", [layer] {
                      SoundManager::Click();
                      layer->SetActive(false);
                      BackgroundAktif::Aktif = false;
                  }),
                  Words(ThemeText::Title));
    kit::BindText(Text(*card, "Line", "", 40, 106, kW - 80, 80, text::Small, color::TextMuted), Words(ThemeText::Line));
    struct Option {
        const char* node;
        Theme theme;
        ThemeText name;
        const char* icon;
        const char* worker;
        ie::Color tile;
    };
    static constexpr Option kOptions[] = {
        {"BasicButton", Theme::Basic, ThemeText::Basic, "potted-plant", "technologist", {226, 238, 252, 255}},
        {"HalloweenButton", Theme::Halloween, ThemeText::Halloween, "jack-o-lantern", "person-vampire", {255, 226, 200, 255}},
        {"ChristmasButton", Theme::Christmas, ThemeText::Christmas, "christmas-tree", "santa-claus", {220, 244, 226, 255}},
    };
    // Three rows of 156 and two gaps of 20 take 508; starting at 200 they end at 708 of the card's
    // 760, which leaves no room for a fourth.
    Stack rows(Inset(Local(*card), 30, 200), 20);
    for (const Option& o : kOptions) {
        const Theme theme = o.theme;
        // The button starts without text because its label is bound further down. The theme is
        // captured by value, so each button keeps its own.
        ie::Button* b = TextButton(*card, o.node, "", rows.Next(156), [chooser, theme] { chooser->Choose(theme); }, o.tile);
        b->outline = color::Outline;
        b->outlineWidth = 2;
        Icon(*b->node, "Worker", o.worker, 20, 18, 120, 120);
        Icon(*b->node, "Deco", o.icon, 120, 70, 70, 70);
        ie::Label* l = ButtonLabel(*b->node);
        l->node->SetRect(210, 20, 340, 60);
        l->color = color::Text;
        l->align = ie::Align::Left;
        l->bold = true;
        kit::BindText(l, Words(o.name));
        ie::Node* inUse = Panel(*b->node, "InUse", 210, 88, 180, 44, color::Good, 22);
        inUse->As<ie::Image>()->outlineWidth = 0;
        ie::Label* u = Text(*inUse, "Text", "", 0, 0, 180, 44, text::Small, color::TextOnDark);
        u->bold = true;
        u->wrap = false;
        kit::BindText(u, Words(ThemeText::InUse));
        const int number = static_cast<int>(theme);
        // Goes through StoredTheme, so an out-of-range key marks Basic, the same set ThemeCheck
        // would show.
        kit::Binder(*layer).Watch([inUse, number] { inUse->SetActive(StoredTheme() == number); });
    }
    layer->SetActive(false);
}

void AttachCharacterChooser(ie::Node& office) {
    office.AddBehaviour<CharacterChooser>();
}

} // namespace ui
