// The silent close button: hides its parent panel and clears the dimmed background.
#pragma once

#include <functional>

#include "platform/behaviour.h"

class ClosebuttonBaska : public ie::Behaviour {
public:
    void Start() override; ///< binds the button on its node (a handler already there runs after)
    void Close();

private:
    std::function<void()> previous_;
};
