// The soft lights floating up behind the office: they rest while a panel dims the screen
// (BackgroundAktif::Aktif) and rise again when it clears.
#pragma once

#include "platform/behaviour.h"

class ParticleBackground : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

private:
    bool shownDim_ = false;
};
