// The service's answers without the network: every check of a score post, the ranking text
// and page, the time; on both storage backends with a controlled clock.
#include <gtest/gtest.h>

#include "protocol/md5.h"
#include "server/leaderboard_service.h"
#include "server/query_text.h"
#include "server/server_fixture.h"

namespace ies {
namespace {

using iet::Backend;

const char* const kSecret = "7301986245510387729164053918276";

std::string Escape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') out.push_back(static_cast<char>(c));
        else { out.push_back('%'); out.push_back(hex[c >> 4]); out.push_back(hex[c & 15]); }
    }
    return out;
}

struct PostArgs {
    std::string id = "1001";
    std::string name = "Ada Lovelace";
    int64_t score = 5000;
    std::string img = "3";
};

std::string Query(const PostArgs& a, const std::string& secret = kSecret) {
    const std::string score = std::to_string(a.score), text = ScoreDisplayText(a.score);
    const std::string hash = ie::Md5Hex(a.name + score + a.img + text + secret);
    return "uniqueID=" + a.id + "&name=" + Escape(a.name) + "&score=" + score + "&imgnum=" + a.img + "&scorestring=" + text + "&hash=" + hash;
}

class ServiceTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string skip;
        const std::string location = iet::NewDatabaseLocation(GetParam(), dir_, &skip);
        if (location.empty()) {
            if (iet::PgCluster::Get().StartError().empty()) GTEST_SKIP() << skip;
            FAIL() << skip;
        }
        std::string error;
        auto store = OpenScoreStore(location, 2, &error);
        ASSERT_TRUE(store) << error;
        settings_.secret = kSecret;
        settings_.playerPostsPerMinute = 0;
        settings_.addressPostsPerMinute = 0;
        Make(std::move(store));
    }
    void Make(std::unique_ptr<ScoreStore> store) {
        service_ = std::make_unique<LeaderboardService>(settings_, std::move(store), [this] { return nowMs_; });
    }
    Reply Add(const std::string& query, const std::string& addr = "127.0.0.1") { return service_->AddScore(query, addr); }
    std::string Ranking() { return service_->Display().body; }

    iet::TempDir dir_;
    ServiceSettings settings_;
    int64_t nowMs_ = 1798018860000; // 2026-12-23T09:41:00Z
    std::unique_ptr<LeaderboardService> service_;
};

TEST_P(ServiceTest, GoodPostIsRankedWithTheNameIntact) {
    PostArgs a;
    a.name = "Ada & Bob <co>";
    a.score = 1234567;
    const Reply r = Add(Query(a));
    EXPECT_EQ(r.status, 200) << r.body;
    EXPECT_TRUE(r.rejection.empty());
    EXPECT_EQ(Ranking(), "Ada & Bob <co>;1.234.567;3;1.234*Million;");
}

TEST_P(ServiceTest, MalformedPostsAreRefusedWithTheirStatusAndChangeNothing) {
    ASSERT_EQ(Add(Query({})).status, 200);
    const std::string before = Ranking();
    PostArgs higher;
    higher.score = 6000;
    const std::string good = Query(higher);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string q = good;
        const size_t at = q.find(from);
        return at == std::string::npos ? q : q.replace(at, from.size(), to);
    };
    PostArgs shortName = higher, badId = higher, bigImg = higher;
    shortName.name = "a;b";
    badId.id = "0";
    bigImg.img = "1000";
    struct Case { const char* what; std::string query; int status; } cases[] = {
        {"hash of 33 digits", replaced("&hash=", "&hash=0"), 400},
        {"hash of another secret", Query(higher, "0000000000000000000000000000000"), 403},
        {"score changed, its text not", replaced("score=6000&", "score=7000&"), 400},
        {"no hash", good.substr(0, good.find("&hash=")), 400},
        {"unknown parameter", good + "&admin=1", 400},
        {"unknown parameter with a line break", good + "&x%0D%0Afake=1", 400},
        {"repeated parameter with a line break", good + "&x%0A=1&x%0A=2", 400},
        {"parameter twice", good + "&score=6000", 400},
        {"broken escape", replaced("name=", "name=%zz"), 400},
        {"name too short after cleaning", Query(shortName), 400},
        {"uniqueID 0", Query(badId), 400},
        {"picture number too big", Query(bigImg), 400},
        {"negative score", replaced("score=6000", "score=-6000"), 400},
        {"score text mismatch", replaced("scorestring=6.000", "scorestring=6*Million"), 400},
        {"upper-case hash", good.substr(0, good.size() - 32) + "ABCDEF0123456789ABCDEF0123456789", 400},
        {"oversized", good + "&pad=" + std::string(2000, 'x'), 414},
        {"empty", "", 400},
        {"not UTF-8", replaced("name=Ada", "name=%C3%28da"), 400},
    };
    for (const auto& c : cases) {
        const Reply r = Add(c.query);
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.rejection;
        EXPECT_FALSE(r.rejection.empty()) << c.what;
        EXPECT_EQ(r.rejection.find(kSecret), std::string::npos) << c.what;
        EXPECT_EQ(r.rejection.find_first_of("\r\n"), std::string::npos) << c.what << ": one log line";
        EXPECT_EQ(Ranking(), before) << c.what;
    }
    // A consistent post carrying the hash of another score.
    const std::string realHash = good.substr(good.size() - 32);
    PostArgs other = higher;
    other.score = 9000;
    std::string q = Query(other);
    q.replace(q.size() - 32, 32, realHash);
    EXPECT_EQ(Add(q).status, 403);
    EXPECT_EQ(Ranking(), before);
}

