// The PostgreSQL score store, for several server processes sharing one database. A pool of
// connections (one per server thread at most); the player's row is locked with FOR UPDATE
// while the cheat detector decides, so posts of one player serialise across processes.
#include <libpq-fe.h>

#include <condition_variable>
#include <mutex>

#include "score_store.h"

namespace ies {
namespace {

// Stores one row per player in PostgreSQL through libpq. Each public operation borrows a
// connection with Acquire, runs statements prepared by name on it and hands it back with Release,
// so a connection serves one thread at a time. Submit reads the row, lets the judge decide and
// writes the outcome in one transaction, starting over when another process inserts the same new
// player first. Open has to succeed before anything else is called: it creates the tables and puts
// the first connection in the pool.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  unique_id   BIGINT   PRIMARY KEY,
  name        TEXT     NOT NULL,
  score       BIGINT   NOT NULL,
  imgnum      INTEGER  NOT NULL,
  score_text  TEXT     NOT NULL,
  flagged     SMALLINT NOT NULL DEFAULT 0,
  flag_reason TEXT     NOT NULL DEFAULT '',
  score_at    BIGINT   NOT NULL,
  last_post   BIGINT   NOT NULL,
  posts       BIGINT   NOT NULL DEFAULT 1,
  strikes     INTEGER  NOT NULL DEFAULT 0
);
ALTER TABLE players ADD COLUMN IF NOT EXISTS strikes INTEGER NOT NULL DEFAULT 0;
CREATE INDEX IF NOT EXISTS players_rank ON players (flagged, score DESC, score_at);
)sql";

// Several processes may start at once: the schema is created under an advisory lock.
constexpr const char* kSchemaLockKey = "726210013";

// A statement and its parameter count; the count may not exceed the 8 slots in Exec.
struct Prepared {
    const char* name;
    const char* sql;
    int params;
};

// Columns are read by position, so a changed SELECT list needs the same change in SubmitOnce, Top
// or Get. In "upd" the CASE sees the row as it was before the update: with 500 stored, a post of
// 500 keeps score_at and a post of 600 moves it to now, which preserves the order among equal
// scores. "ins" affects no row when the id exists, and SubmitOnce relies on that to notice a lost
// race.
constexpr Prepared kStatements[] = {
    {"sel", "SELECT name, score, imgnum, last_post, flagged, strikes FROM players WHERE unique_id = $1 FOR UPDATE", 1},
    {"upd", "UPDATE players SET name = $2, score = $3, imgnum = $4, score_text = $5,"
            " score_at = CASE WHEN score <> $3 THEN $6 ELSE score_at END, last_post = $6, posts = posts + 1"
            " WHERE unique_id = $1", 6},
    {"ins", "INSERT INTO players (unique_id, name, score, imgnum, score_text, flagged, flag_reason, score_at, last_post, posts)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $8, 1) ON CONFLICT (unique_id) DO NOTHING", 8},
    {"flag", "UPDATE players SET flagged = $3, strikes = strikes + 1, flag_reason = $2 WHERE unique_id = $1", 3},
    {"top", "SELECT name, score, imgnum, score_text FROM players WHERE flagged = 0 ORDER BY score DESC, score_at ASC LIMIT $1", 1},
    {"get", "SELECT name, score, imgnum, last_post, flagged, flag_reason, posts, strikes FROM players WHERE unique_id = $1", 1},
    {"count", "SELECT count(*) FROM players", 0},
};

