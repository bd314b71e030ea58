// The SQLite score store: one connection behind a mutex (writes serialise anyway), WAL so
// other processes can read while we write, prepared statements kept for the life of the store.
#include <sqlite3.h>

#include <mutex>

#include "score_store.h"

namespace ies {
namespace {

// Keeps one row per player in SQLite and answers ranking, lookup and count queries from it. Open
// creates or upgrades the table and prepares the statements the other methods reuse, so it must
// succeed first. Submit reads the player's row, lets the caller's judge decide and writes the
// outcome within one transaction. Public queries and writes lock mutex_, and Insert, Step and Fail
// rely on that lock because connection and statements are shared. OpenScoreStore chooses between
// this store and PostgreSQL by the form of the location.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
  unique_id   INTEGER PRIMARY KEY,
  name        TEXT    NOT NULL,
  score       INTEGER NOT NULL,
  imgnum      INTEGER NOT NULL,
  score_text  TEXT    NOT NULL,
  flagged     INTEGER NOT NULL DEFAULT 0,
  flag_reason TEXT    NOT NULL DEFAULT '',
  score_at    INTEGER NOT NULL,
  last_post   INTEGER NOT NULL,
  posts       INTEGER NOT NULL DEFAULT 1,
  strikes     INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS players_rank ON players (flagged, score DESC, score_at);
)sql";

// Owns one prepared statement and finalizes it exactly once, which is why copying is disabled.
// Finalizing a null stmt_ does nothing, so an object whose Prepare failed can be destroyed
// normally.
class Statement {
public:
    Statement() = default;
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    // Call it once per object: a second call would overwrite stmt_ without finalizing the first
    // statement. The persistent flag tells SQLite that the statement will be kept for long.
    bool Prepare(sqlite3* db, const char* sql) { return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) == SQLITE_OK; }
    sqlite3_stmt* get() { return stmt_; }
    // Resets on scope exit so a statement never holds a read lock between uses.
    struct Use {
        sqlite3_stmt* s;
        explicit Use(Statement& st) : s(st.stmt_) {}
        // Resetting keeps the bound values, so they are cleared separately and cannot carry over
        // into the next use.
        ~Use() { sqlite3_reset(s); sqlite3_clear_bindings(s); }
    };

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The text is fetched before its byte count, so the count refers to the UTF-8 form. SQL NULL
// becomes an empty string.
std::string Text(sqlite3_stmt* s, int col) {
    const unsigned char* p = sqlite3_column_text(s, col);
    return p ? std::string(reinterpret_cast<const char*>(p), static_cast<size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so v need not outlive the call.
void BindText(sqlite3_stmt* s, int i, const std::string& v) { sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT); }

class SqliteStore final : public ScoreStore {
public:
    // Members are destroyed only after this body. Without the explicit resets sqlite3_close would
    // find live statements, return SQLITE_BUSY and leave the connection open.
    ~SqliteStore() override {
        // Statements first, then the connection.
        select_.reset(); update_.reset(); insert_.reset(); flag_.reset(); top_.reset(); get_.reset(); count_.reset();
        begin_.reset(); commit_.reset(); rollback_.reset();
        if (db_) sqlite3_close(db_);
    }

    bool Open(const std::string& path, std::string* error) {
        // SQLite usually hands back a connection even when opening fails, so the message can be
        // read from it and the destructor closes it. NOMUTEX leaves the locking to mutex_.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            *error = "cannot open the SQLite database: " + std::string(db_ ? sqlite3_errmsg(db_) : "out of memory");
            return false;
        }
        // Waits up to 5 seconds for a lock held by another connection. It is set before the setup
        // statements, as they may need locks themselves.
        sqlite3_busy_timeout(db_, 5000);
        sqlite3_extended_result_codes(db_, 1);
        char* msg = nullptr;
        // With WAL and synchronous=NORMAL a power loss may undo the latest commits but does not
        // corrupt the database.
        const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;") + kSchema;
        if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &msg) != SQLITE_OK) {
            *error = "cannot set up the SQLite database: " + std::string(msg ? msg : "?");
            sqlite3_free(msg);
            return false;
        }
        // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so one without strikes is
        // extended here. This must come before preparing, because several statements name the
        // column.
        if (!HasColumn("players", "strikes") &&
            sqlite3_exec(db_, "ALTER TABLE players ADD COLUMN strikes INTEGER NOT NULL DEFAULT 0", nullptr, nullptr, nullptr) != SQLITE_OK) {
            *error = "cannot add the strikes column: " + std::string(sqlite3_errmsg(db_));
            return false;
        }
        // The numbers after ? are the bind positions, and a repeated number reuses one value. In
        // update_ the CASE sees the old score: reposting 500 at time 2000 over 500 reached at 1000
        // moves last_post to 2000 but leaves score_at at 1000, so the player keeps their place in
        // a tie.
        struct { std::unique_ptr<Statement>* st; const char* sql; } statements[] = {
            {&select_, "SELECT name, score, imgnum, last_post, flagged, strikes FROM players WHERE unique_id = ?1"},
            {&update_, "UPDATE players SET name = ?2, score = ?3, imgnum = ?4, score_text = ?5,"
                       " score_at = CASE WHEN score <> ?3 THEN ?6 ELSE score_at END, last_post = ?6, posts = posts + 1"
                       " WHERE unique_id = ?1"},
            {&insert_, "INSERT INTO players (unique_id, name, score, imgnum, score_text, flagged, flag_reason, score_at, last_post, posts)"
                       " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, 1)"},
            {&flag_, "UPDATE players SET flagged = ?3, strikes = strikes + 1, flag_reason = ?2 WHERE unique_id = ?1"},
            {&top_, "SELECT name, score, imgnum, score_text FROM players WHERE flagged = 0 ORDER BY score DESC, score_at ASC LIMIT ?1"},
            {&get_, "SELECT name, score, imgnum, last_post, flagged, flag_reason, posts, strikes FROM players WHERE unique_id = ?1"},
            {&count_, "SELECT count(*) FROM players"},
            {&begin_, "BEGIN IMMEDIATE"},
            {&commit_, "COMMIT"},
            {&rollback_, "ROLLBACK"},
        };
        // Preparing looks up tables and columns, so the schema has to be complete by now.
        for (auto& s : statements) {
            *s.st = std::make_unique<Statement>();
            if (!(*s.st)->Prepare(db_, s.sql)) {
                *error = "cannot prepare a statement: " + std::string(sqlite3_errmsg(db_));
                return false;
            }
        }
        return true;
    }

    // judge runs while mutex_ and the transaction are held, so it must not call back into this
    // store: the mutex is not recursive. A true result means the verdict was carried out, not that
    // the score was accepted.
    bool Submit(const ScorePost& post, int64_t nowMs, const Judge& judge, Verdict* verdict, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // BEGIN IMMEDIATE takes the write lock before the row is read, so no other connection can
        // change the row between the judgement and the write.
        if (!Step(*begin_, error)) return false;
        std::optional<PlayerRecord> previous;
        {
            // The inner scope resets the select before judge runs and before the transaction ends.
            Statement::Use use(*select_);
            sqlite3_bind_int64(use.s, 1, post.uniqueId);
            const int rc = sqlite3_step(use.s);
            if (rc == SQLITE_ROW) {
                PlayerRecord r;
                r.name = Text(use.s, 0);
                r.score = sqlite3_column_int64(use.s, 1);
                r.imgnum = sqlite3_column_int(use.s, 2);
                r.lastPostMs = sqlite3_column_int64(use.s, 3);
                r.flagged = sqlite3_column_int(use.s, 4) != 0;
                r.strikes = sqlite3_column_int(use.s, 5);
                // previous stays empty for an unknown player, and below that decides between
                // updating and inserting.
                previous = std::move(r);
            } else if (rc != SQLITE_DONE) {
                return Fail(error);
            }
        }
        *verdict = judge(previous);
        bool ok = true;
        if (verdict->decision == Decision::Store) {
            if (previous) {
                Statement::Use use(*update_);
                sqlite3_bind_int64(use.s, 1, post.uniqueId);
                BindText(use.s, 2, post.name);
                sqlite3_bind_int64(use.s, 3, post.score);
                sqlite3_bind_int(use.s, 4, post.imgnum);
                BindText(use.s, 5, post.scoreText);
                sqlite3_bind_int64(use.s, 6, nowMs);
                ok = sqlite3_step(use.s) == SQLITE_DONE;
            } else {
                ok = Insert(post, false, "", nowMs);
            }
        } else if (verdict->decision == Decision::Flag || verdict->decision == Decision::Strike) {
            if (previous) {
                Statement::Use use(*flag_);
                sqlite3_bind_int64(use.s, 1, post.uniqueId);
                BindText(use.s, 2, verdict->reason);
                // Flag sets the mark, while Strike keeps what was there: on an unflagged row with
                // 2 strikes it writes flagged 0 and strikes 3. The score, last_post and posts
                // columns are left alone.
                sqlite3_bind_int(use.s, 3, verdict->decision == Decision::Flag || previous->flagged ? 1 : 0);
                ok = sqlite3_step(use.s) == SQLITE_DONE;
            } else {
                // Nothing about a new player is trusted: the flagged row keeps a score of 0.
                ScorePost empty = post;
                empty.score = 0;
                empty.scoreText = "0";
                ok = Insert(empty, true, verdict->reason, nowMs);
            }
        } else {
            // Any other decision writes nothing. The rollback ends the transaction and frees the
            // write lock.
            Step(*rollback_, error);
            return true;
        }
        if (!ok) return Fail(error);
        // A failed COMMIT can leave the transaction open, so Fail follows to roll it back.
        return Step(*commit_, error) || Fail(error);
    }

    // Flagged players are left out, and equal scores rank by the earlier score_at: 900 reached at
    // time 3 comes before 900 reached at time 5. On failure out may hold the rows read so far.
    bool Top(int limit, std::vector<RankEntry>* out, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        out->clear();
        Statement::Use use(*top_);
        sqlite3_bind_int(use.s, 1, limit);
        int rc;
        while ((rc = sqlite3_step(use.s)) == SQLITE_ROW)
            out->push_back({Text(use.s, 0), sqlite3_column_int64(use.s, 1), sqlite3_column_int(use.s, 2), Text(use.s, 3)});
        if (rc != SQLITE_DONE) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    // An unknown id is not an error: the result is true and *out is empty.
    bool Get(int64_t uniqueId, std::optional<StoredPlayer>* out, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        out->reset();
        Statement::Use use(*get_);
        sqlite3_bind_int64(use.s, 1, uniqueId);
        const int rc = sqlite3_step(use.s);
        if (rc == SQLITE_ROW) {
            StoredPlayer p;
            p.record.name = Text(use.s, 0);
            p.record.score = sqlite3_column_int64(use.s, 1);
            p.record.imgnum = sqlite3_column_int(use.s, 2);
            p.record.lastPostMs = sqlite3_column_int64(use.s, 3);
            p.record.flagged = sqlite3_column_int(use.s, 4) != 0;
            p.flagReason = Text(use.s, 5);
            p.posts = sqlite3_column_int64(use.s, 6);
            p.record.strikes = sqlite3_column_int(use.s, 7);
            *out = std::move(p);
            return true;
        }
        if (rc == SQLITE_DONE) return true;
        *error = sqlite3_errmsg(db_);
        return false;
    }

    // Counts flagged players too.
    bool CountPlayers(int64_t* out, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        Statement::Use use(*count_);
        if (sqlite3_step(use.s) != SQLITE_ROW) {
            *error = sqlite3_errmsg(db_);
            return false;
        }
        *out = sqlite3_column_int64(use.s, 0);
        return true;
    }

    // Stores all rows or none. A repeated uniqueId violates the primary key, and Fail then undoes
    // the rows already inserted.
    bool InsertForTest(const std::vector<std::pair<ScorePost, bool>>& rows, int64_t nowMs, std::string* error) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!Step(*begin_, error)) return false;
        for (const auto& [post, flagged] : rows)
            if (!Insert(post, flagged, flagged ? "test" : "", nowMs)) return Fail(error);
        return Step(*commit_, error) || Fail(error);
    }

    std::string Describe() const override { return "sqlite"; }