TEST_P(ServiceTest, ReplayedLowerAndImplausibleScoresAreRefused) {
    PostArgs a;
    a.score = 10000;
    const std::string first = Query(a);
    ASSERT_EQ(Add(first).status, 200);
    EXPECT_EQ(Add(first).status, 409) << "the same request again";

    nowMs_ += 60000;
    PostArgs lower = a;
    lower.score = 9000;
    EXPECT_EQ(Add(Query(lower)).status, 409);

    PostArgs later = a;
    later.score = 10000 + 3600 * MaxReputationPerSecond(settings_.policy); // an hour's worth, a minute later
    const std::string ranked = Ranking();
    ASSERT_NE(ranked, "");
    for (int strike = 1; strike < settings_.policy.strikesToFlag; ++strike) {
        const Reply r = Add(Query(later));
        EXPECT_EQ(r.status, 422) << r.rejection;
        EXPECT_EQ(Ranking(), ranked) << "refused: the entry stays as it was";
        later.score += 1;
    }
    const Reply flagged = Add(Query(later));
    EXPECT_EQ(flagged.status, 422);
    EXPECT_NE(flagged.rejection.find("flagged"), std::string::npos) << flagged.rejection;
    EXPECT_EQ(Ranking(), "") << "a flagged player is off the ranking";

    nowMs_ += 3600000LL * 24;
    PostArgs honest = a;
    honest.score = 20000;
    EXPECT_EQ(Add(Query(honest)).status, 422) << "flagged players stay flagged";
    EXPECT_EQ(Ranking(), "");

    PostArgs newcomer;
    newcomer.id = "777";
    newcomer.score = INT64_MAX;
    EXPECT_EQ(Add(Query(newcomer)).status, 422);
    EXPECT_EQ(Ranking(), "") << "an implausible newcomer never shows";
}

TEST_P(ServiceTest, GainsWithinTheBoundAreAcceptedOverTime) {
    PostArgs a;
    a.score = 100;
    ASSERT_EQ(Add(Query(a)).status, 200);
    nowMs_ += 3600000;
    a.score = 100 + 3600 * MaxReputationPerSecond(settings_.policy);
    EXPECT_EQ(Add(Query(a)).status, 200);
    EXPECT_NE(Ranking().find(ScoreDisplayText(a.score)), std::string::npos);
}

TEST_P(ServiceTest, NamesAreCleanedAndLongOnesCut) {
    PostArgs a;
    a.name = "Ada;\x01 Love\x7f";
    ASSERT_EQ(Add(Query(a)).status, 200);
    PostArgs b;
    b.id = "1002";
    b.score = 4000;
    b.name = "\xc3\x87" "okUzunBirIsimBuradaYazili"; // 26 code points
    ASSERT_EQ(Add(Query(b)).status, 200);
    EXPECT_EQ(Ranking(), "Ada Love;5.000;3;5.000;\xc3\x87" "okUzunBirIsimBurada;4.000;3;4.000;");
}

