/*
 * Passes the content load on to the subsystems, with result and error unchanged.
 */
#include "scenes/game_content.h"

#include "scenes/subsystems.h"

bool LoadGameContent(std::string* error) { return LoadSubsystemContent(error); }
