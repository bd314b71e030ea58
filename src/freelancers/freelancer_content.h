// The fifteen freelancer slots and the group locks, from content/freelancers.json.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "freelancers/freelancer_rules.h"

namespace freelancers {

struct SlotConfig {
    std::string name;               ///< BuildaWhat
    int64_t hirePrice = 0;          ///< satisfiyati
    int64_t upgradeBase = 0;        ///< upgradefiyati, P
    int firstEarning = 0;           ///< ilkkazandirdigipara, E0
    float cycleSeconds = 0;         ///< SetKazancTimer
    std::array<std::string, 5> looks; ///< sinif1 .. sinif5: icon names
};

struct Config {
    int groupSize = 3;               ///< slots per group; the last of a group reveals the next
    std::vector<float> lockFactors;  ///< KatDeger of lock m = 1, 2, ... (one per group after the first)
    std::vector<SlotConfig> slots;   ///< kSlotCount rows, slot n at index n - 1
    int GroupCount() const { return (kSlotCount + groupSize - 1) / groupSize; }
    int GroupOf(int slot) const { return (slot - 1) / groupSize; } ///< 0 for the first group
    bool RevealsNext(int slot) const { return slot % groupSize == 0 && slot < kSlotCount; }
};

const Config& Content();
bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
bool LoadContent(std::string* error); ///< content/freelancers.json

} // namespace freelancers