TEST_P(ServiceTest, RateLimitsPerPlayerAndPerAddress) {
    settings_.playerPostsPerMinute = 1;
    settings_.playerBurst = 2;
    settings_.addressPostsPerMinute = 1;
    settings_.addressBurst = 4;
    std::string error;
    Make(OpenScoreStore(dir_ / "limits.db", 1, &error));
    PostArgs a;
    for (int i = 0; i < 2; ++i) {
        a.score += 10;
        EXPECT_EQ(Add(Query(a)).status, 200);
    }
    a.score += 10;
    EXPECT_EQ(Add(Query(a)).status, 429) << "third post of one player within the burst";
    PostArgs b;
    b.id = "2002";
    EXPECT_EQ(Add(Query(b)).status, 200) << "another player is not held back";
    PostArgs c;
    c.id = "3003";
    EXPECT_EQ(Add(Query(c)).status, 429) << "fifth post from one address";
    EXPECT_EQ(Add(Query(c), "10.0.0.9").status, 200) << "another address";
    nowMs_ += 61000;
    a.score += 10;
    EXPECT_EQ(Add(Query(a)).status, 200) << "tokens come back with time";
}

TEST_P(ServiceTest, RankingHoldsTheTopThirtyInOrder) {
    for (int i = 1; i <= 31; ++i) {
        PostArgs a;
        a.id = std::to_string(5000 + i);
        a.name = "Player" + std::to_string(i);
        a.score = 1000 * i;
        a.img = std::to_string(i % 10);
        ASSERT_EQ(Add(Query(a)).status, 200) << i;
    }
    const std::string body = Ranking();
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.back(), ';');
    EXPECT_EQ(std::count(body.begin(), body.end(), ';'), 120);
    EXPECT_EQ(body.rfind("Player31;31.000;1;31.000;", 0), 0u) << body.substr(0, 60);
    EXPECT_EQ(body.find("Player1;"), std::string::npos) << "31st is out";
    const std::string page = service_->Page().body;
    EXPECT_NE(page.find("<td class=\"name\">Player31</td>"), std::string::npos);
}

TEST_P(ServiceTest, PageEscapesNamesAndForbidsScripts) {
    PostArgs a;
    a.name = "<script>x=1</script>";
    ASSERT_EQ(Add(Query(a)).status, 200);
    const Reply page = service_->Page();
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_NE(page.body.find("&lt;script&gt;x=1&lt;/script&gt;"), std::string::npos);
    EXPECT_EQ(page.body.find("<script"), std::string::npos);
    bool csp = false;
    for (const auto& [k, v] : page.headers)
        if (k == "Content-Security-Policy") csp = v.find("default-src 'none'") != std::string::npos;
    EXPECT_TRUE(csp);
}

TEST_P(ServiceTest, TimeIsIsoUtc) {
    EXPECT_EQ(service_->Time().body, "2026-12-23T09:41:00Z");
    EXPECT_EQ(IsoUtc(0), "1970-01-01T00:00:00Z");
}

// A database that answers nothing, with the kind of message libpq gives.
class BrokenStore final : public ScoreStore {
public:
    static constexpr const char* kMessage = "connection to server at \"10.1.2.3\", port 5432 failed: password authentication failed for user \"lb\"";
    bool Submit(const ScorePost&, int64_t, const Judge&, Verdict*, std::string* error) override { return Fail(error); }
    bool Top(int, std::vector<RankEntry>*, std::string* error) override { return Fail(error); }
    bool Get(int64_t, std::optional<StoredPlayer>*, std::string* error) override { return Fail(error); }
    bool CountPlayers(int64_t*, std::string* error) override { return Fail(error); }
    bool InsertForTest(const std::vector<std::pair<ScorePost, bool>>&, int64_t, std::string* error) override { return Fail(error); }
    std::string Describe() const override { return "broken"; }

private:
    static bool Fail(std::string* error) {
        *error = kMessage;
        return false;
    }
};

TEST(ServiceStorage, AFailingDatabaseAnswers503AndKeepsItsMessageForTheLog) {
    ServiceSettings settings;
    settings.secret = kSecret;
    LeaderboardService service(settings, std::make_unique<BrokenStore>(), [] { return int64_t{1798018860000}; });
    const Reply post = service.AddScore(Query({}), "127.0.0.1");
    EXPECT_EQ(post.status, 503);
    EXPECT_EQ(post.body, "refused: storage unavailable\n") << "the client learns nothing about the database";
    EXPECT_NE(post.rejection.find(BrokenStore::kMessage), std::string::npos) << post.rejection;
    for (const Reply& r : {service.Display(), service.Page()}) {
        EXPECT_EQ(r.status, 503);
        EXPECT_EQ(r.body.find("10.1.2.3"), std::string::npos) << r.body;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, ServiceTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const testing::TestParamInfo<Backend>& i) { return iet::BackendName(i.param); });

} // namespace
} // namespace ies
