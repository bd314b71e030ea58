// What the offline-earnings offer adds up: the earners add what they pay per round here.
// Shared state only; the offer's screen gets a controller of its own.
#pragma once

class OfflineinvestEarnings {
public:
    static double TotalFreelancerEarnings;
    static double TotalYatirimEarnings;    ///< city investments
    static double TotalGameEarnings;       ///< app revenue

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