// A result that clears itself.
class Result {
public:
    explicit Result(PGresult* r = nullptr) : r_(r) {}
    // PQclear accepts null, so an empty or moved-from Result needs no check.
    ~Result() { PQclear(r_); }
    Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Result& operator=(Result&& o) noexcept { if (this != &o) { PQclear(r_); r_ = o.r_; o.r_ = nullptr; } return *this; }
    PGresult* get() const { return r_; }
    // A command without rows ends in COMMAND_OK and a query in TUPLES_OK, even when it finds
    // nothing; callers check Rows as well.
    bool Ok() const { return r_ && (PQresultStatus(r_) == PGRES_COMMAND_OK || PQresultStatus(r_) == PGRES_TUPLES_OK); }
    int Rows() const { return r_ ? PQntuples(r_) : 0; }
    std::string Value(int row, int col) const { return std::string(PQgetvalue(r_, row, col), static_cast<size_t>(PQgetlength(r_, row, col))); }
    // Exec asks for results in text format, so numbers arrive as decimal digits.
    int64_t Int(int row, int col) const { return std::strtoll(PQgetvalue(r_, row, col), nullptr, 10); }
    std::string Affected() const { return r_ ? PQcmdTuples(r_) : ""; }

private:
    PGresult* r_;
};

// Owns one libpq connection. The prepared flag tells whether this server session knows the named
// statements; a reconnect starts a new session without them.
struct Connection {
    PGconn* conn = nullptr;
    bool prepared = false;
    ~Connection() { if (conn) PQfinish(conn); }
};

// mutex_ guards idle_ and open_ only. A borrowed connection is out of idle_ and belongs to its
// borrower, so queries run without the lock.
class PostgresStore final : public ScoreStore {
public:
    PostgresStore(std::string uri, int poolSize) : uri_(std::move(uri)), poolSize_(poolSize < 1 ? 1 : poolSize) {}

    bool Open(std::string* error) {
        auto c = Connect(error);
        if (!c) return false;
        // This lock belongs to the session and not to a transaction, so it outlasts the schema
        // batch and has to be given back explicitly below, also when the batch failed.
        Result lock(PQexecParams(c->conn, "SELECT pg_advisory_lock($1::bigint)", 1, nullptr, &kSchemaLockKey, nullptr, nullptr, 0));
        Result schema(PQexec(c->conn, kSchema));
        const bool ok = schema.Ok();
        if (!ok) *error = "cannot set up the PostgreSQL schema: " + std::string(PQresultErrorMessage(schema.get()));
        Result unlock(PQexecParams(c->conn, "SELECT pg_advisory_unlock($1::bigint)", 1, nullptr, &kSchemaLockKey, nullptr, nullptr, 0));
        if (!ok) return false;
        if (!PrepareAll(*c, error)) return false;
        Release(std::move(c));
        return true;
    }

    // True means the database did its part, even if the verdict refused the post. The judge may
    // run up to three times for one post, each time with a freshly read row, and *verdict holds
    // the last answer.
    bool Submit(const ScorePost& post, int64_t nowMs, const Judge& judge, Verdict* verdict, std::string* error) override {
        auto c = Acquire(error);
        if (!c) return false;
        // A new player inserted by another process between our read and our insert: retry.
        for (int attempt = 0; attempt < 3; ++attempt) {
            int outcome = SubmitOnce(*c, post, nowMs, judge, verdict, error);
            if (outcome != kRetry) {
                Release(std::move(c));
                return outcome == kDone;
            }
        }
        Release(std::move(c));
        *error = "the player's row kept changing";
        return false;
    }

    // When the query fails *out is left empty; when no connection can be had it keeps its old
    // content.
    bool Top(int limit, std::vector<RankEntry>* out, std::string* error) override {
        auto c = Acquire(error);
        if (!c) return false;
        out->clear();
        const std::string l = std::to_string(limit);
        Result r = Exec(*c, "top", {l});
        if (!r.Ok()) {
            *error = Message(*c, r);
            Release(std::move(c));
            return false;
        }
        for (int i = 0; i < r.Rows(); ++i)
            out->push_back({r.Value(i, 0), r.Int(i, 1), static_cast<int>(r.Int(i, 2)), r.Value(i, 3)});
        Release(std::move(c));
        return true;
    }

