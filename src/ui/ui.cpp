#include "ui/ui.h"

#include "ui/BottomButtons.h"
#include "ui/ChangeBackgroundMusicUi.h"
#include "ui/CharacterChooser.h"
#include "ui/LeftCanvasAreaStas.h"
#include "ui/MenuSettings.h"
#include "ui/TopAreaText.h"

namespace presentation {

void ResetStatics() {
    BottomButtons::ResetStatics();
    LeftCanvasAreaStas::ResetStatics();
    TopAreaText::ResetStatics();
    CharacterChooser::ResetStatics();
    MenuSettings::ResetStatics();
    ChangeBackgroundMusicUi::ResetStatics();
}

} // namespace presentation
