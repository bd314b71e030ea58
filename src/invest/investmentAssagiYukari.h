// The portfolio's list panel that slides up over the city and back down: the up arrow
// shows it, the down arrow slides it away and hides the list when it is down.
#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"

class investmentAssagiYukari : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    void YukariCik(); ///< slide up
    void Assagiin();  ///< slide down

    ie::Node* downArrow = nullptr;
    ie::Node* upArrow = nullptr;
    ie::Node* list = nullptr;
    float upY = 0, downY = 0; ///< where the panel stands up and down
    static constexpr float kSlideSeconds = 0.35f;
    static constexpr float kHideAfter = 1.1f;

private:
    ie::Routine HideLater();
    float target_ = 0;
    int slide_ = 0; ///< counts the slides, so a late hide of an older slide does nothing
};
