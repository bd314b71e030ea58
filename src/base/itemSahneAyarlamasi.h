// The office items bought on the black market and in the shop: a level per item, 0 when
// the item is not owned. Shared state only: the office and the shops read and write it.
#pragma once

class itemSahneAyarlamasi {
public:
    static int pckasasi;
    static int minivan;
    static int ekran;
    static int Drone;
    static int tatil;
    static int hosting;
    static int fiber;
    static int uydu;
    static int buzdolabi;
    static int kulaklik;
    static int hackbox;
    static int masa;
    static int balon;      ///< the hot-air balloon
    static int uzaytemasi; ///< the space theme
    static int Machines;   ///< clicker machines; "itemMachines"

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
