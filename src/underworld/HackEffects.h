// The office's glitch while an attack runs: flickering scanlines and a colour tint (the
// analog effect), jumping colour blocks and a shaking office (the digital effect).
#pragma once

#include <cstdint>

#include "platform/behaviour.h"

class HackEffects : public ie::Behaviour {
public:
    ie::Node* _analog = nullptr;
    ie::Node* _digital = nullptr;
    ie::Node* _HackUi = nullptr; ///< the hack panel ("HackPage"), found at start when unset

    void Start() override;
    void Update(float dt) override;
};

// The overlay named "HackGlitch" over the office group, with HackEffects on it; the digital
// part shakes `office`.
ie::Node* BuildHackGlitch(ie::Node& office);

// Cosmetic randomness for the glitch, apart from the game's draws.
class GlitchRandom {
public:
    explicit GlitchRandom(uint64_t seed) : s_(seed ? seed : 1) {}
    float Unit(); ///< 0 to 1
    float Range(float a, float b) { return a + (b - a) * Unit(); }

private:
    uint64_t s_;
};
