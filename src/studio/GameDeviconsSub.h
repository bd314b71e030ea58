// The studio's entry in the office: a button locked until level 30 that opens two
// sub-buttons, a new game (the wizard "CreateGames") and the portfolio ("Games"), with
// the number of games on it.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class GameDeviconsSub : public ie::Behaviour {
public:
    static constexpr int kLevel = 30;

    ie::Button* studioButton = nullptr;
    ie::Node* _Create = nullptr;          ///< the create sub-button's node
    ie::Node* _Stats = nullptr;           ///< the portfolio sub-button's node
    ie::Node* _levelreq = nullptr;        ///< the level-requirement marker
    ie::Button* _creategamesbtn = nullptr;
    ie::Label* _kacoyun = nullptr;        ///< the number of games
    bool acik = false;                    ///< sub-buttons shown
    bool cekildi = false;                 ///< the level was read again after reaching 30

    void Start() override;
    void Update(float dt) override;

    void Toggle();    ///< the studio button
    void Create();    ///< the create sub-button
    void Portfolio(); ///< the portfolio sub-button

private:
    void LevelCheck();
    void ShowCount();
};
