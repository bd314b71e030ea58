// The black market's entrance: a one-time fee of 500 BTC behind a confirmation, after which
// the entrance leads straight into the market.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

#define IE_BLACKMARKETACCESS_FIELDS(X) \
    X(int, BlackMarketOpened, 0) /* mirror of "BlackMarketAccess", read when the entrance starts */

class BlackMarketAccess : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_BLACKMARKETACCESS_FIELDS)

    static constexpr int kFee = 500;

    ie::Node* areusure = nullptr; ///< the confirmation panel
    ie::Node* btclimit = nullptr; ///< the price badge, until the market is open

    void Start() override;
    void GoMarket();    ///< the entrance button
    void AreusureYES(); ///< the confirmation's yes
    void AreusureNO();  ///< the confirmation's no
};
