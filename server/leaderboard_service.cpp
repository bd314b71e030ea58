// The score service's answers.
#include "leaderboard_service.h"

#include <chrono>
#include <ctime>

#include "protocol/ranking.h"
#include "protocol/score_post.h"
#include "query_text.h"

namespace ies {
namespace {

// Answers the score service's requests: checks and stores a score post, and serves the ranking as
// text or as a page, and the time. AddScore narrows a post down step by step, refusing at the
// first failure, and leaves the verdict to JudgePost inside the store's Submit. A stored or
// flagging post raises generation_, which puts the cached snapshot out of date; Ranking then
// rebuilds it for Display and Page on the next request. Limiters, store and snapshot are shared by
// the threads, and snapshotMutex_ is held only briefly.
constexpr size_t kMaxRawNameBytes = 240;   // 20 code points of 4 bytes, with room for removed characters
constexpr size_t kMinNameCodePoints = 3;
constexpr size_t kMaxNameCodePoints = 20;
constexpr int64_t kMaxUniqueId = 2147483647;
constexpr int64_t kMaxImgnum = 999;

int64_t SystemMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Gives the client and the log the same reason; a non-empty rejection is also what makes Served
// write a log line.
Reply Refuse(int status, std::string reason) {
    Reply r;
    r.status = status;
    r.body = "refused: " + reason + "\n";
    r.rejection = std::move(reason);
    return r;
}

bool IsLowerHex32(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

} // namespace

std::string IsoUtc(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::string RankingPage(const std::vector<RankEntry>& entries) {
    std::string rows;
    int rank = 0;
    for (const RankEntry& e : entries) {
        // Rank is the position, so entries must come best first, and equal scores get different
        // ranks.
        ++rank;
        rows += rank == 1 ? "<tr class=\"first\">" : "<tr>";
        // The cast makes the value unsigned: a score of -1 would turn into 18446744073709551615,
        // so negatives show as 0.
        rows += "<td class=\"rank\">" + std::to_string(rank) + "</td><td class=\"name\">" + HtmlEscape(e.name) +
                "</td><td class=\"score\">" + DottedNumber(static_cast<uint64_t>(e.score < 0 ? 0 : e.score)) + "</td></tr>\n";
    }
    if (rows.empty()) rows = "<tr><td class=\"empty\" colspan=\"3\">No scores yet.</td></tr>\n";
    return R"html(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Inbox Empire: Game Leaders</title>
<style>
body { margin: 0; font-family: system-ui, sans-serif; background: #f4f1fb; color: #262633; }
main { max-width: 560px; margin: 2rem auto; padding: 0 1rem; }
h1 { font-size: 1.6rem; margin: 0 0 .25rem; }
p { margin: 0 0 1rem; color: #5a5a70; }
table { width: 100%; border-collapse: collapse; background: #fff; border-radius: 12px; overflow: hidden; box-shadow: 0 2px 8px rgba(0,0,0,.08); }
th, td { padding: .55rem .8rem; text-align: left; }
th { background: #5b4bc4; color: #fff; font-weight: 600; }
tr:nth-child(even) td { background: #f8f7fd; }
td.rank { width: 3rem; font-weight: 700; }
td.score { text-align: right; font-variant-numeric: tabular-nums; }
th.score { text-align: right; }
tr.first td.rank { color: #c99700; }
td.name { overflow-wrap: anywhere; }
</style>
</head>
<body>
<main>
<h1>Game Leaders</h1>
<p>The best 30 freelancers by reputation.</p>
<table>
<thead><tr><th>#</th><th>Name</th><th class="score">Reputation</th></tr></thead>
<tbody>
)html" + rows + R"html(</tbody>
</table>
</main>
</body>
</html>
)html";
}

// The limiters read settings_, not the argument, which has been moved from by then. No clock given
// means the system clock.
LeaderboardService::LeaderboardService(ServiceSettings settings, std::unique_ptr<ScoreStore> store, ClockMs clock)
    : settings_(std::move(settings)),
      store_(std::move(store)),
      clock_(clock ? std::move(clock) : ClockMs(SystemMs)),
      playerLimit_(settings_.playerPostsPerMinute, settings_.playerBurst),
      addressLimit_(settings_.addressPostsPerMinute, settings_.addressBurst) {}

Reply LeaderboardService::AddScore(std::string_view rawQuery, const std::string& remoteAddr) {
    // One reading serves both limiters, the verdict and the store, so they agree on the time of
    // the post.
    const int64_t now = clock_();
    if (rawQuery.size() > settings_.maxQueryBytes) return Refuse(414, "query too long");
    // Counted before any parsing, so malformed posts use up the address's allowance too.
    if (!addressLimit_.Allow(remoteAddr, now)) return Refuse(429, "too many posts from this address");

    std::vector<QueryParam> params;
    std::string why;
    if (!ParseQuery(rawQuery, 8, &params, &why)) return Refuse(400, why);
    using ie::protocol::kScoreParamCount;
    using ie::protocol::kScoreParams;
    // Points into params, which must not change from here on; a null marks a parameter that was
    // not sent.
    const std::string* value[kScoreParamCount] = {};
    for (const QueryParam& p : params) {
        size_t k = 0;
        while (k < kScoreParamCount && p.key != kScoreParams[k]) ++k;
        if (k == kScoreParamCount) return Refuse(400, "unknown parameter " + LoggableText(p.key, 32));
        value[k] = &p.value;
    }
    for (size_t k = 0; k < kScoreParamCount; ++k)
        if (!value[k]) return Refuse(400, "missing parameter " + std::string(kScoreParams[k]));
    const std::string& idText = *value[0];
    const std::string& rawName = *value[1];
    const std::string& scoreText = *value[2];
    const std::string& imgText = *value[3];
    const std::string& display = *value[4];
    const std::string& hash = *value[5];

    const auto id = ParseCanonicalInt64(idText);
    if (!id || *id < 1 || *id > kMaxUniqueId) return Refuse(400, "bad uniqueID");
    const std::string idTag = " (player " + std::to_string(*id) + ")";
    const auto score = ParseCanonicalInt64(scoreText);
    if (!score) return Refuse(400, "bad score" + idTag);
    const auto img = ParseCanonicalInt64(imgText);
    if (!img || *img > kMaxImgnum) return Refuse(400, "bad imgnum" + idTag);
    if (rawName.size() > kMaxRawNameBytes) return Refuse(400, "name too long" + idTag);
    if (!IsValidUtf8(rawName)) return Refuse(400, "name is not UTF-8" + idTag);
    // The text must be the one derived from the score, as it is stored beside it and can then not
    // contradict it.
    if (display != ScoreDisplayText(*score)) return Refuse(400, "scorestring does not match score" + idTag);
    if (!IsLowerHex32(hash)) return Refuse(400, "malformed hash" + idTag);

    // The hash covers the texts exactly as sent (the name unescaped).
    const std::string expected = ie::protocol::ScoreHash(rawName, scoreText, imgText, display, settings_.secret);
    // Compared in constant time, so that the time taken does not tell how much of the hash
    // matched.
    if (!EqualConstantTime(expected, hash)) return Refuse(403, "bad hash" + idTag);

    // Comes after the hash check, so posts with a wrong hash do not use up the player's allowance.
    if (!playerLimit_.Allow(idText, now)) return Refuse(429, "too many posts from this player" + idTag);

    std::string name = CleanName(rawName);
    // Cutting can leave an end that needs cleaning, so the name is cleaned again; the minimum is
    // tested last because cleaning may shorten it.
    if (CountCodePoints(name) > kMaxNameCodePoints) name = CleanName(FirstCodePoints(name, kMaxNameCodePoints));
    if (CountCodePoints(name) < kMinNameCodePoints) return Refuse(400, "name shorter than 3 characters" + idTag);

    ScorePost post;
    post.uniqueId = *id;
    post.name = std::move(name);
    post.score = *score;
    post.imgnum = static_cast<int>(*img);
    post.scoreText = display;

    Verdict verdict;
    std::string error;
    const CheatPolicy policy = settings_.policy;
    // The lambda refers to locals, so Submit has to be done with it before returning.
    const bool ok = store_->Submit(post, now, [&](const std::optional<PlayerRecord>& previous) { return JudgePost(policy, previous, post, now); },
                                   &verdict, &error);
    if (!ok) {
        // The database's message may name its host and user: for the log, not the client.
        Reply r = Refuse(503, "storage unavailable");
        r.rejection += ": " + error + idTag;
        return r;
    }
    // A strike leaves the entry as it was, so the snapshot stays good.
    if (verdict.decision == Decision::Store || verdict.decision == Decision::Flag) {
        std::lock_guard<std::mutex> lock(snapshotMutex_);
        ++generation_; // the ranking may have changed
    }
    if (verdict.decision != Decision::Store) return Refuse(verdict.status, verdict.reason + idTag);
    Reply r;
    r.body = "OK\n";
    return r;
}

std::shared_ptr<const LeaderboardService::Snapshot> LeaderboardService::Ranking() {
    const auto fresh = [&](const std::shared_ptr<const Snapshot>& s, int64_t now, uint64_t gen) {
        // With a cache time of 5000, a snapshot built at 10000 serves up to 14999. A clock set
        // back before builtMs also ends it, or it could live far too long.
        return s && s->generation == gen && now - s->builtMs < settings_.displayCacheMs && now >= s->builtMs;
    };
    std::shared_ptr<const Snapshot> current;
    uint64_t gen;
    {
        std::lock_guard<std::mutex> lock(snapshotMutex_);
        current = snapshot_;
        gen = generation_;
    }
    if (fresh(current, clock_(), gen)) return current;

    std::lock_guard<std::mutex> rebuild(rebuildMutex_); // one rebuild at a time; the others reuse it
    {
        std::lock_guard<std::mutex> lock(snapshotMutex_);
        // Looked at again, as another thread may have rebuilt it during the wait for
        // rebuildMutex_.
        current = snapshot_;
        gen = generation_;
    }
    const int64_t now = clock_();
    if (fresh(current, now, gen)) return current;
    std::vector<RankEntry> entries;
    std::string error;
    // Top runs without snapshotMutex_, so posts and readers of a fresh snapshot do not wait for
    // this query.
    if (!store_->Top(settings_.topCount, &entries, &error)) return current; // stale (or null) beats nothing
    auto next = std::make_shared<Snapshot>();
    next->builtMs = now;
    // The generation read before Top: a post stored meanwhile raises generation_, and this
    // snapshot then counts as stale rather than hiding the post.
    next->generation = gen;
    next->text = ie::protocol::FormatRanking(entries);
    next->html = RankingPage(entries);
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    snapshot_ = next;
    return next;
}

Reply LeaderboardService::Display() {
    auto s = Ranking();
    if (!s) return Refuse(503, "storage unavailable");
    Reply r;
    r.body = s->text;
    r.headers.push_back({"Cache-Control", "no-store"});
    return r;
}

Reply LeaderboardService::Page() {
    auto s = Ranking();
    if (!s) return Refuse(503, "storage unavailable");
    Reply r;
    r.contentType = "text/html; charset=utf-8";
    r.body = s->html;
    // Names are escaped; the policy is a second wall should that ever fail.
    r.headers.push_back({"Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; form-action 'none'"});
    r.headers.push_back({"X-Content-Type-Options", "nosniff"});
    r.headers.push_back({"Referrer-Policy", "no-referrer"});
    r.headers.push_back({"Cache-Control", "no-store"});
    return r;
}

Reply LeaderboardService::Time() {
    Reply r;
    // Milliseconds to seconds; the store is not asked, so this answers while the database is down.
    r.body = IsoUtc(clock_() / 1000);
    r.headers.push_back({"Cache-Control", "no-store"});
    return r;
}

} // namespace ies
