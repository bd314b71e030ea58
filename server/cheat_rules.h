// The cheat detector: which score posts are plausible, and the per-player and per-address
// rate limits. The decision is pure (given the stored row and the clock), so the stores can
// run it inside their transaction.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace ies {

struct CheatPolicy {
    // Highest reputation percentage (the coupon upgrade) a player is assumed to have.
    int64_t maxReputationPercent = 1000;
    // Seconds of play granted to a player's first post (nothing is known about them yet).
    int64_t firstPostWindowSeconds = 7 * 24 * 3600;
    // Added to every interval: clock jitter and requests delayed in transit.
    int64_t graceSeconds = 60;
    // Implausible posts of a ranked player before it is flagged (each one is refused).
    int strikesToFlag = 3;
};

// Reputation the game can grant at most per second of play under the policy.
int64_t MaxReputationPerSecond(const CheatPolicy& policy);
// Reputation the game can grant at most in elapsedMs of play (saturating, never negative).
int64_t MaxReputationGain(const CheatPolicy& policy, int64_t elapsedMs);

// What the store knows about a player before this post.
struct PlayerRecord {
    std::string name;
    int64_t score = 0;
    int imgnum = 0;
    int64_t lastPostMs = 0; ///< server time of the last accepted post
    bool flagged = false;
    int strikes = 0;        ///< implausible posts so far
};

struct ScorePost {
    int64_t uniqueId = 0;
    std::string name; ///< cleaned
    int64_t score = 0;
    int imgnum = 0;
    std::string scoreText;
};

enum class Decision {
    Store,    ///< take the post as the player's entry
    Strike,   ///< refuse the post, count it against the player (the entry stays as it was)
    Flag,     ///< refuse the post and mark the player, which keeps it off the ranking
    Refuse,   ///< change nothing
};

struct Verdict {
    Decision decision = Decision::Refuse;
    int status = 500;    ///< HTTP status to answer with
    std::string reason;  ///< for the log; never holds secrets
};

Verdict JudgePost(const CheatPolicy& policy, const std::optional<PlayerRecord>& previous, const ScorePost& post,
                  int64_t nowMs);

// Token buckets keyed by text (a player id or an address). Thread-safe; memory bounded by
// maxKeys (idle full buckets are dropped first; when all are busy, new keys are refused).
class RateLimiter {
public:
    // perMinute 0 switches the limit off. burst is the bucket's size.
    RateLimiter(double perMinute, double burst, size_t maxKeys = 100000);
    bool Allow(const std::string& key, int64_t nowMs);
    bool enabled() const { return perMs_ > 0; }
    size_t size() const;

private:
    struct Bucket {
        double tokens;
        int64_t updatedMs;
    };
    void Sweep(int64_t nowMs);
    double perMs_;
    double burst_;
    size_t maxKeys_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

} // namespace ies
