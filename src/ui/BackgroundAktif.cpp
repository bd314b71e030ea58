/*
 * Holds one shared flag that opening panels raise and closing them clears.
 */
#include "ui/BackgroundAktif.h"

#include "platform/field_registry.h"

bool BackgroundAktif::Aktif = false;

void BackgroundAktif::ResetStatics() {
    Aktif = false;
}

IE_FIELD(BackgroundAktif, Aktif);
