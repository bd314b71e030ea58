#include "core/GunveSaat.h"

#include "platform/field_registry.h"

int GunveSaat::DailyGun = 0;
float GunveSaat::saat = 0.0f;
int GunveSaat::saat_int = 0;
float GunveSaat::maxSaat = 10.0f;
int GunveSaat::hackday = 0;
bool GunveSaat::MailBoosterActive = false;
float GunveSaat::MailBoosterTime = 0.0f;
int GunveSaat::MailBoosterSpeed = 0;

void GunveSaat::ResetStatics() {
    DailyGun = 0;
    saat = 0.0f;
    saat_int = 0;
    maxSaat = 10.0f;
    hackday = 0;
    MailBoosterActive = false;
    MailBoosterTime = 0.0f;
    MailBoosterSpeed = 0;
}

IE_FIELD(GunveSaat, DailyGun);
IE_FIELD(GunveSaat, saat);
IE_FIELD(GunveSaat, saat_int);
IE_FIELD(GunveSaat, maxSaat);
IE_FIELD(GunveSaat, hackday);
IE_FIELD(GunveSaat, MailBoosterActive);
IE_FIELD(GunveSaat, MailBoosterTime);
IE_FIELD(GunveSaat, MailBoosterSpeed);
