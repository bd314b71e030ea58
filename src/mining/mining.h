// What the game uses of crypto mining: its content, the "Mining" scene and the office's
// parts (the kept top bar with the daily yield, the offline BTC offer, the BTC finish).
//
//   if (!LoadMiningContent(&error)) ...        // at start, with the other content files
//   RegisterMiningScene(engine);               // "Mining"
//   BuildMiningOfficeParts(officeRoot);        // in the office scene
#pragma once

#include <string>

namespace ie {
class Engine;
class Node;
}

struct MiningContent {
    int machinePrice = 40000; ///< money price of the first machine; the k-th costs it x (1 + (k-1)^2)
};

bool LoadMiningContent(std::string* error);
bool LoadMiningContentText(const std::string& json, const std::string& sourceName, std::string* error);
const MiningContent& MiningSettings();

void ResetMiningStatics(); ///< the mining manager and the offline BTC offer back to program start
void RegisterMiningScene(ie::Engine& engine);
void BuildMiningScene(ie::Node& root);

// The kept "TopCanvasStatic" (made once), the offline BTC offer ("OfflineBtc") and the
// finish-for-BTC button ("BtctoFull") under the task bar.
void BuildMiningOfficeParts(ie::Node& root);
