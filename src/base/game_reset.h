// Putting the statics of every game class back to their program-start values: tests, the
// full restart and a new run on the same store. Only the scenes table knows every subsystem,
// so the definition lives there (scenes/subsystems.cpp); lower layers call it through here.
#pragma once

void ResetAllGameState();