private:
    bool HasColumn(const char* table, const char* column) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = std::string("PRAGMA table_info(") + table + ")"; // a constant table name
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
        bool found = false;
        while (!found && sqlite3_step(st) == SQLITE_ROW) found = Text(st, 1) == column;
        sqlite3_finalize(st);
        return found;
    }

    // Sets no error text; callers turn false into Fail, which reads the message from the
    // connection. Position 8 fills both score_at and last_post, and strikes takes its default of
    // 0.
    bool Insert(const ScorePost& post, bool flagged, const std::string& reason, int64_t nowMs) {
        Statement::Use use(*insert_);
        sqlite3_bind_int64(use.s, 1, post.uniqueId);
        BindText(use.s, 2, post.name);
        sqlite3_bind_int64(use.s, 3, post.score);
        sqlite3_bind_int(use.s, 4, post.imgnum);
        BindText(use.s, 5, post.scoreText);
        sqlite3_bind_int(use.s, 6, flagged ? 1 : 0);
        BindText(use.s, 7, reason);
        sqlite3_bind_int64(use.s, 8, nowMs);
        return sqlite3_step(use.s) == SQLITE_DONE;
    }

    // Runs a statement that has no parameters and whose rows do not matter, such as BEGIN or
    // COMMIT.
    bool Step(Statement& st, std::string* error) {
        Statement::Use use(st);
        const int rc = sqlite3_step(use.s);
        if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
        *error = sqlite3_errmsg(db_);
        return false;
    }

    // Records the error and rolls back whatever the transaction did.
    bool Fail(std::string* error) {
        // A message already recorded by Step is kept, since it names the first cause.
        if (error->empty()) *error = sqlite3_errmsg(db_);
        // Some errors make SQLite roll back by itself. Autocommit is then on again, and another
        // ROLLBACK would fail. A failing rollback writes to ignored so that it cannot replace the
        // real message.
        if (!sqlite3_get_autocommit(db_)) {
            std::string ignored;
            Step(*rollback_, &ignored);
        }
        return false;
    }

    sqlite3* db_ = nullptr;
    // Guards db_ and the statements. Only public methods lock it; a helper that locked it again
    // would deadlock.
    std::mutex mutex_;
    std::unique_ptr<Statement> select_, update_, insert_, flag_, top_, get_, count_, begin_, commit_, rollback_;
};

} // namespace

// Returns null on failure with *error set; the partly opened store is cleaned up by its
// destructor.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error) {
    auto store = std::make_unique<SqliteStore>();
    if (!store->Open(path, error)) return nullptr;
    return store;
}

// rfind with position 0 tests only the start of the text, and case matters. "/data/scores.db" is
// therefore a SQLite path.
bool IsPostgresLocation(const std::string& location) {
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

// poolSize matters only for PostgreSQL, since the SQLite store has a single connection.
std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& location, int poolSize, std::string* error) {
    if (IsPostgresLocation(location)) return OpenPostgresStore(location, poolSize, error);
    return OpenSqliteStore(location, error);
}

} // namespace ies
