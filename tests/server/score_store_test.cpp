// Both score stores behave alike: decisions applied atomically, the ranking order, flagged
// players kept off, and hostile text stored as plain data.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>

#include "server/server_fixture.h"

namespace ies {
namespace {

using iet::Backend;

ScorePost Post(int64_t id, int64_t score, const std::string& name = "Player") {
    ScorePost p;
    p.uniqueId = id;
    p.name = name;
    p.score = score;
    p.imgnum = static_cast<int>(id % 10);
    p.scoreText = std::to_string(score);
    return p;
}

Judge Always(Decision d, int status = 200) {
    return [d, status](const std::optional<PlayerRecord>&) { return Verdict{d, status, "test"}; };
}

class ScoreStoreTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string skip;
        location_ = iet::NewDatabaseLocation(GetParam(), dir_, &skip);
        if (location_.empty()) {
            if (iet::PgCluster::Get().StartError().empty()) GTEST_SKIP() << skip;
            FAIL() << skip;
        }
        std::string error;
        store_ = OpenScoreStore(location_, 4, &error);
        ASSERT_TRUE(store_) << error;
    }
    std::vector<RankEntry> Top(int n = 30) {
        std::vector<RankEntry> out;
        std::string error;
        EXPECT_TRUE(store_->Top(n, &out, &error)) << error;
        return out;
    }
    Verdict Submit(const ScorePost& p, int64_t now, const Judge& judge) {
        Verdict v;
        std::string error;
        EXPECT_TRUE(store_->Submit(p, now, judge, &v, &error)) << error;
        return v;
    }

    iet::TempDir dir_;
    std::string location_;
    std::unique_ptr<ScoreStore> store_;
};

TEST_P(ScoreStoreTest, JudgeSeesThePreviousRowAndDecisionsApply) {
    std::optional<PlayerRecord> seen;
    const auto record = [&](Decision d) {
        return [&seen, d](const std::optional<PlayerRecord>& prev) {
            seen = prev;
            return Verdict{d, 200, "test"};
        };
    };
    Submit(Post(1, 100, "Ada"), 1000, record(Decision::Store));
    EXPECT_FALSE(seen.has_value()) << "a new player has no previous row";
    Submit(Post(1, 250, "Ada L"), 2000, record(Decision::Store));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->score, 100);
    EXPECT_EQ(seen->name, "Ada");
    EXPECT_EQ(seen->lastPostMs, 1000);

    Submit(Post(1, 999999, "Ada"), 3000, record(Decision::Refuse));
    std::optional<StoredPlayer> p;
    std::string error;
    ASSERT_TRUE(store_->Get(1, &p, &error)) << error;
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(p->record.score, 250) << "a refused post changes nothing";
    EXPECT_EQ(p->record.name, "Ada L");
    EXPECT_EQ(p->record.lastPostMs, 2000);
    EXPECT_EQ(p->posts, 2);
}

TEST_P(ScoreStoreTest, FlaggedPlayersStayOffTheRankingWithTheirOldScore) {
    Submit(Post(1, 500), 1000, Always(Decision::Store));
    Submit(Post(2, 400), 1000, Always(Decision::Store));
    Submit(Post(1, 1000000000), 2000, Always(Decision::Flag, 422));
    Submit(Post(3, 1000000000), 2000, Always(Decision::Flag, 422)); // flagged on its first post
    const auto top = Top();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 400);

    std::optional<StoredPlayer> p1, p3;
    std::string error;
    ASSERT_TRUE(store_->Get(1, &p1, &error));
    ASSERT_TRUE(store_->Get(3, &p3, &error));
    ASSERT_TRUE(p1 && p3);
    EXPECT_TRUE(p1->record.flagged);
    EXPECT_EQ(p1->record.score, 500) << "the implausible score is not kept";
    EXPECT_TRUE(p3->record.flagged);
    EXPECT_EQ(p3->record.score, 0);
    EXPECT_FALSE(p3->flagReason.empty());
}

TEST_P(ScoreStoreTest, AStrikeKeepsTheEntryAndCountsAgainstThePlayer) {
    Submit(Post(1, 500), 1000, Always(Decision::Store));
    Submit(Post(1, 1000000000), 2000, Always(Decision::Strike, 422));
    Submit(Post(1, 1000000000), 3000, Always(Decision::Strike, 422));
    const auto top = Top();
    ASSERT_EQ(top.size(), 1u);
    EXPECT_EQ(top[0].score, 500);
    std::optional<StoredPlayer> p;
    std::string error;
    ASSERT_TRUE(store_->Get(1, &p, &error));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->record.strikes, 2);
    EXPECT_FALSE(p->record.flagged);
    EXPECT_EQ(p->record.lastPostMs, 1000) << "the time base stays the last accepted post";
    std::optional<PlayerRecord> seen;
    Submit(Post(1, 600), 4000, [&](const std::optional<PlayerRecord>& prev) {
        seen = prev;
        return Verdict{Decision::Refuse, 409, "test"};
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->strikes, 2) << "the judge sees the count";
}

