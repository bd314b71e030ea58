#include "ui/CharacterChooser.h"


IE_STATE_DEFINE(CharacterChooser, IE_CHARACTERCHOOSER_FIELDS);

