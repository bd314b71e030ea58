// Real-time stamps for the offline earnings: "timesaved" is written at each day start and
// twice more in every day.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

#define IE_TIMESAVE_FIELDS(X)                                                 \
    X(bool, checker1, false) /* the stamp after 2 s of the day is written */  \
    X(bool, checker2, false) /* the stamp after 49 s of the day is written */

class TimeSave : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_TIMESAVE_FIELDS)

    // Writes "timesaved": the time now in UTC as ISO 8601 text.
    static void SaveTimer();
    // One frame: the stamps due at the clock's present time.
    static void Step();

    void Update(float dt) override;
};
