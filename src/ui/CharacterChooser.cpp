#include "ui/CharacterChooser.h"

#include "platform/field_registry.h"

int CharacterChooser::choosen = 0;

void CharacterChooser::ResetStatics() {
    choosen = 0;
}

IE_FIELD(CharacterChooser, choosen);
