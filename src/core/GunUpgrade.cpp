#include "core/GunUpgrade.h"

#include "platform/field_registry.h"

int GunUpgrade::Gunxnow = 0;

void GunUpgrade::ResetStatics() {
    Gunxnow = 0;
}

IE_FIELD(GunUpgrade, Gunxnow);