    // An unknown id is a success with *out empty; false is kept for database errors. Unlike "sel",
    // this read takes no row lock.
    bool Get(int64_t uniqueId, std::optional<StoredPlayer>* out, std::string* error) override {
        auto c = Acquire(error);
        if (!c) return false;
        out->reset();
        Result r = Exec(*c, "get", {std::to_string(uniqueId)});
        const bool ok = r.Ok();
        if (!ok) *error = Message(*c, r);
        else if (r.Rows() == 1) {
            StoredPlayer p;
            p.record.name = r.Value(0, 0);
            p.record.score = r.Int(0, 1);
            p.record.imgnum = static_cast<int>(r.Int(0, 2));
            p.record.lastPostMs = r.Int(0, 3);
            p.record.flagged = r.Int(0, 4) != 0;
            p.flagReason = r.Value(0, 5);
            p.posts = r.Int(0, 6);
            p.record.strikes = static_cast<int>(r.Int(0, 7));
            *out = std::move(p);
        }
        Release(std::move(c));
        return ok;
    }

    bool CountPlayers(int64_t* out, std::string* error) override {
        auto c = Acquire(error);
        if (!c) return false;
        Result r = Exec(*c, "count", {});
        const bool ok = r.Ok() && r.Rows() == 1;
        if (ok) *out = r.Int(0, 0);
        else *error = Message(*c, r);
        Release(std::move(c));
        return ok;
    }

    // All rows go in or none: the first error stops the loop and rolls back. A row whose id
    // already exists is skipped without an error.
    bool InsertForTest(const std::vector<std::pair<ScorePost, bool>>& rows, int64_t nowMs, std::string* error) override {
        auto c = Acquire(error);
        if (!c) return false;
        bool ok = Plain(*c, "BEGIN", error);
        for (size_t i = 0; ok && i < rows.size(); ++i) {
            const auto& [post, flagged] = rows[i];
            Result r = Insert(*c, post, flagged, flagged ? "test" : "", nowMs);
            if (!r.Ok()) { *error = Message(*c, r); ok = false; }
        }
        // The comma expression rolls back and then yields false, keeping the error from the failed
        // insert.
        ok = ok ? Plain(*c, "COMMIT", error) : (Plain(*c, "ROLLBACK", nullptr), false);
        Release(std::move(c));
        return ok;
    }

    std::string Describe() const override { return "postgresql"; }

private:
    // kDone covers refused posts too, since the verdict carries the refusal; kRetry means only
    // that the insert met an existing row.
    static constexpr int kDone = 0, kFailed = 1, kRetry = 2;

