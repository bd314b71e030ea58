/*
 * Computes downloads, users, income, rating brackets and ad effects without keeping state. A
 * game's day adds DownloadsGained first and then, above 1 download, calls GrowDay; GrowDay and
 * OfflineShare both take their users from OnlineUsers.
 */
#include "studio/app_rules.h"

#include <cmath>
#include <cstdio>

#include "base/arith.h"
#include "core/ShortScaleString.h"

namespace studio {

double DownloadsGained(const Figures& f, const Reach& r, int r1, int r2) {
    // S x L is a single-precision product, truncated toward zero.
    const float starLevel = r.stars * static_cast<float>(r.level);
    // An infinite or NaN product counts as 0, so it cannot spread into the saved downloads.
    const double starPart = std::isfinite(starLevel) ? std::trunc(static_cast<double>(starLevel)) : 0.0;
    // With no ad power, r1 100, 50 fans and 3.5 stars at level 3 the base is 100 + 50 + 10 = 160;
    // growth 4 and r2 2 make it 160 x 4 / 2 x 0.125 = 40 downloads.
    const double base = f.reklamgucu + r1 + static_cast<double>(r.fans) + starPart;
    return r2 == 0 ? 0.0 : (base * r.growth / r2) * 0.125;
}

double OnlineUsers(double downloads, int growth, int r1) {
    // 1500 downloads give 500 users; 2200 with growth 4 and r1 100 give 10 + 104 = 114.
    return downloads > 2000 ? downloads / 220 + (growth + r1) : downloads / 3;
}

double OfflineShare(double downloads, int growth, int r1, int r3) {
    // Written as a negation so that NaN downloads also end here.
    if (!(downloads > 1) || r3 == 0) return 0.0;
    const double share = OnlineUsers(downloads, growth, r1) * 8 * growth / r3;
    return share > 0 ? share : 0.0;
}

double GrowDay(Figures* f, int growth, int r1, int r3, int earningBonusPercent) {
    f->Online = OnlineUsers(f->indiren, growth, r1);
    // The old count is divided as well, so reviews can fall: 60 reviews, 1500 downloads and growth
    // 4 give (60 + 60) / 3 = 40.
    f->Reviews = (f->Reviews + (f->indiren / 100) * growth) / 3;
    // Needs the users set above. Ad power 200, 500 users, growth 4 and r3 10 give 10 + 40000 =
    // 40010; with a 10 percent bonus gelir grows by 44011, while the returned income stays 40010.
    double income = r3 == 0 ? 0.0 : f->reklamgucu / 20 + (f->Online * 200 * growth) / r3;
    f->gelir += income + income * earningBonusPercent / 100;
    if (income < 0) income = 0;
    return income;
}

Bracket DownloadBracket(double D) {
    using R = Bracket::Rating;
    struct Row {
        double above; // the row applies when D is above this (the first row: at or below 100)
        const char* label;
        R rating;
        int jMin, jMax, kMin, kMax;
    };
    static constexpr Row kRows[] = {
        {100, "+100", R::FirstOnly, 3, 3, 1, 3},     {1000, "+1.000", R::Keep, 0, 0, 0, 0},
        {5000, "+5.000", R::Draw, 3, 3, 1, 9},       {10000, "+10.000", R::Keep, 0, 0, 0, 0},
        {50000, "+50.000", R::Keep, 0, 0, 0, 0},     {100000, "+100.000", R::Keep, 0, 0, 0, 0},
        {500000, "+500.000", R::Draw, 3, 3, 1, 9},   {1e6, "+1 M", R::Keep, 0, 0, 0, 0},
        {1e7, "+10 M", R::Draw, 3, 4, 2, 9},         {1e8, "+100 M", R::Keep, 0, 0, 0, 0},
        {5e8, "+500 M", R::Keep, 0, 0, 0, 0},        {1e9, "+1 B", R::Keep, 0, 0, 0, 0},
        {1e10, "+10 B", R::Draw, 4, 4, 3, 9},        {1e11, "+100 B", R::Keep, 0, 0, 0, 0},
        {5e11, "+500 B", R::Draw, 4, 4, 7, 9},
    };
    Bracket b; // D at or below 100: "+10", the rating kept
    // Rows must stay in rising order, since the last one passed sets the label. 20000 downloads
    // show "+10.000" but keep the rating rule of the 5000 row.
    for (const Row& row : kRows) {
        if (!(D > row.above)) continue;
        b.label = row.label;
        if (row.rating == R::Keep) continue;
        // The last rating row reached decides.
        b.rating = row.rating;
        b.wholeMin = row.jMin;
        b.wholeMax = row.jMax;
        b.tenthsMin = row.kMin;
        b.tenthsMax = row.kMax;
    }
    return b;
}

double AdPrice(double expense, int game) { return expense / 40 + (static_cast<double>(game) * 50000 + 50000); }

int32_t AdPowerGained(int a, int level, int ads) { return WrapMul(WrapMul(a, level), WrapAdd(ads, 1)); }
int64_t AdFansGained(int level, int ads) { return WrapMul(WrapAdd(ads, 1), level); }
// Multiplied before dividing, as 25 / 100 alone would be 0: a bonus of 25 gives 30 + 750 / 100 =
// 37.
int32_t AdReputation(int bonusPercent) { return WrapAdd(30, WrapDiv(WrapMul(bonusPercent, 30), 100)); }
int32_t AdCoupons(int bonusPercent) { return WrapAdd(20, WrapDiv(WrapMul(bonusPercent, 20), 100)); }

std::string FigureText(double value) {
    std::string s = ShortScaleString::parseDouble(value, 3, 1000000);
    return s.empty() ? "0" : s;
}

std::string RatingText(float stars) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f/5", static_cast<double>(stars));
    return buf;
}

} // namespace studio
