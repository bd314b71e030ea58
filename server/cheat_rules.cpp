// The cheat detector's rules.
#include "cheat_rules.h"

#include <algorithm>
#include <limits>

namespace ies {
namespace {

// How much reputation the game can grant per second of play.
//
// Every reputation gain is a grant from an action (the grant table of the game state):
//   app finished 100, training finished 50, mail job 20, freelancer hired 80, upgraded 10,
//   milestone 500, city investment built 90, upgraded 10, milestone 20, mining machine 150,
//   app optimisation 30, shop purchase 80, reward (llama gift) 500; besides the table an ad
//   for an app grants 30 and a disco gift 7. None grants more than 500 on its own, and the
//   most one press can set off is an upgrade that reaches a milestone: 10 + 500 = 510.
// A grant with base r under the reputation upgrade CR adds (CR * r) / 100 + r, so one action
// adds at most 510 * (1 + CRmax / 100). CR only grows with coupons and has no fixed ceiling,
// so CRmax is a setting (maxReputationPercent).
// Actions need presses: a button fires once per press and hold-to-repeat fires every 0.1 s
// (10 per second); a press takes at least one frame. Two fingers, each pressing once per
// frame at 60 frames a second, make at most 120 granting actions a second.
// So per second: 120 * (510 + 510 * CRmax / 100). This is a ceiling no honest player
// reaches (money runs out long before); it exists to stop edited saves and forged posts,
// not to model play.
constexpr int64_t kMaxBaseGrantPerAction = 510;
constexpr int64_t kMaxGrantingActionsPerSecond = 120;

int64_t SaturatingMul(int64_t a, int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    if (a > std::numeric_limits<int64_t>::max() / b) return std::numeric_limits<int64_t>::max();
    return a * b;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    if (a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
    return a + b;
}

} // namespace

int64_t MaxReputationPerSecond(const CheatPolicy& policy) {
    const int64_t percent = std::clamp<int64_t>(policy.maxReputationPercent, 0, 1000000);
    const int64_t perAction = kMaxBaseGrantPerAction + (percent * kMaxBaseGrantPerAction) / 100;
    return SaturatingMul(kMaxGrantingActionsPerSecond, perAction);
}

int64_t MaxReputationGain(const CheatPolicy& policy, int64_t elapsedMs) {
    const int64_t seconds = SaturatingAdd(std::max<int64_t>(elapsedMs, 0) / 1000, std::max<int64_t>(policy.graceSeconds, 0));
    return SaturatingMul(MaxReputationPerSecond(policy), std::max<int64_t>(seconds, 1));
}

Verdict JudgePost(const CheatPolicy& policy, const std::optional<PlayerRecord>& previous, const ScorePost& post,
                  int64_t nowMs) {
    if (!previous) {
        const int64_t bound = MaxReputationGain(policy, SaturatingMul(policy.firstPostWindowSeconds, 1000));
        // Nothing vouches for a newcomer: flagged at once (it was never on the ranking).
        if (post.score > bound)
            return {Decision::Flag, 422, "implausible first score " + std::to_string(post.score) + " (bound " + std::to_string(bound) + "), player flagged"};
        return {Decision::Store, 200, "new player"};
    }
    if (previous->flagged) return {Decision::Refuse, 422, "player is flagged"};
    if (post.score < previous->score)
        return {Decision::Refuse, 409, "score went down from " + std::to_string(previous->score) + " to " + std::to_string(post.score)};
    if (post.score == previous->score && post.name == previous->name && post.imgnum == previous->imgnum)
        return {Decision::Refuse, 409, "replayed: nothing changed"};
    const int64_t elapsed = nowMs - previous->lastPostMs;
    const int64_t bound = MaxReputationGain(policy, elapsed);
    const int64_t gain = post.score - previous->score; // both non-negative: no overflow
    if (gain > bound) {
        // A ranked player keeps its entry through a few refusals; a persistent one goes.
        const Decision d = previous->strikes + 1 >= policy.strikesToFlag ? Decision::Flag : Decision::Strike;
        return {d, 422, "implausible gain " + std::to_string(gain) + " in " + std::to_string(std::max<int64_t>(elapsed, 0) / 1000) +
                            " s (bound " + std::to_string(bound) + ")" + (d == Decision::Flag ? ", player flagged" : "")};
    }
    return {Decision::Store, 200, "updated"};
}

RateLimiter::RateLimiter(double perMinute, double burst, size_t maxKeys)
    : perMs_(perMinute > 0 ? perMinute / 60000.0 : 0.0), burst_(std::max(burst, 1.0)), maxKeys_(std::max<size_t>(maxKeys, 1)) {}

size_t RateLimiter::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return buckets_.size();
}

void RateLimiter::Sweep(int64_t nowMs) {
    for (auto it = buckets_.begin(); it != buckets_.end();) {
        const double refilled = it->second.tokens + static_cast<double>(nowMs - it->second.updatedMs) * perMs_;
        if (refilled >= burst_) it = buckets_.erase(it);
        else ++it;
    }
}

bool RateLimiter::Allow(const std::string& key, int64_t nowMs) {
    if (perMs_ <= 0) return true;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = buckets_.find(key);
    if (it == buckets_.end()) {
        if (buckets_.size() >= maxKeys_) {
            Sweep(nowMs);
            if (buckets_.size() >= maxKeys_) return false; // every bucket busy: refuse newcomers
        }
        it = buckets_.emplace(key, Bucket{burst_, nowMs}).first;
    }
    Bucket& b = it->second;
    const int64_t elapsed = std::max<int64_t>(nowMs - b.updatedMs, 0);
    b.tokens = std::min(burst_, b.tokens + static_cast<double>(elapsed) * perMs_);
    b.updatedMs = std::max(b.updatedMs, nowMs);
    if (b.tokens < 1.0) return false;
    b.tokens -= 1.0;
    return true;
}

} // namespace ies
