// The office music box: with the basic theme a radio on the shelf that opens the music
// panel; a pointing hand shows it to players who never opened it.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class MuzikKutusuScript : public ie::Behaviour {
public:
    ie::Button* button = nullptr;    ///< the radio
    ie::Node* guide = nullptr;       ///< the pointing hand
    ie::Node* musicPanel = nullptr;  ///< found by name ("MusicPanel") when not wired

    void Start() override;          ///< only with "GameTheme" 0; the guide while "MusicGuideBox" is 0
    void Update(float dt) override; ///< tappable only while no activity runs; the hand bobs
    void OpenMusicBox();

private:
    bool guideSeen_ = false; ///< "MusicGuideBox" read 1 (read once, written on opening)
    float time_ = 0.0f;
    float guideY_ = 0.0f;
};
