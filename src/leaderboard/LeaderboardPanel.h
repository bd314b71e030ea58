// What other folders use of the leaderboard: the panel, its entry prefab and the heads.
//
//   RegisterLeaderboardPrefabs(engine);            // once, with the other prefabs
//   ie::Node* lb = BuildLeaderboardPanel(canvas);  // in the office scene; starts hidden
//   lb->SetActive(true);                           // opening posts the score and downloads
#pragma once

#include <string>

#include "platform/behaviour.h"

namespace ie {
class Engine;
class Node;
}
class Scrolllist;

// Registers "Leaderboard/ScoreEntry" (one ranking row: rank with crown, head, name, detail
// and score).
void RegisterLeaderboardPrefabs(ie::Engine& engine);

// Builds the leaderboard panel ("LeaderBoard") under parent, hidden. Showing it opens the
// leaderboard; its close button hides it and clears the dimmed background.
ie::Node* BuildLeaderboardPanel(ie::Node& parent);

// The icon drawn for a head sprite "Kafalar/kafa" + n; unknown heads get a silhouette.
std::string HeadIcon(const std::string& headSprite);

// Binds the shown panel to the kept HSController (on the panel's root).
class LeaderboardPanel : public ie::Behaviour {
public:
    ie::Node* noConnection = nullptr; ///< the panel over the list when no ranking can be shown
    ie::Node* noNetwork = nullptr;    ///< ...its texts for a device without network
    ie::Node* unreachable = nullptr;  ///< ...and for a service that did not answer
    Scrolllist* list = nullptr;
    void OnEnable() override;
    void Update(float dt) override; ///< the reason shown follows the controller's
    void Retry(); ///< the retry button: the network check and the requests again
    static const std::string& YouText(); ///< the own row's badge, in the language
    void OnDisable() override;
    void OnDestroy() override;
    void Close(); ///< hides the panel and undims
};
