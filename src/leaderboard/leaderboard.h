// What the game needs from the leaderboard as a whole.
#pragma once

namespace ie {
class Engine;
}

namespace leaderboard {
void ResetStatics();               ///< the client back to its program-start values
void Register(ie::Engine& engine); ///< the ranking rows
} // namespace leaderboard
