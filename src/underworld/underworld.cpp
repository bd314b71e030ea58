#include "underworld/underworld.h"

#include "underworld/JailClicker.h"

namespace underworld {

void ResetStatics() { JailClicker::ResetStatics(); }

} // namespace underworld
