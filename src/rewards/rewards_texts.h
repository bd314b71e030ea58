// The rewards' own words in the four languages (the game's fixed texts come from Lang).
#pragma once

#include <functional>
#include <string>

enum class RewardText {
    Mins,        ///< after the minutes of the gift countdown
    NotYet,      ///< the hint when the gift is not due
    TapLlama,    ///< under the llama
    Reputation,
    Coupons,
    OfferTitle,  ///< the reward panel's title
    Watch,       ///< the watch button, ready
    Loading,     ///< the watch button, waiting
    MaybeLater,
    RewardBtc,   ///< what each reward gives
    RewardTaps,
    RewardDouble,
    RewardInvest,
    RewardFreelancer,
    CardTitle,   ///< the video card about the game
    CardLine1,
    CardLine2,
    CardLine3,
    CardSkip,    ///< closing the card early
    CardKeep,    ///< while the card plays: watch to the end
    Count
};

const std::string& RewardWords(RewardText id); ///< in the language in use
std::function<std::string()> RewardWordsFn(RewardText id); ///< for a label that follows the language
