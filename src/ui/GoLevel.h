// The generic scene button: loads its scene with the click and keeps the clock's second.
#pragma once

#include <string>

#include "platform/behaviour.h"

class GoLevel : public ie::Behaviour {
public:
    std::string LevelName; ///< the scene it loads

    void Start() override; ///< binds the button of its node
    void Goanywhere();
};
