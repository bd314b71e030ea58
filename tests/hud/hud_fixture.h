// The real office for a returning player, with a seeded random of its own and a count of
// the clicks the silent audio played.
#pragma once

#include "support/game_test.h"

namespace hud_test {

using game_test::EPP;
using game_test::kFrame;

class HudTest : public game_test::GameFixture {
protected:
    HudTest() : GameFixture(5) {}

    // A returning player with a name: no name entry, no first-start set-up.
    void BeforeEngine() override { SeedReturningPlayer(); }

    void OpenOffice() {
        Commit();
        LoadScene("Sahne", 2);
    }

    // Whole frames for about s seconds.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    int Clicks() const { return audio.PlayCount(ie::AudioChannel::Effects); }
};

} // namespace hud_test
