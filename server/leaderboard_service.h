// What the score service answers, apart from the transport: the score post, the ranking text,
// the ranking page and the time. Thread-safe; the HTTPS layer calls it from its workers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cheat_rules.h"
#include "score_store.h"

namespace ies {

struct ServiceSettings {
    std::string secret;                 ///< shared with the game; never logged
    CheatPolicy policy;
    double playerPostsPerMinute = 6;    ///< 0: no limit
    double playerBurst = 3;
    double addressPostsPerMinute = 60;  ///< 0: no limit
    double addressBurst = 30;
    size_t maxQueryBytes = 1024;
    int displayCacheMs = 1000;          ///< other processes' posts show up within this
    int topCount = 30;
};

struct Reply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string rejection; ///< why the request was refused, for the log ("" when served)
};

class LeaderboardService {
public:
    using ClockMs = std::function<int64_t()>; ///< milliseconds since 1970, UTC

    LeaderboardService(ServiceSettings settings, std::unique_ptr<ScoreStore> store, ClockMs clock = {});

    // rawQuery: the part after "?", still escaped.
    Reply AddScore(std::string_view rawQuery, const std::string& remoteAddr);
    Reply Display();
    Reply Page();
    Reply Time();

    ScoreStore& store() { return *store_; }

private:
    struct Snapshot {
        int64_t builtMs = 0;
        uint64_t generation = 0;
        std::string text;
        std::string html;
    };
    std::shared_ptr<const Snapshot> Ranking();

    ServiceSettings settings_;
    std::unique_ptr<ScoreStore> store_;
    ClockMs clock_;
    RateLimiter playerLimit_;
    RateLimiter addressLimit_;

    std::mutex snapshotMutex_;
    std::mutex rebuildMutex_;
    std::shared_ptr<const Snapshot> snapshot_;
    uint64_t generation_ = 1; ///< bumped by every stored post (under snapshotMutex_)
};

// The ranking text itself is ie::protocol::FormatRanking; this is the same ranking as a page.
std::string RankingPage(const std::vector<RankEntry>& entries);
// "2026-12-23T09:41:00Z".
std::string IsoUtc(int64_t unixSeconds);

} // namespace ies
