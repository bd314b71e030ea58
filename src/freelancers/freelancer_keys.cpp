#include "freelancers/freelancer_keys.h"

#include <string>

#include "base/game_state.h"

namespace freelancers {

bool StoredEarning(int n, double* K) {
    // The money's text as stored: empty when absent or tampered with.
    const std::string text = keys::Key<keys::TextKind, std::string>(key::Earning(n).Text()).Get();
    *K = ParseMoneyText(text);
    return !text.empty();
}

} // namespace freelancers
