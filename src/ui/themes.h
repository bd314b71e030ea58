// The office's decoration themes (basic, Halloween, Christmas), each with its character,
// its decorations and its music, and the panel that picks one.
//
// Node names: "ThemeCheck" in the office with "BasicTheme", "HallowenTheme" (with the broom
// "supurge" and the cauldron "kazan") and "ChristmasTheme"; the panel "ThemePanel" with the
// buttons "BasicButton", "HalloweenButton", "ChristmasButton"; "ThemesButton" in the menu.
#pragma once

#include <string_view>

#include "platform/behaviour.h"
#include "platform/node.h"
#include "platform/routine.h"

enum class Theme { Basic = 0, Halloween = 1, Christmas = 2 };

// The theme's character ("AktifChar") and its song.
int ThemeCharacter(Theme theme);
std::string_view ThemeMusic(Theme theme);

// Shows the decorations of the stored theme when its scene starts.
class ThemeCheck : public ie::Behaviour {
public:
    ie::Node* BasicTheme = nullptr;
    ie::Node* HallowenTheme = nullptr;
    ie::Node* ChristmasTheme = nullptr;
    void Start() override;
};

// The broom flies for 12.5 s of every 52.5 s; the cauldron bubbles while a task runs.
class HalloweenControls : public ie::Behaviour {
public:
    static constexpr float kBroomFrom = 40.0f;
    static constexpr float kCycle = 52.5f;

    ie::Node* supurge = nullptr;
    ie::Node* kazan = nullptr;
    float timer = 0;

    void Update(float dt) override;
};

// The theme panel's buttons: store the theme and its character, play its music and open
// the office again a second later.
class ThemeChooser : public ie::Behaviour {
public:
    static constexpr float kReloadAfter = 1.0f;
    void Choose(Theme theme);
    bool choosing() const { return choosing_; }

private:
    ie::Routine ReloadLater();
    bool choosing_ = false;
};

namespace ui {

// The three decoration sets in the office, behind the worker.
void BuildThemeDecorations(ie::Node& office);

// The theme panel "ThemePanel" (hidden) and its button "ThemesButton" on the menu's card.
void BuildThemePanel(ie::Node& scene);

// Sets CharacterChooser::choosen from the office's worker (and makes one if it has none).
void AttachCharacterChooser(ie::Node& office);

} // namespace ui
