/*
 * Runs the studio button of the office. Toggle opens and closes the two sub-buttons, LevelCheck
 * locks the entry below kLevel, and Create and Portfolio change the scene through Leave. Update
 * follows the level, the running activity and the number of games.
 */
#include "studio/GameDeviconsSub.h"

#include <string>

#include "base/GameManagerState.h"
#include "base/activity.h"
#include "base/stored_keys.h"
#include "core/GunveSaat.h"
#include "kit/SoundManager.h"
#include "platform/engine.h"
#include "studio/studio_content.h"

using G = GameManagerState;

namespace {

using ie::Show;

// The office's clock and experience are kept before another scene is loaded.
void Leave(const char* scene) {
    SoundManager::Click();
    keys::Exp.Set(G::_Exp);
    keys::SaatKac.Set(GunveSaat::saat_int);
    ie::Engine::Current().LoadScene(scene);
}

} // namespace

void GameDeviconsSub::Start() {
    acik = false;
    Show(_Create, false);
    Show(_Stats, false);
    LevelCheck();
    ShowCount();
    // The task bar shows the chosen icon of the game in development, also after a restart.
    activity::SetAppPicture(studio::IconSprite(keys::SonOyunicon.Get()));
}

void GameDeviconsSub::LevelCheck() {
    const bool locked = G::_Level < kLevel;
    Show(_levelreq, locked);
    if (studioButton) studioButton->interactable = !locked;
    // Sub-buttons left open would still take clicks beside a disabled studio button.
    if (locked && acik) {
        acik = false;
        Show(_Create, false);
        Show(_Stats, false);
    }
}

void GameDeviconsSub::ShowCount() {
    const std::string count = std::to_string(G::AktifOyun);
    // Compared first, so the label is written when the number changes and not in every frame.
    if (_kacoyun && _kacoyun->text != count) _kacoyun->text = count;
}

void GameDeviconsSub::Update(float) {
    // cekildi starts false, so an entry already at level 30 runs LevelCheck once more in its first
    // Update.
    if (!cekildi && G::_Level >= kLevel) {
        cekildi = true;
        LevelCheck();
    }
    if (_creategamesbtn) _creategamesbtn->interactable = !activity::Running();
    ShowCount();
}

void GameDeviconsSub::Toggle() {
    if (studioButton && !studioButton->interactable) return;
    acik = !acik;
    Show(_Create, acik);
    Show(_Stats, acik);
    if (acik && _Stats)
        if (auto* b = _Stats->As<ie::Button>()) b->interactable = keys::YapilanToplamOyun.Get() > 0;
    SoundManager::Click();
    ShowCount();
}

void GameDeviconsSub::Create() {
    if (activity::Running()) return;
    Leave("CreateGames");
}

void GameDeviconsSub::Portfolio() {
    // Tested again because the button's state dates from the moment Toggle opened it.
    if (keys::YapilanToplamOyun.Get() <= 0) return;
    Leave("Games");
}
