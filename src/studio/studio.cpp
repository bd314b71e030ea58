/*
 * Forwards the game's start-up, office and reset calls to the studio parts that do the work, and
 * keeps no state of its own.
 */
#include "studio/studio.h"

#include "studio/AppSysteminsta.h"
#include "studio/CreateApplication.h"
#include "studio/games_view.h"
#include "studio/launch_view.h"
#include "studio/studio_content.h"
#include "studio/wizard_view.h"

namespace studio {

// Each call hands the same engine to one part, so a new studio prefab or scene needs its own line
// here.
void Register(ie::Engine& engine) {
    AppSysteminsta::RegisterPrefab(engine);
    RegisterLaunchPrefab(engine);
    RegisterWizardScene(engine);
    RegisterGamesScene(engine);
}

void BuildOfficeParts(ie::Node& officeScene) { BuildStudioEntry(officeScene); }

void KeepSimulators() { AppSysteminsta::Keep(); }

void ResetStatics() { CreateApplication::ResetStatics(); }

} // namespace studio
