// The portfolio's day start on a late save: eleven bought investments and thirteen valley
// buildings, each day start adding every sum (with its stored key) and paying the valley.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "invest/investSystem.h"
#include "tests/support/test_services.h"
#include "platform/engine.h"
#include "scenes/scenes.h"

namespace {

void BM_PortfolioDayStart(benchmark::State& state) {
    game_test::TestServices services(4);
    std::string error;
    if (!services.ConfigurePrefs(&error)) std::abort();
    ResetAllGameState();
    ie::Engine engine(services.AsServices());
    using P = EncryptedPlayerPrefs;
    for (int k = 1; k <= 11; ++k) {
        P::SetInt("invest" + std::to_string(k) + "bool", 1);
        P::SetInt("invest" + std::to_string(k) + "upgrade", 5000);
    }
    for (int i = 0; i < 13; ++i) {
        P::SetInt("BuildCheck" + std::to_string(i), 1);
        P::SetInt("GunlukSliconKazanc" + std::to_string(i), 40000000);
    }
    GameManager::MarketSliconUpgrade = 20;
    investSystem::LoadOwned();
    for (auto _ : state) {
        investSystem::DayStart();
        investSystem::invest1cash = 0; // keep the sums from reaching their ceiling
    }
    ResetAllGameState();
}
BENCHMARK(BM_PortfolioDayStart);

} // namespace
