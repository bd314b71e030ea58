// What a trip and a full restart keep, read before the wipe and written back after it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace travel {

// Start capital of a country: (place + 1) x the step, 100,000 to 1,000,000.
int64_t StartCapital(int place);

// The country a trip from place leads to: the next on the route, 0 after the last (and a
// place the map marked -1 before the trip to start the route again).
int NextCountry(int place);

struct TripKeeps {
    std::array<int, 6> percentages{}; ///< the coupon upgrades' bonus percentages
    std::array<int, 6> levels{};      ///< and their levels
    int language = 0;
    int dayx = 0; ///< day-speed level
    int miningX = 0, miningMachines = 0, miningUpg = 0;
    int64_t coupons = 0; ///< coupons + the pending coupons of the run
    int crystal = 0;
    int64_t reputation = 0;
    int mapPlace = 0; ///< the new country
    int characterSkin = 0;
    std::array<int, 10> chars{}; ///< "Char1SatinAlindi" .. "Char10SatinAlindi"
    int theme = 0;
    int days = 0;
    std::string name;
    int uniqueId = 0;
    int effects = 0, infos = 0, rewardAds = 0, music = 0; ///< the settings
};

// From the statics and the store, as they are before the wipe.
TripKeeps RememberForTrip();
// The kept values and the fixed values of a new country, into the wiped store and statics.
void ReCharge(const TripKeeps& kept);

struct RestartKeeps {
    int crystal = 0;
    int characterSkin = 0;
    std::array<int, 10> chars{};
    int theme = 0;
};
RestartKeeps RememberForRestart();
void WriteBack(const RestartKeeps& kept);

} // namespace travel
