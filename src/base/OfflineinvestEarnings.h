// What the offline-earnings offer adds up: the earners add what they pay per round here.
// Shared state only; the offer's screen gets a controller of its own.
#pragma once

#include <optional>
#include <string>

#include "base/state_table.h"
#include "platform/datetime.h"

#define IE_OFFLINEINVESTEARNINGS_FIELDS(X)                         \
    X(double, TotalFreelancerEarnings, 0.0)                        \
    X(double, TotalYatirimEarnings, 0.0)    /* city investments */ \
    X(double, TotalGameEarnings, 0.0)       /* app revenue */        \
    X(double, OfflineEarnings, 0.0)    /* a day: city investments and apps */ \
    X(double, OfflineFreelancers, 0.0) /* a ten-minute cycle of the freelancers */ \
    X(bool, acildi, false)             /* the offer was started in this run */ \
    X(bool, collectedCash2, false)     /* the offer was collected in this run */ \
    X(std::string, previousTimesaved, "") /* "timesaved" as the previous run left it */ \
    X(bool, previousTimesavedRead, false) /* ...read in this run */

class OfflineinvestEarnings {
public:
    IE_STATE_FIELDS(IE_OFFLINEINVESTEARNINGS_FIELDS)

    // The last time the previous run was seen: "timesaved" read once per run, at the boot or
    // at the office's first start, before this run's clock stamps it again. Every offer of
    // time away measures from this, however late it asks.
    static std::optional<ie::DateTime> PreviousRunSaved();
};
