// An engine over a memory store, a fake clock, a seeded random and silent audio, with small
// stand-in scenes: "Sahne" holds just the kept clock and the toast controller, "Mining" is a
// scene of play without them, "Loading" is the boot's name. Statics start afresh per test.
#pragma once

#include <functional>

#include "core/clock_view.h"
#include "core/info_view.h"
#include "support/game_test.h"

namespace clock_test {

using game_test::kFrame;

class ClockTest : public game_test::GameFixture {
protected:
    void RegisterScenes(ie::Engine& e) override {
        RegisterClockParts(e);
        e.RegisterScene("Sahne", [this](ie::Node& root) {
            AddGameClock(root);
            BuildNotifications(root);
            if (onOffice) onOffice(root);
        });
        e.RegisterScene("Mining", [](ie::Node&) {});
        e.RegisterScene("Loading", [](ie::Node&) {});
    }

    std::function<void(ie::Node&)> onOffice; ///< extra pieces for the stand-in office
};

} // namespace clock_test
