/*
 * Gathers the static resets and the prefab registration of the presentation classes behind two
 * calls. A class that gains statics must join the reset list, or its old values survive.
 */
#include "ui/ui.h"

#include "ui/BottomButtons.h"
#include "ui/ChangeBackgroundMusicUi.h"
#include "ui/CharacterChooser.h"
#include "ui/LeftCanvasAreaStas.h"
#include "ui/MenuSettings.h"
#include "ui/TopAreaText.h"
#include "ui/guides.h"

namespace presentation {

void ResetStatics() {
    BottomButtons::ResetStatics();
    LeftCanvasAreaStas::ResetStatics();
    TopAreaText::ResetStatics();
    CharacterChooser::ResetStatics();
    MenuSettings::ResetStatics();
    ChangeBackgroundMusicUi::ResetStatics();
    GuidesScript::ResetStatics();
}

void Register(ie::Engine& engine) { ui::RegisterGuidePrefabs(engine); }

} // namespace presentation
