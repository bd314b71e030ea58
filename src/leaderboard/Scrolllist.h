// The ranking list of the leaderboard panel: one entry per readable row of the downloaded
// ranking.
//
// An entry ("Leaderboard/ScoreEntry") has five parts, addressed by position:
//   0: the rank label "ScorePosition", and as its second child the crown
//   1: the picture "icon" (head sprite "Kafalar/kafa" + field 3)
//   2: "ScoreText" (field 1)      3: "ScoreKac" (field 4)      4: a label (field 2)
#pragma once

#include <string>
#include <vector>

#include "platform/behaviour.h"
#include "protocol/ranking.h"

class Scrolllist : public ie::Behaviour {
public:
    static constexpr const char* kEntryPrefab = "Leaderboard/ScoreEntry";

    std::string ScrollEntry = kEntryPrefab; ///< the entry template
    ie::Node* ScrollContain = nullptr;      ///< the list container (the scroll list)
    int yourPosition = 0;                   ///< rank of the entry marked "9999", 0 when none
    ie::Node* LoadingText = nullptr;        ///< shown while loading
    ie::Node* King = nullptr;               ///< the crown of the first entry
    bool loading = true;

    void Start() override;
    void Update(float dt) override;

    // Rebuilds from HSController's last downloaded ranking.
    void getScrollEntrys();
    // Removes every entry, then makes one per row, in order.
    void Rebuild(const std::vector<ie::protocol::RankingRow>& rows);
    // Entries currently in the list (those being removed excluded), in rank order.
    std::vector<ie::Node*> Entries() const;

    static constexpr float kEntryHeight = 104.0f;
    static constexpr float kEntryGap = 10.0f;
};
