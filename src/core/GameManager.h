// The office controller: the tap-to-work loop, the finishing of an activity and the hacker
// attack's fight. The game's shared state it derives from is in base/GameManagerState.h:
// controllers of every scene read and write those statics directly; each stored field has
// its key in the checked store and is written through at once by whoever changes it.
#pragma once

#include <string>

#include "base/GameManagerState.h"
#include "platform/asset_names.h"
#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

// The shared fields (GameManager::_Para and the rest) come from GameManagerState.
class GameManager : public GameManagerState, public ie::Behaviour {
public:
    // Puts the shared state and the current controller back to their program-start values.
    static void ResetStatics();

    // ---- the office controller (one per visit of "Sahne") ----

    // The controller of the office shown now; null outside the office. The hack panel's tap
    // area and the BTC finish tap through it.
    static GameManager* current;

    // Objects wired by the office builder (office_view.cpp) or found by name at start.
    ie::Slider* isilerleme = nullptr;        ///< the work bar
    ie::Slider* HackSlider = nullptr;        ///< the attack bar, maximum 200
    ie::Node* HackPage = nullptr;            ///< the hack panel ("HackPage")
    ie::Animator* KarakterAnimasyon = nullptr; ///< the worker's animation; speed is the tap heat
    ie::Node* FireChar1 = nullptr;           ///< fire on the worker
    ie::Node* FireBar = nullptr;             ///< fire on the work bar
    ie::Node* cancelsure = nullptr;          ///< the cancel confirmation
    ie::Node* _SetNameUi = nullptr;          ///< the name entry ("SetNameUi")
    ie::Node* _Balloon = nullptr;            ///< the bought balloon ("Balloon")
    ie::Node* _BalloonGuide = nullptr;       ///< the balloon explanation ("BalloonGuide")
    ie::Node* _FeedbackUi = nullptr;         ///< the rating prompt ("FeedbackUi")
    ie::Node* effectParent = nullptr;        ///< where the effects are spawned; this node when null
    std::string AnaMusic{ie::assets::kSahneMusic};
    std::string HalloweenMusic{ie::assets::kHalloweenMusic};
    std::string ChristmasMusic{ie::assets::kChristmasMusic};
    std::string Effect = "Effect/CashYagmur";
    std::string JobEarned = "Effect/EarnedJob";
    std::string Payout = "Effect/Payout";

    // State.
    int artici = 0;              ///< progress of the activity, or the attack bar's counter
    float hacktimer = 0.0f;      ///< seconds since the attack bar last rose
    bool hackisfix = false;      ///< the activity was dropped for the current attack
    bool oyuntikladim = false;   ///< the app's bar maximum was set in this visit
    float autoclickertimer = 0.0f;
    int Uniqueid = 0;            ///< the player id drawn on the first visit

    // The tap heat's limits and steps.
    static constexpr float kHeatRest = 0.5f;     ///< speed after a completion; no cooling below
    static constexpr float kHeatStep = 0.19f;    ///< added per tap below kHeatCap
    static constexpr float kHeatCap = 4.0f;
    static constexpr float kHeatCooling = 0.015f; ///< per frame while working
    static constexpr float kHeatFireChar = 2.3f;
    static constexpr float kHeatFireBar = 3.7f;  ///< above it each frame adds 1 progress
    static constexpr int kMaxEffects = 18;       ///< tap effects only while the parent has at most this many children
    static constexpr float kHackRiseSeconds = 0.6f;

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void TouchScreen(); ///< one tap on the work area (also the auto clicker and the BTC finish)
    void CancelJob();   ///< ends the activity without reward
    void SureOpen();    ///< toggles the cancel confirmation
    void SpamYonet();   ///< applies the money of an answered spam mail
    void GoBalloon();   ///< the balloon trip
    void GoBalloonGuide();
    void CreateEffect();
    void CreateJobEarned();
    // The payout moment of a job, whatever the toasts do: "+$X" rising over the work area
    // (in front of the worker) and the coins' sound.
    void CreatePayout(int amount);
    ie::Routine KarakterBul(); ///< takes the worker's animator 0.6 s after the start
    // Gives the work bar the maximum of an activity taken during this visit, once, so the
    // bar shows its real total before the first tap. Whoever draws the bar calls it first.
    void KeepBarMaximum();

    // The bar maximum of the activity in progress as the next tap sets it; 0 when none.
    static float TapMaximum(bool firstAppTap, float currentMax);
    // Progress one tap adds to the activity in progress (32-bit, wrapping).
    static int TapProgress();
    // The attack bar's rise every 0.6 s at a level: +2 up to level 14, +4 from 15 on.
    static int HackRise(int level);

private:
    float Heat() const { return KarakterAnimasyon ? KarakterAnimasyon->speed : 0.0f; }
    void SetHeat(float v) { if (KarakterAnimasyon) KarakterAnimasyon->speed = v; }
    ie::Node* EffectParent() { return effectParent ? effectParent : node(); }
    void Complete();
    void Defend();
    void ClearFight();
    void ResolveSceneObjects();
    ie::Routine SpamLater();
    bool barMaximumSet_ = false; ///< the work bar holds the maximum of the activity in progress
};
