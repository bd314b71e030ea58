// A lasting band over every scene while the game cannot be saved. It names the cause (the
// disk is full, the save cannot be written) in the player's language and goes as soon as a
// save works again. It lives in the persistent layer and stays its last child, so it is
// drawn over the head-up display and every panel; taps go through it.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/services.h"

namespace ie {
class Label;
class Node;
}

class SaveWarning : public ie::Behaviour {
public:
    static constexpr const char* kNodeName = "SaveWarning";

    // Puts the warning under the current engine's persistent root unless it is there
    // (a new run, or a start-over that wiped the layer). Called before every frame.
    static void Ensure();

    // The warning's text for a cause in a language ("Dilimiz" number; English otherwise).
    static const std::string& Text(ie::SaveFailure cause, int languageNumber);

    void Update(float dt) override;

private:
    void Build();
    ie::Node* band_ = nullptr;
    ie::Label* label_ = nullptr;
    ie::SaveFailure shown_ = ie::SaveFailure::None;
    int language_ = 0;
};