TEST_P(ScoreStoreTest, RankingOrdersByScoreThenByWhoGotThereFirstAndLimits) {
    Submit(Post(1, 300), 1000, Always(Decision::Store));
    Submit(Post(2, 300), 500, Always(Decision::Store)); // same score, reached earlier
    Submit(Post(3, 900), 1000, Always(Decision::Store));
    Submit(Post(4, 100), 1000, Always(Decision::Store));
    // Player 1 posts again with the same score later (a name change): its time stays.
    Submit(Post(1, 300, "Renamed"), 5000, Always(Decision::Store));
    auto top = Top(3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].score, 900);
    EXPECT_EQ(top[1].imgnum, 2);
    EXPECT_EQ(top[2].name, "Renamed");
}

TEST_P(ScoreStoreTest, HostileTextIsStoredAsData) {
    const std::string nasty = "x'); DROP TABLE players; --\xc3\xa9";
    Submit(Post(1, 10, nasty), 1000, Always(Decision::Store));
    Submit(Post(2, 5, "Robert'); --"), 1000, Always(Decision::Store));
    const auto top = Top();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].name, nasty);
    EXPECT_EQ(top[1].name, "Robert'); --");
}

TEST_P(ScoreStoreTest, ConcurrentPostsOfOnePlayerSerialise) {
    // Four threads, 25 posts each, the first ones racing to insert the new player: a lost
    // update or a failed insert race would count fewer than 100 posts.
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 25; ++i) {
                Verdict v;
                std::string error;
                const bool ok = store_->Submit(Post(42, 0), 1000, Always(Decision::Store), &v, &error);
                if (!ok) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    std::optional<StoredPlayer> p;
    std::string error;
    ASSERT_TRUE(store_->Get(42, &p, &error));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->posts, 100) << "every post counted once";
}

INSTANTIATE_TEST_SUITE_P(Backends, ScoreStoreTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const testing::TestParamInfo<Backend>& i) { return iet::BackendName(i.param); });

// The top-30 query must read the index in order, never sort the whole table.
TEST(SqliteStore, RankingQueryUsesTheIndex) {
    iet::TempDir dir;
    std::string error;
    ASSERT_TRUE(OpenSqliteStore(dir / "s.db", &error)) << error;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "s.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "EXPLAIN QUERY PLAN SELECT name, score, imgnum, score_text FROM players WHERE flagged = 0 "
                                 "ORDER BY score DESC, score_at ASC LIMIT 30",
                                 -1, &st, nullptr),
              SQLITE_OK);
    std::string plan;
    while (sqlite3_step(st) == SQLITE_ROW) plan += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 3))) + "\n";
    sqlite3_finalize(st);
    sqlite3_close(db);
    EXPECT_NE(plan.find("players_rank"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
}

TEST(PostgresStore, RankingQueryUsesTheIndex) {
    iet::PgCluster& pg = iet::PgCluster::Get();
    if (!pg.Available()) {
        if (pg.StartError().empty()) GTEST_SKIP() << pg.SkipReason();
        FAIL() << pg.StartError();
    }
    const std::string uri = pg.NewDatabase();
    std::string error;
    ASSERT_TRUE(OpenPostgresStore(uri, 1, &error)) << error;
    PGconn* conn = PQconnectdb(uri.c_str());
    ASSERT_EQ(PQstatus(conn), CONNECTION_OK);
    // An empty table favours other plans; what matters is that an ordered index scan exists.
    PQclear(PQexec(conn, "SET enable_seqscan = off; SET enable_bitmapscan = off"));
    PGresult* r = PQexec(conn, "EXPLAIN SELECT name, score, imgnum, score_text FROM players WHERE flagged = 0 "
                               "ORDER BY score DESC, score_at ASC LIMIT 30");
    std::string plan;
    for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i) plan += std::string(PQgetvalue(r, i, 0)) + "\n";
    PQclear(r);
    PQfinish(conn);
    EXPECT_NE(plan.find("players_rank"), std::string::npos) << plan;
    EXPECT_EQ(plan.find("Sort"), std::string::npos) << plan;
}

} // namespace
} // namespace ies
