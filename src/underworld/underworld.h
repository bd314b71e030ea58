// What the game needs from the underworld as a whole (the jail's screens are built by the
// scenes from jail_view.h and hackUi.h).
#pragma once

namespace underworld {
void ResetStatics(); ///< the jail back to its program-start values
} // namespace underworld
