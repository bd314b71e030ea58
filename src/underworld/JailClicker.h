// The jail scene's controller: the sentence (stored level x 50 days) runs down one day per
// second and by the points of each tap; the first time it is served a contract is offered.
// Signing frees the player with a hack record of 3; refusing serves a second term, after
// which the player leaves with a clean record.
#pragma once

#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

#define IE_JAILCLICKER_FIELDS(X)  \
    X(int, shownDays, 0)          \
    X(bool, contractShown, false)

class JailClicker : public ie::Behaviour {
public:
    ie::Slider* JailSlider = nullptr; ///< the sentence bar; its maximum is the sentence in days
    int jailpuan = 0;                 ///< tap points in the current term
    float timer = 0.0f;               ///< seconds since the current term began
    int timer2 = 0;                   ///< whole seconds of timer
    bool checkfirst = false;          ///< the contract has been offered
    bool mesgul = false;              ///< the bar is frozen
    ie::Label* Days = nullptr;        ///< days left, digits only
    ie::Node* _back = nullptr;        ///< the contract's dimmed backdrop
    ie::Node* _contract = nullptr;    ///< the contract card
    ie::Animator* _anim = nullptr;    ///< the player's animation ("Hapishane" is the jail pose)
    ie::Node* _player = nullptr;      ///< the player behind bars
    ie::Node* _giveup = nullptr;      ///< the give-up confirmation
    ie::Node* secondTermNote = nullptr; ///< shown while the second term runs
    ie::Node* effectParent = nullptr; ///< where the tap effect is spawned; this node when null
    std::string effect = "Effect/JailClickEffect";

    static constexpr int kDaysPerLevel = 50;
    static constexpr int kTapBonus = 20;      ///< days a tap takes off on top of the character speed
    static constexpr float kBarSpeed = 1255;  ///< the bar moves at most this many days per second
    static constexpr float kRemoveTopBarAfter = 0.1f;
    static constexpr float kRemoveSoundAfter = 0.2f;

    // What the jail shows now, for scripts and tests: the days label as a number, and
    // whether the contract is up.
    IE_STATE_FIELDS(IE_JAILCLICKER_FIELDS)
    static JailClicker* current; ///< the controller of the jail shown now

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void JailClick(); ///< a tap anywhere on the jail screen
    void Accept();    ///< sign the contract
    void Disaggre();  ///< refuse it

    void OpenGiveUp();  ///< the give-up confirmation
    void CloseGiveUp();
    void GiveUp();      ///< to the game-over screen

    int Sentence() const; ///< the bar's maximum in days

private:
    ie::Routine RemovePersistent();
    void ShowContract(bool show);
    void SetDays(int days);
};
