// Real-time stamps for the offline earnings: "timesaved" is written at each day start and
// twice more in every day.
#pragma once

#include "platform/behaviour.h"

class TimeSave : public ie::Behaviour {
public:
    static bool checker1; ///< the stamp after 2 s of the day is written
    static bool checker2; ///< the stamp after 49 s of the day is written

    // Writes "timesaved": the time now in UTC as ISO 8601 text.
    static void SaveTimer();
    // One frame: the stamps due at the clock's present time.
    static void Step();

    static void ResetStatics();

    void Update(float dt) override;
};
