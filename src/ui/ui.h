// What the game needs from the presentation subsystem (settings, navigation, head-up display)
// as a whole. (The namespace ui holds the kit's builders; this one is presentation.)
#pragma once

namespace presentation {
void ResetStatics(); ///< every class of ui/ back to its program-start values
} // namespace presentation
