// The ground of the portfolio and valley tests: a returning player, the investments'
// content, and the kept day clock ahead of the kept portfolio day, as the office makes them.
#pragma once

#include <string>

#include "core/GunveSaat.h"
#include "invest/investSystem.h"
#include "invest/portfolio_content.h"
#include "support/game_test.h"

class InvestFixture : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string error;
        ASSERT_TRUE(portfolio::LoadContent(&error)) << error;
    }
    void BeforeEngine() override { SeedReturningPlayer(); }
    void KeepClockAndSystem() {
        engine->persistentRoot().CreateChild("DayClock")->AddBehaviour<GunveSaat>();
        portfolio::KeepSystem();
    }
    // Runs to the next day start and a little past it.
    void NextDay() {
        GunveSaat::saat = GunveSaat::maxSaat;
        Wait(0.5);
    }
};
