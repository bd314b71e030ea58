// The whole game: a restart resumes the day close to where it was.
#include <gtest/gtest.h>

#include "core/GunveSaat.h"
#include "core/core_fixture.h"

using core_test::CoreTest;

// Plays the whole game through the boot and plain frames, then checks what a restart restores and
// what stays single. Stopping at 57.8, between two whole seconds, leaves 48 to 57 as the values
// the resumed clock may have.
TEST_F(CoreTest, ARestartResumesTheDayAtTheLastSavedSecond) {
    Boot();
    while (GunveSaat::saat < 57.8f) engine->Frame(core_test::kFrame);
    Restart();
    EXPECT_EQ(GunveSaat::DailyGun, 0);
    EXPECT_LE(GunveSaat::saat, 57.8f);
    EXPECT_GE(GunveSaat::saat, 57.8f - 10.0f) << "saved at least every 10 s";
    EXPECT_EQ(GunveSaat::saat, static_cast<float>(static_cast<int>(GunveSaat::saat))) << "whole seconds";
}

TEST_F(CoreTest, TheOfficeKeepsOneClockAndOneToastController) {
    Boot();
    // Loads the office directly after the boot, so a set-up that added its controllers on every
    // load would be counted twice.
    engine->LoadSceneNow("Sahne");
    for (int i = 0; i < 3; ++i) engine->Frame(core_test::kFrame);
    int clocks = 0, toasts = 0;
    for (const auto& c : engine->persistentRoot().children()) {
        // A destroyed node can still be listed among the children and must not count.
        if (c->destroyed()) continue;
        if (c->name() == "GunveSaat") ++clocks;
        if (c->name() == "infoManager") ++toasts;
    }
    EXPECT_EQ(clocks, 1);
    EXPECT_EQ(toasts, 1);
}