    // Runs one attempt as a transaction. Each return after BEGIN passes through COMMIT or
    // ROLLBACK, so that the connection doesn't go back to the pool with a transaction open. The
    // judge runs while the row is locked, so a slow judge holds up other posts of that player.
    int SubmitOnce(Connection& c, const ScorePost& post, int64_t nowMs, const Judge& judge, Verdict* verdict, std::string* error) {
        if (!Plain(c, "BEGIN", error)) return kFailed;
        const std::string id = std::to_string(post.uniqueId);
        // FOR UPDATE holds an existing row until the transaction ends. For an unknown id there is
        // nothing to lock, which is why the insert below can lose a race.
        Result sel = Exec(c, "sel", {id});
        if (!sel.Ok()) return Abort(c, sel, error);
        std::optional<PlayerRecord> previous;
        if (sel.Rows() == 1) {
            PlayerRecord r;
            r.name = sel.Value(0, 0);
            r.score = sel.Int(0, 1);
            r.imgnum = static_cast<int>(sel.Int(0, 2));
            r.lastPostMs = sel.Int(0, 3);
            r.flagged = sel.Int(0, 4) != 0;
            r.strikes = static_cast<int>(sel.Int(0, 5));
            previous = std::move(r);
        }
        *verdict = judge(previous);
        Result change;
        if (verdict->decision == Decision::Store) {
            if (previous)
                change = Exec(c, "upd", {id, post.name, std::to_string(post.score), std::to_string(post.imgnum), post.scoreText, std::to_string(nowMs)});
            else
                change = Insert(c, post, false, "", nowMs);
        } else if (verdict->decision == Decision::Flag || verdict->decision == Decision::Strike) {
            if (previous) {
                // A Strike keeps the current flag: an unflagged player stays at 0 and a flagged
                // one at 1, while strikes grows by one either way.
                const bool flag = verdict->decision == Decision::Flag || previous->flagged;
                change = Exec(c, "flag", {id, verdict->reason, flag ? "1" : "0"});
            } else {
                ScorePost empty = post; // nothing about a new player is trusted
                // Only the score and its text are blanked; the row keeps the posted name and
                // imgnum.
                empty.score = 0;
                empty.scoreText = "0";
                change = Insert(c, empty, true, verdict->reason, nowMs);
            }
        } else {
            // Other decisions write nothing, but the transaction still has to end to free the row
            // lock.
            Plain(c, "ROLLBACK", nullptr);
            return kDone;
        }
        if (!change.Ok()) return Abort(c, change, error);
        // Two processes can both find no row for an id. The second insert then affects 0 rows, and
        // the retry reads the row the first one stored.
        if (!previous && change.Affected() == "0") { // someone inserted this player meanwhile
            Plain(c, "ROLLBACK", nullptr);
            return kRetry;
        }
        return Plain(c, "COMMIT", error) ? kDone : kFailed;
    }

    // Fills all 8 slots of Exec. The last parameter, nowMs, becomes both score_at and last_post.
    Result Insert(Connection& c, const ScorePost& post, bool flagged, const std::string& reason, int64_t nowMs) {
        return Exec(c, "ins", {std::to_string(post.uniqueId), post.name, std::to_string(post.score), std::to_string(post.imgnum), post.scoreText,
                               flagged ? "1" : "0", reason, std::to_string(nowMs)});
    }

    // Takes the message before ROLLBACK, because without a result it comes from the connection,
    // where the next command replaces it. PostgreSQL refuses further statements in a failed
    // transaction until it is rolled back.
    int Abort(Connection& c, const Result& r, std::string* error) {
        *error = Message(c, r);
        Plain(c, "ROLLBACK", nullptr);
        return kFailed;
    }

    // Falls back to the connection's message when libpq returned no result at all, and trims the
    // trailing newline so the text fits on one line.
    static std::string Message(Connection& c, const Result& r) {
        const char* m = r.get() ? PQresultErrorMessage(r.get()) : PQerrorMessage(c.conn);
        std::string s = m ? m : "";
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        return s.empty() ? "database error" : s;
    }

    // Takes at most 8 parameters. The pointers borrow from the caller's strings, which live until
    // this call returns. With no format array given, they are all sent as text and the server
    // converts them to the column types.
    Result Exec(Connection& c, const char* name, std::initializer_list<std::string> params) {
        const char* values[8];
        int lengths[8];
        int n = 0;
        for (const std::string& p : params) {
            values[n] = p.c_str();
            lengths[n] = static_cast<int>(p.size());
            ++n;
        }
        return Result(PQexecPrepared(c.conn, name, n, values, lengths, nullptr, 0));
    }

    // Pass a null error where failure must not replace an earlier message, as with ROLLBACK.
    bool Plain(Connection& c, const char* sql, std::string* error) {
        Result r(PQexec(c.conn, sql));
        if (r.Ok()) return true;
        if (error) *error = Message(c, r);
        return false;
    }

    // Needed once per server session. The flag is set only after the whole list went through.
    bool PrepareAll(Connection& c, std::string* error) {
        for (const Prepared& p : kStatements) {
            Result r(PQprepare(c.conn, p.name, p.sql, p.params, nullptr));
            if (!r.Ok()) {
                *error = "cannot prepare a statement: " + Message(c, r);
                return false;
            }
        }
        c.prepared = true;
        return true;
    }

