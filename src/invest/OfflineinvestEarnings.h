// The offline-earnings offer. The earners add what they pay per round here.
#pragma once

#include "platform/behaviour.h"

class OfflineinvestEarnings : public ie::Behaviour {
public:
    static double TotalFreelancerEarnings;
    static double TotalYatirimEarnings;    ///< city investments
    static double TotalGameEarnings;       ///< app revenue

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
