// What the game needs from the presentation subsystem (settings, navigation, head-up display,
// guides, characters and themes) as a whole. (The namespace ui holds the kit's builders; this
// one is presentation.)
#pragma once

namespace ie {
class Engine;
}

namespace presentation {
void ResetStatics();               ///< every class of ui/ back to its program-start values
void Register(ie::Engine& engine); ///< its prefabs (the guides)
} // namespace presentation
