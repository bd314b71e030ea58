// The rating prompt the office shows once at level 7.
#pragma once

#include "platform/behaviour.h"

class Feedbackmanager : public ie::Behaviour {
public:
    void OnEnable() override; ///< dims the office behind the prompt

    void Feedbacknow(); ///< "OK, sure": answered, opens this game's store page
    void Close2();      ///< the close button: answered too, nothing opened
};
