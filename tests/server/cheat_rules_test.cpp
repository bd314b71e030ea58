// The cheat detector's decisions and the rate limiter.
#include <gtest/gtest.h>

#include "server/cheat_rules.h"

namespace ies {
namespace {

ScorePost Post(int64_t score, const std::string& name = "Ada", int img = 1) {
    ScorePost p;
    p.uniqueId = 7;
    p.name = name;
    p.score = score;
    p.imgnum = img;
    p.scoreText = std::to_string(score);
    return p;
}

PlayerRecord Previous(int64_t score, int64_t lastPostMs, bool flagged = false, int strikes = 0) {
    PlayerRecord r;
    r.name = "Ada";
    r.score = score;
    r.imgnum = 1;
    r.lastPostMs = lastPostMs;
    r.flagged = flagged;
    r.strikes = strikes;
    return r;
}

TEST(CheatRules, BoundFollowsTheGrantTableAndThePercentage) {
    CheatPolicy p;
    p.maxReputationPercent = 0;
    // 120 actions a second, 510 reputation each at most.
    EXPECT_EQ(MaxReputationPerSecond(p), 120 * 510);
    p.maxReputationPercent = 100;
    EXPECT_EQ(MaxReputationPerSecond(p), 120 * 1020);
    p.graceSeconds = 0;
    EXPECT_EQ(MaxReputationGain(p, 10000), 10 * 120 * 1020);
    EXPECT_EQ(MaxReputationGain(p, -5000), 120 * 1020) << "a clock going back still allows one second";
    // A century of play saturates instead of overflowing.
    p.maxReputationPercent = 1000000;
    EXPECT_EQ(MaxReputationGain(p, INT64_MAX), INT64_MAX);
}

TEST(CheatRules, DecisionsTable) {
    CheatPolicy p; // 1000 %, grace 60 s: 673,200 per second
    const int64_t now = 1'000'000'000;
    const int64_t perSecond = MaxReputationPerSecond(p);
    struct Case {
        const char* what;
        std::optional<PlayerRecord> previous;
        ScorePost post;
        Decision decision;
        int status;
    } cases[] = {
        {"first post, modest", std::nullopt, Post(5000), Decision::Store, 200},
        {"first post, beyond a week of play", std::nullopt, Post(perSecond * (7 * 24 * 3600 + 61)), Decision::Flag, 422},
        {"higher score in time", Previous(100, now - 3600'000), Post(100 + perSecond * 3600), Decision::Store, 200},
        {"higher score too soon", Previous(100, now - 1000), Post(100 + perSecond * 62), Decision::Strike, 422},
        {"too soon, third time", Previous(100, now - 1000, false, 2), Post(100 + perSecond * 62), Decision::Flag, 422},
        {"score went down", Previous(5000, now - 1000), Post(4999), Decision::Refuse, 409},
        {"identical post again", Previous(5000, now - 1000), Post(5000), Decision::Refuse, 409},
        {"same score, new name", Previous(5000, now - 1000), Post(5000, "Ada L"), Decision::Store, 200},
        {"same score, new picture", Previous(5000, now - 1000), Post(5000, "Ada", 2), Decision::Store, 200},
        {"flagged player", Previous(5000, now - 3600'000, true), Post(6000), Decision::Refuse, 422},
    };
    for (const auto& c : cases) {
        const Verdict v = JudgePost(p, c.previous, c.post, now);
        EXPECT_EQ(v.decision, c.decision) << c.what << ": " << v.reason;
        EXPECT_EQ(v.status, c.status) << c.what;
        EXPECT_FALSE(v.reason.empty()) << c.what;
    }
}

TEST(CheatRules, RateLimiterRefillsAndKeepsKeysApart) {
    RateLimiter limiter(60, 2); // one a second, bursts of two
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_FALSE(limiter.Allow("a", 10));
    EXPECT_TRUE(limiter.Allow("b", 10)) << "another key has its own bucket";
    EXPECT_FALSE(limiter.Allow("a", 900));
    EXPECT_TRUE(limiter.Allow("a", 1010));
    EXPECT_FALSE(limiter.Allow("a", 1020));
}

TEST(CheatRules, RateLimiterStaysBoundedAndRefusesNewcomersWhenAllAreBusy) {
    RateLimiter limiter(60, 1, 3);
    EXPECT_TRUE(limiter.Allow("a", 0));
    EXPECT_TRUE(limiter.Allow("b", 0));
    EXPECT_TRUE(limiter.Allow("c", 0));
    EXPECT_FALSE(limiter.Allow("d", 10)) << "all three buckets are empty: no room";
    EXPECT_EQ(limiter.size(), 3u);
    EXPECT_TRUE(limiter.Allow("d", 5000)) << "refilled buckets are swept";
    EXPECT_LE(limiter.size(), 3u);
    RateLimiter off(0, 1);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(off.Allow("x", 0));
}

} // namespace
} // namespace ies
