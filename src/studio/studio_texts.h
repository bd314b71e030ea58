// The studio's own words in the four languages (the rest come from the Lang table).
#pragma once

#include <string>

namespace studio {
enum class Text {
    Studio,
    NewGame,
    MyGames,
    LevelNeeded,
    Step,
    StepPlatform,
    StepCategory,
    StepName,
    StepFocus,
    StepBuild,
    NamePlaceholder,
    CostPrefix,
    ClickUnit,
    ReleasedPrefix,
    ReleasedSuffix,
    OutNow,
    GamesReleased,
    Ads,
    Rating,
    TapToBuild,
    NoGamesYet,
    Previous,
    WorkBar,
    Count
};
const std::string& Say(Text id);               ///< in the language chosen now
const std::string& Say(Text id, int language); ///< "Dilimiz" 1 to 4
} // namespace studio
