// The silent close button: hides its parent panel and clears the dimmed background.
// CloseButton (CloseButton.h) is the same with the bar's click first.
#pragma once

#include <functional>

#include "platform/behaviour.h"

class ClosebuttonBaska : public ie::Behaviour {
public:
    ClosebuttonBaska() = default;
    void Start() override; ///< binds the button on its node (a handler already there runs after)
    void Close();          ///< (the click,) hide the parent panel, undim

protected:
    explicit ClosebuttonBaska(bool withClick) : withClick_(withClick) {}

private:
    bool withClick_ = false;
    std::function<void()> previous_;
};
