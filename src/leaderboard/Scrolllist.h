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

    // The score on the right as players read it: the protocol's "*" becomes a space
    // ("1.234*Million" shows "1.234 Million"); what is posted and stored keeps it.
    static std::string ShownScoreText(std::string text);

    // The player's own row: the name as the service keeps it and the picture. The service
    // never marks it (its ranking request names no player), so the list finds it itself.
    struct OwnEntry {
        std::string name;
        int imgnum = 0;
        static OwnEntry Now(); ///< from the stored name and the active character
    };
    static constexpr size_t kServerNameLength = 20; ///< code points the service keeps of a name
    static bool IsOwnRow(const ie::protocol::RankingRow& row, const OwnEntry& own);

    static constexpr float kEntryHeight = 104.0f;
    static constexpr float kEntryGap = 10.0f;
};
