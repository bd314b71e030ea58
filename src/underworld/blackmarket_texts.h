// The black market's own words, in the four languages.
#pragma once

#include <functional>
#include <string>

enum class MarketText {
    Title, Line, Upgrades, Goods, Level, PlaceAgain, ForOffice, Placed, GateTitle, GateLine, Enter, SureTitle, SureBody, Yes, No,
    Purchase,
    Now, ///< the percentage an upgrade gives now; '#' stands for the number
    Count
};

const std::string& MarketWords(MarketText id); ///< in the player's language now
std::function<std::string()> MarketWordsFn(MarketText id); ///< for a text binder
