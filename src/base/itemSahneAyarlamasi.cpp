/*
 * Copies the stored item levels into static fields, at most once per run when called through
 * ReadOncePerRun. Calling PrefsData directly overwrites the fields with the stored levels, so a
 * level changed only in its field is lost.
 */
#include "base/itemSahneAyarlamasi.h"

#include "base/stored_keys.h"

IE_STATE_DEFINE(itemSahneAyarlamasi, IE_ITEMSAHNEAYARLAMASI_FIELDS);

void itemSahneAyarlamasi::PrefsData() {
    pckasasi = keys::itemPcKasa.Get();
    minivan = keys::itemMinivan.Get();
    ekran = keys::itemEkran.Get();
    Drone = keys::itemDrone.Get();
    tatil = keys::itemTatil.Get();
    hosting = keys::itemHosting.Get();
    fiber = keys::itemFiber.Get();
    uydu = keys::itemUydu.Get();
    buzdolabi = keys::itemDolap.Get();
    kulaklik = keys::itemKulaklik.Get();
    hackbox = keys::itemHackBox.Get();
    masa = keys::itemMasa.Get();
    balon = keys::itemBalon.Get();
    uzaytemasi = keys::itemUzayTema.Get();
    Machines = keys::itemMachines.Get();
}

void itemSahneAyarlamasi::ReadOncePerRun() {
    if (baslangic) return;
    PrefsData();
    baslangic = true;
}
