// What the offline-earnings offer adds up: the earners add what they pay per round here.
// Shared state only; the offer's screen gets a controller of its own.
#pragma once

#include "base/state_table.h"

#define IE_OFFLINEINVESTEARNINGS_FIELDS(X)                         \
    X(double, TotalFreelancerEarnings, 0.0)                        \
    X(double, TotalYatirimEarnings, 0.0)    /* city investments */ \
    X(double, TotalGameEarnings, 0.0)       /* app revenue */        \
    X(double, OfflineEarnings, 0.0)    /* a day: city investments and apps */ \
    X(double, OfflineFreelancers, 0.0) /* a ten-minute cycle of the freelancers */ \
    X(bool, acildi, false)             /* the offer was started in this run */ \
    X(bool, collectedCash2, false)     /* the offer was collected in this run */

class OfflineinvestEarnings {
public:
    IE_STATE_FIELDS(IE_OFFLINEINVESTEARNINGS_FIELDS)
};
