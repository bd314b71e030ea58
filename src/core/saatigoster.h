// The day clock display: a bar filling through the day and the seconds left in it.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class saatigoster : public ie::Behaviour {
public:
    saatigoster(ie::Slider* bar, ie::Label* label) : bar_(bar), label_(label) {}

    void Start() override;
    void Update(float dt) override;

    // The label's text: seconds left in the day, maxSaat - saat_int.
    static std::string SecondsLeftText();

private:
    ie::Slider* bar_ = nullptr;
    ie::Label* label_ = nullptr;
    int shownInt_ = 0;       ///< saat_int and maxSaat behind the label's text
    float shownMax_ = -1.0f;
};
