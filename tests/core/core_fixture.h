// A real engine over a memory store with test settings, a fake clock and a seeded random;
// the game's statics start from their program-start values in every test.
#pragma once

#include "support/game_test.h"

namespace core_test {

using game_test::kFrame;

class CoreTest : public game_test::GameFixture {
protected:
    CoreTest() : GameFixture(7) {}

    // No audio service: the core runs as it does where sound is unavailable.
    ie::Services MakeServices() override {
        ie::Services s = GameFixture::MakeServices();
        s.audio = nullptr;
        return s;
    }

    // A restart: a new run, then the boot.
    void Restart() {
        NewRun();
        Boot();
    }
};

} // namespace core_test
