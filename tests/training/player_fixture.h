// The game's real scenes for a returning player (a name, level 1, $1000). Shared by the
// training and jail tests.
#pragma once

#include <string>

#include "base/game_reset.h"
#include "support/game_test.h"

namespace player_test {

using game_test::EPP;
using game_test::kFrame;

class PlayerTest : public game_test::GameFixture {
protected:
    void BeforeEngine() override { SeedReturningPlayer(); }

    // What the test wrote to the store is committed first, as a frame would have.
    void Load(const std::string& scene, int frames = 2) {
        Commit();
        LoadScene(scene, frames);
    }

    // A new run of the program on the same store, booted; the statics come only from the
    // store, so no returning player is seeded.
    void Restart() {
        Commit();
        ResetAllGameState();
        NewEngine();
        Boot();
    }
};

} // namespace player_test
