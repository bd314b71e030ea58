/*
 * Forwards resetting and prefab registration, so callers need not know the leaderboard's classes.
 */
#include "leaderboard/leaderboard.h"

#include "leaderboard/HSController.h"
#include "leaderboard/LeaderboardPanel.h"

namespace leaderboard {

void ResetStatics() { HSController::ResetStatics(); }

void Register(ie::Engine& engine) { RegisterLeaderboardPrefabs(engine); }

} // namespace leaderboard
