// The office items bought on the black market and in the shop: a level per item, 0 when
// the item is not owned. Shared state only: the office and the shops read and write it.
#pragma once

#include "base/state_table.h"

#define IE_ITEMSAHNEAYARLAMASI_FIELDS(X)                         \
    X(int, pckasasi, 0)                                          \
    X(int, minivan, 0)                                           \
    X(int, ekran, 0)                                             \
    X(int, Drone, 0)                                             \
    X(int, tatil, 0)                                             \
    X(int, hosting, 0)                                           \
    X(int, fiber, 0)                                             \
    X(int, uydu, 0)                                              \
    X(int, buzdolabi, 0)                                         \
    X(int, kulaklik, 0)                                          \
    X(int, hackbox, 0)                                           \
    X(int, masa, 0)                                              \
    X(int, balon, 0)      /* the hot-air balloon */              \
    X(int, uzaytemasi, 0) /* the space theme */                  \
    X(int, Machines, 0)   /* clicker machines; "itemMachines" */  \
    X(bool, baslangic, false) /* the levels were read in this run */

class itemSahneAyarlamasi {
public:
    IE_STATE_FIELDS(IE_ITEMSAHNEAYARLAMASI_FIELDS)

    static void PrefsData(); ///< every level from its stored key
    // The levels from the store the first time in a run (and again after a reset, which
    // puts baslangic back to false); later calls keep what this run has set.
    static void ReadOncePerRun();
};
