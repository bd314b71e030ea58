// What the wizard's three kinds of option share: a card the player taps, its tick box (a
// toggle) and the look of being chosen. Choosing one clears its siblings, so each page
// holds one choice.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class CreateApplication;

class WizardOption : public ie::Behaviour {
public:
    ie::Toggle* toggle = nullptr; ///< the tick box; on while this option is the choice

    void Choose();            ///< the card's click
    void Deselect();
    bool chosen() const { return toggle && toggle->isOn; }

protected:
    virtual void Apply(CreateApplication& wizard) = 0; ///< writes the choice into the wizard

private:
    void ShowChosen(bool on);
};
