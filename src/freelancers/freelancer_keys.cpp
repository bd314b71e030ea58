/*
 * Reads a slot's stored earning through the shared stored-money reader.
 */
#include "freelancers/freelancer_keys.h"

#include <string>

#include "base/game_state.h"

namespace freelancers {

bool StoredEarning(int n, double* K) {
    return ReadStoredMoney(key::Earning(n).Text(), K);
}

} // namespace freelancers
