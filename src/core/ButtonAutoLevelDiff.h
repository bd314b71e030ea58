// Shows a button (the automatic clicker's) once the player is past level 1.
#pragma once

#include "platform/behaviour.h"
#include "platform/node.h"

class ButtonAutoLevelDiff : public ie::Behaviour {
public:
    explicit ButtonAutoLevelDiff(ie::Node* button) : ButtonAuto(button) {}

    ie::Node* ButtonAuto = nullptr; ///< hidden until level 2

    void Update(float dt) override;
};

// host must stay active (it runs the check); button may start hidden.
ButtonAutoLevelDiff* AddShowFromLevel2(ie::Node& host, ie::Node& button);
