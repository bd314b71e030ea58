// The life of one toast: after 2 s a new toast may appear, after 1 s more this one goes.
// It fades in and, in its last half second, out.
#pragma once

#include <vector>

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class infoSelf : public ie::Behaviour {
public:
    static constexpr float kBusyTime = 2.0f;
    static constexpr float kLifeTime = 3.0f;

    infoSelf() : busyTurn_(++busyTurns_) {}

    // No toast made so far may clear infoManager::busy any more (a scene start did).
    static void ForgetBusy() { ++busyTurns_; }

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    float age = 0.0f; ///< seconds since the toast appeared

private:
    ie::Routine Life();
    void ReleaseBusy();
    void SetAlpha(float a);

    static int busyTurns_;
    int busyTurn_;
    struct Faded {
        ie::Image* image;
        ie::Label* label;
        unsigned char a, outlineA;
    };
    std::vector<Faded> faded_;
};
