/*
 * Passes reset, content loading and registration on to the core classes. ResetStatics clears just
 * the classes it lists, so static state added to another class needs a reset of its own.
 */
#include "core/core.h"

#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "core/TimeSave.h"
#include "core/clock_view.h"
#include "core/infoManager.h"
#include "core/lvlCheker.h"
#include "core/office_view.h"

namespace core {

void ResetStatics() {
    GameManager::ResetStatics();
    GunveSaat::ResetStatics();
    GunUpgrade::ResetStatics();
    infoManager::ResetStatics();
    TimeSave::ResetStatics();
    lvlCheker::ResetStatics();
}

bool LoadContent(std::string* error) { return GunUpgrade::LoadContent(error); }

void Register(ie::Engine& engine) {
    RegisterClockParts(engine);
    RegisterOfficePrefabs(engine);
}

} // namespace core
