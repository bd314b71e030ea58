// A released game's stored record, by its number n (the keys are listed in base/stored_keys.h).
#pragma once

#include "base/stored_keys.h"
#include "studio/app_rules.h"

namespace studio {

// The total expense, written as text by the release and as money by the ads.
inline keys::Key<keys::MoneyKind, std::string> ExpenseKey(int n) {
    return keys::Key<keys::MoneyKind, std::string>(keys::GiderlerApp(n).Text());
}

Figures LoadFigures(int n);             ///< A, I, O, D, R of game n
void SaveDayFigures(int n, const Figures& f); ///< I, O, D, R (the ad power is the ads' to write)

} // namespace studio
