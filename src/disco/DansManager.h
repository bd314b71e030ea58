// The dance club's game: each tap on the dance button costs money, speeds the crowd up and
// pushes the game clock forward; fast and long dancing sets the guns and the speaker boxes
// on fire, and about a third of the taps win a small gift.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

namespace ie {
class Node;
}

// What scripts and tests read of the dance in progress; a visit starts them afresh.
#define IE_DANSMANAGER_FIELDS(X)                                                        \
    X(bool, dansediyor, false) /* a tap came less than half a second ago */            \
    X(float, timerchecker, 0.0f) /* seconds since the last tap */                      \
    X(int, click, 0)           /* taps of this visit */                                \
    X(int, OdulLotto, 0)       /* the last tap's lottery number, 1 to 100 */           \
    X(bool, odul, false)       /* a gift is showing */                                 \
    X(float, silahtimer, 0.0f) /* seconds since the last tap, for hiding the guns */   \
    X(float, kalabalikHizi, 1.0f) /* the crowd's speed, 1 at rest */                   \
    X(int, sonOdul, 0)         /* the last gift: 1 BTC, 2 coupons, 3 reputation */

class DansManager : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_DANSMANAGER_FIELDS)

    static constexpr float kStopAfter = 0.5f;     ///< seconds without a tap that end a dance
    static constexpr float kCrowdTop = 7.0f;      ///< the crowd speeds up until here
    static constexpr float kCrowdStep = 0.02f;    ///< per tap
    static constexpr float kBoxFlames = 5.0f;     ///< crowd speed above which the boxes burn
    static constexpr float kGunFlames = 6.7f;     ///< and above which the guns burn, clock step doubled
    static constexpr int kGiftAbove = 65;         ///< lottery numbers above it win
    static constexpr float kGiftShown = 2.0f;     ///< seconds a gift picture stays
    static constexpr float kGunsKept = 2.1f;      ///< seconds the guns stay after the last tap
    static constexpr float kStageShrink = 0.003f; ///< per frame, back to scale 1
    static constexpr float kStageGrow = 0.002f;   ///< per tap, up to kStageTop
    static constexpr float kStageTop = 1.05f;
    static constexpr float kGunScale = 1.17f;

    // The scene's parts, wired by the scene builder.
    ie::Node* insanlar = nullptr;   ///< the people on the floor, shown while dancing
    ie::Node* _kalabalik = nullptr; ///< the crowd shown while dancing; its animator is the crowd speed
    ie::Node* kiz1 = nullptr;       ///< the two dancers at rest
    ie::Node* kiz2 = nullptr;
    ie::Node* kiz1dans2 = nullptr;  ///< and dancing
    ie::Node* kiz2dans2 = nullptr;
    ie::Node* people = nullptr;     ///< audience particles
    ie::Node* kutualev = nullptr;   ///< flames of the two speaker boxes
    ie::Node* kutualev2 = nullptr;
    ie::Node* button = nullptr;     ///< the dance button, hidden while dancing
    ie::Node* Canvas = nullptr;     ///< the stage; its animator runs while dancing
    ie::Node* _OdulBtc = nullptr;   ///< the three gift pictures
    ie::Node* _OdulQr = nullptr;
    ie::Node* _OdulRp = nullptr;
    ie::Node* _Guides = nullptr;    ///< the introduction panel

    // Found or spawned at start.
    ie::Node* _character = nullptr; ///< "MainKarakter" + the active character
    ie::Node* silah1 = nullptr;     ///< money guns in the right and left hand
    ie::Node* silah2 = nullptr;
    ie::Node* sagalev = nullptr;    ///< the guns' flames
    ie::Node* solalev = nullptr;
    ie::Node* _eff1 = nullptr;      ///< the guns' money particles
    ie::Node* _eff2 = nullptr;

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void DansClick();  ///< the dance button
    void Diskocikis(); ///< the exit: back to the office

    // The crowd speed after one tap at speed s.
    static float NextCrowdSpeed(float s) { return s < kCrowdTop ? s + kCrowdStep : s; }

private:
    ie::Routine FindHands();
    ie::Routine SagSilahGonder();
    ie::Routine SolSilahGonder();
    ie::Routine HideGift();
    ie::Node* SpawnGun(const char* hand, bool pointRight);
    void OdulVer();
    void StartDancing();
    void StopDancing();
    void ShowFlames(bool guns, bool boxes);
    void Particles(bool on);
    void SaveMoney() const;

    float stageScale_ = 1.0f; ///< canvashizi: the stage's scale when the dance started
    bool restShown_ = true;   ///< the resting dancers are on the stage
};
