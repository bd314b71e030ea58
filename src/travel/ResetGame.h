// The full restart: the settings' confirmation (ResetGame) and the transition scene
// "StartOver". Only BTC, the characters, the active character and the theme survive.
#pragma once

#include "platform/behaviour.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class ResetGame : public ie::Behaviour {
public:
    ie::Node* areusure = nullptr;  ///< the confirmation panel (this behaviour's node)
    ie::Label* _areusure = nullptr; ///< its question

    void OnEnable() override { AreYouSure(); }
    void AreYouSure();   ///< shows the confirmation and dims
    void No();           ///< hides it
    void ResetGameBut(); ///< the confirm button: starts Startover
    void isinla();       ///< loads "StartOver"
    bool resetting() const { return resetting_; }

private:
    ie::Routine Startover();
    bool resetting_ = false;
};

class StartOver : public ie::Behaviour {
public:
    ie::Slider* progress = nullptr;
    void Start() override; ///< starts Load
    void isinla();         ///< loads "Loading"

private:
    ie::Routine Load();
};

namespace travel {
void BuildStartOverScene(ie::Node& root); ///< the scene "StartOver"
} // namespace travel
