// What the game needs from the base layer as a whole.
#pragma once

namespace base {
// Puts the base layer's shared state back to its program-start values. GameManagerState and
// EmailinboxState are reset through the classes that derive from them.
void ResetStatics();
} // namespace base
