// The welcome-back card ("Offline/CollectCash"), the burst when it is collected
// ("Effect/OfflineEarning") and the office's part that holds them.
#pragma once

namespace ie {
class Engine;
class Node;
}

namespace offline {

struct Report;

constexpr const char* kCardPrefab = "Offline/CollectCash";
constexpr const char* kEffectPrefab = "Effect/OfflineEarning";

void RegisterOfflinePrefabs(ie::Engine& engine);
// Puts the report's lines, the away time and the cap note on the card's content.
void FillCard(ie::Node& card, const Report& r);

} // namespace offline
