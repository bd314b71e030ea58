#include "base/OfflineinvestEarnings.h"

#include "platform/field_registry.h"

double OfflineinvestEarnings::TotalFreelancerEarnings = 0.0;
double OfflineinvestEarnings::TotalYatirimEarnings = 0.0;
double OfflineinvestEarnings::TotalGameEarnings = 0.0;

void OfflineinvestEarnings::ResetStatics() {
    TotalFreelancerEarnings = 0.0;
    TotalYatirimEarnings = 0.0;
    TotalGameEarnings = 0.0;
}

IE_FIELD(OfflineinvestEarnings, TotalFreelancerEarnings);
IE_FIELD(OfflineinvestEarnings, TotalYatirimEarnings);
IE_FIELD(OfflineinvestEarnings, TotalGameEarnings);
