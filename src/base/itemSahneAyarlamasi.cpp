#include "base/itemSahneAyarlamasi.h"

#include "platform/field_registry.h"

int itemSahneAyarlamasi::pckasasi = 0;
int itemSahneAyarlamasi::minivan = 0;
int itemSahneAyarlamasi::ekran = 0;
int itemSahneAyarlamasi::Drone = 0;
int itemSahneAyarlamasi::tatil = 0;
int itemSahneAyarlamasi::hosting = 0;
int itemSahneAyarlamasi::fiber = 0;
int itemSahneAyarlamasi::uydu = 0;
int itemSahneAyarlamasi::buzdolabi = 0;
int itemSahneAyarlamasi::kulaklik = 0;
int itemSahneAyarlamasi::hackbox = 0;
int itemSahneAyarlamasi::masa = 0;
int itemSahneAyarlamasi::balon = 0;
int itemSahneAyarlamasi::uzaytemasi = 0;
int itemSahneAyarlamasi::Machines = 0;

void itemSahneAyarlamasi::ResetStatics() {
    pckasasi = 0;
    minivan = 0;
    ekran = 0;
    Drone = 0;
    tatil = 0;
    hosting = 0;
    fiber = 0;
    uydu = 0;
    buzdolabi = 0;
    kulaklik = 0;
    hackbox = 0;
    masa = 0;
    balon = 0;
    uzaytemasi = 0;
    Machines = 0;
}

IE_FIELD(itemSahneAyarlamasi, pckasasi);
IE_FIELD(itemSahneAyarlamasi, minivan);
IE_FIELD(itemSahneAyarlamasi, ekran);
IE_FIELD(itemSahneAyarlamasi, Drone);
IE_FIELD(itemSahneAyarlamasi, tatil);
IE_FIELD(itemSahneAyarlamasi, hosting);
IE_FIELD(itemSahneAyarlamasi, fiber);
IE_FIELD(itemSahneAyarlamasi, uydu);
IE_FIELD(itemSahneAyarlamasi, buzdolabi);
IE_FIELD(itemSahneAyarlamasi, kulaklik);
IE_FIELD(itemSahneAyarlamasi, hackbox);
IE_FIELD(itemSahneAyarlamasi, masa);
IE_FIELD(itemSahneAyarlamasi, balon);
IE_FIELD(itemSahneAyarlamasi, uzaytemasi);
IE_FIELD(itemSahneAyarlamasi, Machines);
