// The country background: shows the child of its node that belongs to the country the
// player is in (GameManager::_MapPlace) and hides the others.
#pragma once

#include "platform/behaviour.h"

class ArkaplanAyarla : public ie::Behaviour {
public:
    void Start() override;

    // The child shown for a place: the place itself, clamped into the ten countries (the
    // travel sets -1 for a moment before the trip moves on).
    static int ShownChild(int place);
};
