// The stored keys of the freelancers, by slot (or lock) number; the keys themselves are
// listed in base/stored_keys.h.
#pragma once

#include "base/stored_keys.h"

namespace freelancers {
namespace key {
inline auto Hired(int n) { return keys::OfisSatinAlindimiNum(n); }
inline auto Level(int n) { return keys::OfisUpgradeKacNum(n); }
inline auto Earning(int n) { return keys::OfisKazanclariNum(n); }
inline auto Cycle(int n) { return keys::OfisEnsnMaxKac(n); }
inline auto Milestone(int n) { return keys::OfisMileStone(n); }
inline auto Look(int n) { return keys::FreelancerSinif(n); }
inline auto LockOpen(int m) { return keys::FreelancerUnLocked(m); }
inline auto LockStart(int m) { return keys::Freelancertimesave(m); }
inline constexpr const keys::IntKey& kHiredCount = keys::AcilanToplamOfis;
inline constexpr const keys::IntKey& kGroupsShown = keys::AcilanToplamFreelancerKilidi;
} // namespace key

// The earning per cycle stored for slot n; false (and 0) when none is stored.
bool StoredEarning(int n, double* K);
} // namespace freelancers
