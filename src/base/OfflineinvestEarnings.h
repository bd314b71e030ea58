// What the offline-earnings offer adds up: the earners add what they pay per round here.
// Shared state only; the offer's screen gets a controller of its own.
#pragma once

#include "base/state_table.h"

#define IE_OFFLINEINVESTEARNINGS_FIELDS(X)                         \
    X(double, TotalFreelancerEarnings, 0.0)                        \
    X(double, TotalYatirimEarnings, 0.0)    /* city investments */ \
    X(double, TotalGameEarnings, 0.0)       /* app revenue */

class OfflineinvestEarnings {
public:
    IE_STATE_FIELDS(IE_OFFLINEINVESTEARNINGS_FIELDS)
};
