// The day-speed label: "1x" at the first level up to "4x", and "5x" at the top one.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class GunXText : public ie::Behaviour {
public:
    explicit GunXText(ie::Label* label) : label_(label) {}

    static std::string TextFor(int level); ///< level 0 -> "1x" ... 4 -> "5x"

    void Start() override { Refresh(); }
    void Refresh(); ///< shows the stored level ("ZmnTommy")

private:
    ie::Label* label_ = nullptr;
};
