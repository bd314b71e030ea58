// The office music box.
#include "ui/MuzikKutusuScript.h"

#include <cmath>

#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

void MuzikKutusuScript::Start() {
    if (keys::GameTheme.Get() != 0) {
        node()->SetActive(false); // the themed offices bring their own music
        return;
    }
    if (!musicPanel) musicPanel = ie::Engine::Current().FindAny("MusicPanel");
    // Read once here and from then on only changed by OpenMusicBox, which writes the key in the
    // same step.
    guideSeen_ = keys::MusicGuideBox.Get() == 1;
    if (guide) {
        guide->SetActive(!guideSeen_);
        // The resting height is kept because Update sets pos.y from it afresh; adding each swing
        // to the current position would make the hand drift.
        guideY_ = guide->pos.y;
    }
}

void MuzikKutusuScript::Update(float dt) {
    if (button) button->interactable = !GameManager::isAlindimi;
    if (guide && guide->activeSelf()) {
        time_ += dt;
        guide->pos.y = guideY_ + 8.0f * std::sin(time_ * 5.0f);
    }
}

void MuzikKutusuScript::OpenMusicBox() {
    // Update greys the button only once a frame, so a call can still arrive just after an activity
    // starts.
    if (GameManager::isAlindimi) return; // the music waits while the player works
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kPop));
    keys::MusicGuideBox.Set(1);
    guideSeen_ = true;
    if (musicPanel) musicPanel->SetActive(true);
    if (guide) guide->SetActive(false);
}