    std::unique_ptr<Connection> Connect(std::string* error) {
        auto c = std::make_unique<Connection>();
        // The final argument 1 of the connect call lets dbname hold a whole connection URI. Later
        // entries win, so a connect_timeout in the URI replaces the 5 seconds given before it.
        const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
        const char* values[] = {"5", "inbox-empire-server", uri_.c_str(), nullptr};
        c->conn = PQconnectdbParams(keys, values, 1);
        if (!c->conn || PQstatus(c->conn) != CONNECTION_OK) {
            // The message may name the host but never the password.
            *error = "cannot connect to PostgreSQL: " + std::string(c->conn ? PQerrorMessage(c->conn) : "out of memory");
            while (!error->empty() && error->back() == '\n') error->pop_back();
            return nullptr;
        }
        PQsetClientEncoding(c->conn, "UTF8");
        PQsetNoticeProcessor(c->conn, [](void*, const char*) {}, nullptr); // "already exists, skipping" and the like
        // A session setting, lost on reconnect, so Acquire repeats it after a reset. It also
        // limits how long a statement waits for a locked row.
        Plain(*c, "SET statement_timeout = '5s'", nullptr);
        return c;
    }

    // Returns a connection ready for Exec, or null with *error set. With the pool used up it
    // waits, without a time limit, until a connection or a slot comes free.
    std::unique_ptr<Connection> Acquire(std::string* error) {
        std::unique_ptr<Connection> c;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cond_.wait(lock, [&] { return !idle_.empty() || open_ < poolSize_; });
            if (!idle_.empty()) {
                c = std::move(idle_.back());
                idle_.pop_back();
            } else {
                ++open_; // reserve the slot, connect outside the lock
            }
        }
        if (!c) {
            c = Connect(error);
            if (!c || !PrepareAll(*c, error)) {
                std::lock_guard<std::mutex> lock(mutex_);
                // Gives the reserved slot back and wakes a waiter who can try it; otherwise each
                // failed connect would shrink the pool for good.
                --open_;
                cond_.notify_one();
                return nullptr;
            }
            return c;
        }
        // Looks only at what libpq already knows, without a round trip, so a connection that died
        // while idle may first show up as a failed query.
        if (PQstatus(c->conn) != CONNECTION_OK || PQtransactionStatus(c->conn) == PQTRANS_UNKNOWN) {
            PQreset(c->conn);
            c->prepared = false;
            if (PQstatus(c->conn) != CONNECTION_OK) {
                *error = "lost the PostgreSQL connection";
                // The broken connection still counts in open_, so it returns to the pool, and a
                // later Acquire tries the reset again.
                Release(std::move(c));
                return nullptr;
            }
            Plain(*c, "SET statement_timeout = '5s'", nullptr);
        }
        if (!c->prepared && !PrepareAll(*c, error)) {
            Release(std::move(c));
            return nullptr;
        }
        return c;
    }

    // Leaves open_ alone, since the connection still exists. The pointer must not be null: Acquire
    // looks inside whatever it takes from idle_.
    void Release(std::unique_ptr<Connection> c) {
        std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(c));
        cond_.notify_one();
    }

    std::string uri_;
    int poolSize_;
    std::mutex mutex_;
    std::condition_variable cond_;
    std::vector<std::unique_ptr<Connection>> idle_;
    int open_ = 1; ///< connections that exist (idle or in use); Open makes the first
};

} // namespace

// Returns null with *error set if the connection, schema or statements fail; a returned store is
// ready for use.
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& uri, int poolSize, std::string* error) {
    auto store = std::make_unique<PostgresStore>(uri, poolSize);
    if (!store->Open(error)) return nullptr;
    return store;
}

} // namespace ies
