/*
 * Ties the scene names "BaloonReset" and "StartOver" to their builders, so LoadScene can find them
 * by name.
 */
#include "travel/travel.h"

#include "platform/engine.h"
#include "travel/BaloonResetLoad.h"
#include "travel/ResetGame.h"
#include "travel/travel_content.h"

namespace travel {

void Register(ie::Engine& engine) {
    engine.RegisterScene("BaloonReset", BuildTripScene);
    engine.RegisterScene("StartOver", BuildStartOverScene);
}

} // namespace travel
