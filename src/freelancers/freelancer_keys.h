// The stored keys of the freelancers: a word followed by the slot (or lock) number.
#pragma once

#include <string>

namespace freelancers {
namespace key {
inline std::string Of(const char* word, int n) { return word + std::to_string(n); }
inline std::string Hired(int n) { return Of("OfisSatinAlindimiNum", n); }
inline std::string Level(int n) { return Of("OfisUpgradeKacNum", n); }
inline std::string Earning(int n) { return Of("OfisKazanclariNum", n); }
inline std::string Cycle(int n) { return Of("OfisEnsnMaxKac", n); }
inline std::string Milestone(int n) { return Of("OfisMileStone", n); }
inline std::string Look(int n) { return Of("FreelancerSinif", n); }
inline std::string LockOpen(int m) { return Of("FreelancerUnLocked", m); }
inline std::string LockStart(int m) { return Of("Freelancertimesave", m); }
constexpr const char* kHiredCount = "AcilanToplamOfis";
constexpr const char* kGroupsShown = "AcilanToplamFreelancerKilidi";
} // namespace key

// The earning per cycle stored for slot n; false (and 0) when none is stored.
bool StoredEarning(int n, double* K);
} // namespace freelancers
