// The mining screens' own words, in the four languages.
#pragma once

#include <string>

enum class MiningText { BuyMachine, Upgrade, Machines, PerDay, Mined, FinishNow, Done, OfflineTitle, OfflineLine, Collect, Back, Count };

const std::string& MiningWords(MiningText id);
