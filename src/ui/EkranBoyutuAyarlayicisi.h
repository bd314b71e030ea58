// Fits a screen to very long displays: when the scene starts on a screen whose long side is
// at least twice its short side, _rect shrinks to 0.78 and _dunyalar grows to 1.29.
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Node;
}

class EkranBoyutuAyarlayicisi : public ie::Behaviour {
public:
    ie::Node* _rect = nullptr;
    ie::Node* _dunyalar = nullptr;

    void Start() override;

    // True for a screen shape (width / height) that counts as very long, either way round.
    static bool VeryLong(float aspect);
};
