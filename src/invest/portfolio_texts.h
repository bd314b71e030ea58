// The portfolio's and the valley's own words in the four languages.
#pragma once

#include <string>

namespace portfolio {

const std::string& Title(int k); ///< "Design Company" ... "Pizza Shop", in the player's language
// "Upgrade your design company Earn Daily 3x" for the multiplier that the upgrade gives.
std::string UpgradeLine(const std::string& place, int nextMultiplier);

enum class Text {
    Upgrade,     ///< "UPGRADE"
    Congrats,
    Collected,
    Buy,
    ADay,
    ScreenTitle,
    ScreenLine,
    CityButton,
    PortfolioButton,
    DailyIncome,
    MyBusinesses,
    ForSale,
    TapToCollect,
    ValleyButton,
    ValleyTitle,
    ValleyLine,
    Owned,
    SiliconLevel,
};
const std::string& Say(Text id);

} // namespace portfolio
