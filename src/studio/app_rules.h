// The portfolio's arithmetic, apart from any scene: a game's daily growth and income, its
// offline share, the downloads brackets with their ratings, and the price and effect of an
// ad. Random draws come in as arguments, so every case can be checked by hand.
#pragma once

#include <cstdint>
#include <string>

namespace studio {

// A game's running figures: downloads D, online users O, reviews R, income I, ad power A.
struct Figures {
    double indiren = 0;    ///< D
    double Online = 0;     ///< O
    double Reviews = 0;    ///< R
    double gelir = 0;      ///< I
    double reklamgucu = 0; ///< A
};

// What the growth formula reads besides the figures.
struct Reach {
    int growth = 0;      ///< g, 0 until drawn
    int64_t fans = 0;    ///< F
    float stars = 0;     ///< S
    int level = 0;       ///< L
};

// The day's downloads added: ((A + r1 + F + trunc(S x L)) x g / r2) x 0.125.
double DownloadsGained(const Figures& f, const Reach& r, int r1, int r2);
// Online users from the downloads: D / 220 + (g + r1) above 2000 downloads, else D / 3.
double OnlineUsers(double downloads, int growth, int r1);

// The share a game adds to the offline earnings, once its downloads (grown by the start's
// draw) are above 1: O x 8 x g / r3, never below 0, with O from OnlineUsers.
double OfflineShare(double downloads, int growth, int r1, int r3);

// A day's step once the downloads (grown by DownloadsGained) are above 1: sets O, R and I
// and returns the day's income Y paid to the player (never below 0). I grows by Y plus the
// game-earnings bonus.
double GrowDay(Figures* f, int growth, int r1, int r3, int earningBonusPercent);

// The downloads bracket reached and which rating rule applies there.
struct Bracket {
    const char* label = "+10";
    enum class Rating { Keep, FirstOnly, Draw } rating = Rating::Keep;
    int wholeMin = 3, wholeMax = 3, tenthsMin = 1, tenthsMax = 3; ///< j and k of j + k/10
};
Bracket DownloadBracket(double downloads);
// j + k/10 in single precision, as the rating is stored.
inline float RatingOf(int whole, int tenths) { return static_cast<float>(whole) + static_cast<float>(tenths) * 0.1f; }

// The next ad's price for game n (counted from 0) with total expense E: E / 40 + (n x 50000 + 50000).
double AdPrice(double expense, int game);

// What one ad adds; a is the draw from 20 to 998, ads the number bought before it.
int32_t AdPowerGained(int a, int level, int ads); ///< a x L x (ads + 1), 32-bit
int64_t AdFansGained(int level, int ads);         ///< (ads + 1) x L, 32-bit
int32_t AdReputation(int bonusPercent);           ///< 30 + bonus x 30 / 100
int32_t AdCoupons(int bonusPercent);              ///< 20 + bonus x 20 / 100

// A figure as the list shows it: parseDouble(value, 3, 1000000), "0" when that is empty.
std::string FigureText(double value);
std::string RatingText(float stars); ///< "3.2/5"

} // namespace studio
