#include "freelancers/freelancer_keys.h"

#include "base/EncryptedPlayerPrefs.h"
#include "core/game_state.h"

namespace freelancers {

bool StoredEarning(int n, double* K) {
    const std::string text = EncryptedPlayerPrefs::GetString(key::Earning(n));
    *K = ParseMoneyText(text);
    return !text.empty();
}

} // namespace freelancers
