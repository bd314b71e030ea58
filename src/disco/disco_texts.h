// The club's own words in the four languages (the guide texts come from the Lang table).
#pragma once

#include <functional>
#include <string>

enum class DiscoText {
    Title,     ///< the club's name on its sign
    Dance,     ///< the dance button
    Fans,      ///< the fans label's caption
    Money,     ///< the money label's caption
    Next,      ///< the first guide page's button
    Ok,        ///< the second guide page's button
    GiftBtc,   ///< the gift cards
    GiftCoupons,
    GiftReputation,
    Count
};

const std::string& DiscoWords(DiscoText id); ///< in the language in use
std::function<std::string()> DiscoWordsFn(DiscoText id); ///< for a label that follows the language
