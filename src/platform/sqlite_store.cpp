// SQLite save store: open with checks and recovery, load everything, commit once per frame.
#include "platform/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "platform/save_rows.h"

#include "platform/save_files.h"

namespace ie {
namespace {

constexpr int kApplicationId = 0x49456D70; // "IEmp" in the file header marks our saves

enum class Outcome { Ok, Damaged, Failed };

struct Attempt {
    Outcome outcome = Outcome::Ok;
    std::string why;
};

Attempt Good() { return {}; }

// Closes a connection that has not been handed to a store.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Close(); }
    void Close() {
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    sqlite3* Release() {
        sqlite3* d = db;
        db = nullptr;
        return d;
    }
};

// What a file that opened can answer when its bytes are wrong. A damaged header gives a
// plain SQLITE_ERROR ("unsupported file format"); a full disk or a lock never does.
bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT || primary == SQLITE_ERROR;
}

Attempt FromCode(int rc, sqlite3* db, const std::string& what) {
    Attempt a;
    a.outcome = IsDamageCode(rc) ? Outcome::Damaged : Outcome::Failed;
    a.why = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return a;
}

// The first column of each row of sql, as text.
int QueryColumn(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        rows->emplace_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int QueryInt(sqlite3* db, const char* sql, int64_t* value) {
    std::vector<std::string> rows;
    int rc = QueryColumn(db, sql, &rows);
    if (rc == SQLITE_OK) *value = rows.empty() ? 0 : std::strtoll(rows[0].c_str(), nullptr, 10);
    return rc;
}

// A connection that writes nothing by itself: closing it does not move the log into the
// file, so a file judged damaged stays exactly as it was found.
Attempt OpenConnection(const std::string& path, int flags, Connection* out) {
    int rc = sqlite3_open_v2(path.c_str(), &out->db, flags, nullptr);
    if (rc != SQLITE_OK) return FromCode(rc, out->db, "open");
    sqlite3_extended_result_codes(out->db, 1);
    sqlite3_busy_timeout(out->db, 2000);
    sqlite3_db_config(out->db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return Good();
}

// For a save that passed its checks: WAL, and the log folded back into the file on close.
Attempt UseWal(sqlite3* db) {
    std::vector<std::string> mode;
    int rc = QueryColumn(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return FromCode(rc, db, "journal_mode");
    if (mode.empty() || mode[0] != "wal")
        return {Outcome::Failed, "journal_mode: WAL is not available here (" + (mode.empty() ? "" : mode[0]) + ")"};
    // Not kept in the file: it must be set on every open.
    rc = sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromCode(rc, db, "synchronous");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Good();
}

// Integrity and layout. integrity_check, not quick_check: the quick one misses damage to
// the order and types of rows, and a file that passes here may become a backup.
Attempt CheckDatabase(sqlite3* db) {
    std::vector<std::string> check;
    int rc = QueryColumn(db, "PRAGMA integrity_check", &check);
    if (rc != SQLITE_OK) return FromCode(rc, db, "integrity_check");
    if (check.size() != 1 || check[0] != "ok")
        return {Outcome::Damaged, "integrity_check: " + (check.empty() ? std::string("no answer") : check[0])};

    int64_t tables = 0, appId = 0, version = 0;
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA application_id", &appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", &version)) != SQLITE_OK)
        return FromCode(rc, db, "schema");
    // New saves are made whole under another name, so a save without a table was emptied
    // or cut short outside the game (SQLite reads a file of a few bytes as empty).
    if (tables == 0) return {Outcome::Damaged, "schema: the file holds no game"};
    if (appId != kApplicationId) return {Outcome::Damaged, "schema: not an Inbox Empire save"};
    if (version > SqliteStore::kSchemaVersion)
        return {Outcome::Damaged, "schema: version " + std::to_string(version) + " is newer than this game"};
    const std::string problem = save_rows::LayoutProblem(db, static_cast<int>(version), &rc);
    if (rc != SQLITE_OK) return FromCode(rc, db, "schema");
    if (!problem.empty()) return {Outcome::Damaged, "schema: " + problem};
    return Good();
}

Attempt CreateSchema(sqlite3* db) {
    const std::string sql = "BEGIN;"
                            + std::string(save_rows::CreateTableSql()) + ";"
                            "PRAGMA application_id=" + std::to_string(kApplicationId) + ";"
                            "PRAGMA user_version=" + std::to_string(SqliteStore::kSchemaVersion) + ";"
                            "COMMIT;";
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Attempt a = FromCode(rc, db, "create");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return a;
    }
    return Good();
}

// Reads every row. Rows the store cannot hold are counted and left alone on disk.
Attempt LoadRows(sqlite3* db, PrefsTable* table, int* skipped) {
    int rc = save_rows::Load(db, table, skipped);
    return rc == SQLITE_OK ? Good() : FromCode(rc, db, "load");
}

// What the first page says before SQLite sees the file: SQLite takes a file shorter than
// one page for a new database and deletes the log beside it, so that case must be caught
// here for the log to be kept. Empty when the file can go to SQLite.
std::string HeaderProblem(const std::string& path) {
    constexpr size_t kHeader = 100;
    std::ifstream in(path, std::ios::binary);
    char head[kHeader] = {};
    in.read(head, kHeader);
    const size_t got = static_cast<size_t>(in.gcount());
    if (got == 0) return "the file is empty";
    if (got < kHeader || std::memcmp(head, "SQLite format 3", 16) != 0) return "the file is not a database";
    unsigned pageSize = (static_cast<unsigned char>(head[16]) << 8) | static_cast<unsigned char>(head[17]);
    if (pageSize == 1) pageSize = 65536;
    in.seekg(0, std::ios::end);
    if (static_cast<std::streamoff>(in.tellg()) < static_cast<std::streamoff>(pageSize))
        return "the file is shorter than one page";
    return "";
}

// An older layout moved over, once; all or nothing.
Attempt MoveToPresentLayout(sqlite3* db) {
    int rc = save_rows::Migrate(db);
    return rc == SQLITE_OK ? Good() : FromCode(rc, db, "moving the save to the new layout");
}

// Opens an existing save for use: checks first, then WAL, then every row loaded.
Attempt OpenSave(const std::string& path, Connection* conn, PrefsTable* table, int* skipped) {
    Attempt a = OpenConnection(path, SQLITE_OPEN_READWRITE, conn);
    if (a.outcome == Outcome::Ok) a = CheckDatabase(conn->db);
    if (a.outcome == Outcome::Ok) a = UseWal(conn->db);
    if (a.outcome == Outcome::Ok && sqlite3_db_readonly(conn->db, "main") != 1) a = MoveToPresentLayout(conn->db);
    if (a.outcome == Outcome::Ok) a = LoadRows(conn->db, table, skipped); // a read-only save is read as it is
    return a;
}

// Copies every page of src into dst in one step.
int CopyDatabase(sqlite3* dst, sqlite3* src) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) return sqlite3_errcode(dst);
    int rc = sqlite3_backup_step(b, -1);
    int finish = sqlite3_backup_finish(b);
    return rc == SQLITE_DONE ? finish : rc;
}

// A standalone file at file (no log beside it): a copy of src, or a new empty save when
// src is null. Leftovers of an earlier try under that name are ours and go first.
Attempt WriteStandalone(const std::string& file, sqlite3* src) {
    RemoveWithCompanions(file);
    Connection dst;
    Attempt a = OpenConnection(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &dst);
    if (a.outcome != Outcome::Ok) return a;
    if (!src) return CreateSchema(dst.db);
    int rc = CopyDatabase(dst.db, src);
    // The copy took the source's WAL header; as a plain file it needs no log.
    if (rc == SQLITE_OK) rc = sqlite3_exec(dst.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? Good() : FromCode(rc, dst.db, "copy");
}

// Makes the save at path in one step: written under another name and renamed into place,
// so a crash never leaves a half-made file that would later look like a save.
Attempt MakeSave(const std::string& path, sqlite3* src) {
    const std::string tmp = path + ".new";
    Attempt a = WriteStandalone(tmp, src);
    int err = 0;
    if (a.outcome == Outcome::Ok && !RenameNoReplace(tmp, path, &err))
        a = {Outcome::Failed, "cannot put " + path + " in place: " + std::strerror(err)};
    if (a.outcome != Outcome::Ok) RemoveWithCompanions(tmp);
    return a;
}

// The newest backup generation that passes every check and holds a game, copied to path.
// Damaged generations are moved aside (kept, never deleted); *report says which was used.
bool RestoreFromBackup(const std::string& path, OpenReport* report) {
    for (const std::string& name : BackupNames(path)) {
        if (!PathExists(name)) continue;
        Connection bak;
        PrefsTable scratch;
        int skipped = 0;
        Attempt a = OpenConnection(name, SQLITE_OPEN_READONLY, &bak);
        if (a.outcome == Outcome::Ok) a = CheckDatabase(bak.db);
        if (a.outcome == Outcome::Ok) a = LoadRows(bak.db, &scratch, &skipped);
        if (a.outcome == Outcome::Ok && scratch.size() == 0) a = {Outcome::Failed, "empty"};
        if (a.outcome == Outcome::Ok) a = MakeSave(path, bak.db);
        if (a.outcome == Outcome::Ok) {
            report->restoredFrom = name;
            return true;
        }
        report->detail += "; backup " + name + " unusable: " + a.why;
        bak.Close();
        if (a.outcome == Outcome::Damaged) {
            std::string why;
            if (MoveAside(name, ".damaged", {}, &why).empty()) report->detail += " (" + why + ")";
        }
    }
    return false;
}

// Whether the file at path holds exactly the rows of table.
bool SameRows(const std::string& path, const PrefsTable& table) {
    Connection conn;
    PrefsTable other;
    int skipped = 0;
    Attempt a = OpenConnection(path, SQLITE_OPEN_READONLY, &conn);
    if (a.outcome == Outcome::Ok) a = LoadRows(conn.db, &other, &skipped);
    if (a.outcome != Outcome::Ok || skipped != 0 || other.size() != table.size()) return false;
    bool same = true;
    table.ForEach([&](const std::string& key, const PrefsValue& value) {
        const PrefsValue* o = other.Find(key);
        same = same && o && *o == value;
    });
    return same;
}

bool Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& givenPath, OpenReport* report, std::string* error) {
    OpenReport localReport;
    if (!report) report = &localReport;
    *report = OpenReport();
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return nullptr;
    };
    if (givenPath.empty()) return fail("No save file was given");
    std::string why;
    if (!MakeParentDirs(givenPath, &why))
        return fail("Cannot create the folder of the save " + givenPath + " (" + why + ")");

    std::unique_ptr<SqliteStore> store(new SqliteStore());
    const std::string path = ResolveSavePath(givenPath);
    store->path_ = path;
    store->lock_ = SaveLock::Acquire(path, givenPath, error);
    if (!store->lock_) return nullptr;

    Connection conn;
    Attempt a;
    if (PathExists(path)) {
        struct stat st;
        if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
            return fail("The save " + givenPath + " is not a file; it was left untouched.");
        if (!store->lock_->LockSaveFile(error)) return nullptr;
        CompanionsAsFound found;
        const std::string header = HeaderProblem(path);
        if (header.empty()) {
            found = CompanionsAsFound::Take(path);
            a = OpenSave(path, &conn, &store->table_, &report->skippedRows);
        } else {
            a = {Outcome::Damaged, "header: " + header};
        }
        if (a.outcome == Outcome::Damaged) {
            conn.Close(); // without a checkpoint: the log stays as it was
            report->movedTo = MoveAside(path, ".damaged", found, &why);
            if (report->movedTo.empty())
                return fail("The save " + givenPath + " is damaged and could not be moved aside (" + why +
                            "); it was left untouched.");
        }
    } else if (PathExists(path + "-wal")) {
        // A log without its file cannot be read, and must not be replayed into a new one.
        a = {Outcome::Damaged, "a log without its save"};
        report->movedTo = MoveAside(path, ".damaged", {}, &why);
        if (report->movedTo.empty()) return fail("Cannot move aside " + path + "-wal (" + why + ")");
    } else if ((a = MakeSave(path, nullptr)).outcome != Outcome::Ok) {
        return fail("Cannot create the save " + givenPath + " (" + a.why + ")");
    }

    if (a.outcome == Outcome::Damaged) {
        store->table_ = PrefsTable();
        report->skippedRows = 0;
        report->recovered = true;
        report->detail = a.why;
        report->fromBackup = RestoreFromBackup(path, report);
        if (!report->fromBackup && (a = MakeSave(path, nullptr)).outcome != Outcome::Ok)
            return fail("Cannot create the save " + givenPath + " (" + a.why + ")");
        report->message = report->fromBackup
            ? "Your save file was damaged. The game continues from the last backup. The damaged file was kept as " +
                  report->movedTo + "."
            : "Your save file was damaged and no usable backup was found, so a new game starts. The damaged file "
              "was kept as " + report->movedTo + ".";
        a = Good();
    }
    if (a.outcome == Outcome::Ok && !conn.db) {
        // A file made just now (new, or restored): it is ours, but it is checked all the same.
        if (!store->lock_->LockSaveFile(error)) return nullptr;
        a = OpenSave(path, &conn, &store->table_, &report->skippedRows);
    }
    if (a.outcome != Outcome::Ok) return fail("Cannot open the save " + givenPath + " (" + a.why + ")");

    store->db_ = conn.Release();
    int rc = SQLITE_OK;
    store->oldLayout_ = !save_rows::IsCurrent(store->db_, &rc) && rc == SQLITE_OK;
    // A read-only save of the older layout is moved once it can be written; until then the
    // player is told the save cannot be written, and plays on.
    if (store->oldLayout_) store->failure_ = SaveFailure::CannotWrite;
    if (!store->Prepare(&why)) return fail("Cannot open the save " + givenPath + " (" + why + ")");
    store->TakeBackup();
    store->StartCheckpoints();
    try {
        store->writerThread_ = std::thread([p = store.get()] { p->RunWriter(); });
    } catch (const std::system_error& e) {
        std::fprintf(stderr, "save: writing on the game's own thread (%s)\n", e.what());
    }
    return store;
}

bool SqliteStore::Prepare(std::string* error) {
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } all[] = {
        {&begin_, "BEGIN"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (auto& s : all) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            *error = std::string(s.sql) + ": " + sqlite3_errmsg(db_);
            return false;
        }
    }
    if (!oldLayout_ && writer_.Prepare(db_) != SQLITE_OK) {
        *error = std::string("statements: ") + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

// The save as opened (it passed integrity_check), copied once per run before any write: the
// newest backup generation. An empty save is not copied, and a save equal to the newest
// backup makes no new generation, so restarts never push the older good ones out.
void SqliteStore::TakeBackup() {
    if (table_.size() == 0) return;
    const std::vector<std::string> generations = BackupNames(path_);
    for (const std::string& g : generations) {
        if (!PathExists(g)) continue;
        if (SameRows(g, table_)) return;
        break;
    }
    const std::string tmp = path_ + ".bak.tmp";
    Attempt a = WriteStandalone(tmp, db_);
    std::string why = a.why;
    if (a.outcome == Outcome::Ok && RotateBackups(generations, tmp, &why)) {
        backupWritten_ = true;
        return;
    }
    std::fprintf(stderr, "save: could not refresh the backup of %s (%s)\n", path_.c_str(), why.c_str());
    RemoveWithCompanions(tmp);
}

// Without the thread (its connection could not be opened) SQLite's own checkpoints stay on:
// slower frames now and then, but a bounded log.
void SqliteStore::StartCheckpoints() {
    std::string why;
    checkpointer_ = WalCheckpointer::Start(path_, &why);
    if (!checkpointer_) {
        std::fprintf(stderr, "save: checkpoints stay in the commits (%s)\n", why.c_str());
        return;
    }
    const std::string limit = "PRAGMA journal_size_limit=" + std::to_string(int64_t{kWalLimitPages} * 4096);
    sqlite3_exec(db_, limit.c_str(), nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    sqlite3_wal_hook(
        db_,
        [](void* pages, sqlite3*, const char*, int n) {
            *static_cast<int*>(pages) = n;
            return SQLITE_OK;
        },
        &walPages_);
}

void SqliteStore::CheckpointIfDue() {
    if (!checkpointer_ || walPages_ < kCheckpointPages) return;
    checkpointer_->Request();
    if (walPages_ < kWalLimitPages) return;
    checkpointer_->WaitIdle();
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

void SqliteStore::FinalizeStatements() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    writer_.Finalize();
}

SqliteStore::~SqliteStore() {
    StopWriter();
    checkpointer_.reset(); // first, so that closing db_ checkpoints the rest and removes the log
    FinalizeStatements();
    if (db_) sqlite3_close_v2(db_);
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const { return PrefsGetInt(table_, key, defaultValue); }
float SqliteStore::GetFloat(const std::string& key, float defaultValue) const {
    return PrefsGetFloat(table_, key, defaultValue);
}
std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return PrefsGetString(table_, key, defaultValue);
}
void SqliteStore::SetInt(const std::string& key, int value) { table_.Set(key, value); }
void SqliteStore::SetFloat(const std::string& key, float value) { table_.Set(key, value); }
void SqliteStore::SetString(const std::string& key, const std::string& value) { table_.Set(key, value); }
bool SqliteStore::HasKey(const std::string& key) const { return table_.Find(key) != nullptr; }
void SqliteStore::DeleteKey(const std::string& key) { table_.Delete(key); }
void SqliteStore::DeleteAll() { table_.DeleteAll(); }
void SqliteStore::DropUncommitted() { table_.Rollback(); }
PrefsCheckedRead SqliteStore::GetChecked(const std::string& key) const { return table_.FindChecked(key); }
void SqliteStore::SetChecked(const std::string& key, PrefsValueRef value, std::string_view digest, int keyIndex) {
    table_.SetChecked(key, value, digest, keyIndex);
}

// The cause as the player is told it. SQLite sometimes reports a full disk as a plain I/O
// error of the write; the system's errno then says what it was.
SaveFailure SqliteStore::NoteCommitFailure() {
    const int code = sqlite3_extended_errcode(db_);
    const int err = sqlite3_system_errno(db_);
    const bool full = (code & 0xff) == SQLITE_FULL || ((code & 0xff) == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT));
    const SaveFailure cause = full ? SaveFailure::DiskFull : SaveFailure::CannotWrite;
    if (cause != failure_) {
        std::fprintf(stderr, "save: %s; the game keeps trying (%s, SQLite code %d%s%s)\n",
                     full ? "the disk is full" : "the save cannot be written", sqlite3_errmsg(db_), code,
                     err ? ", system: " : "", err ? std::strerror(err) : "");
    }
    return cause;
}

// A save opened while it was read-only stays read-only for that connection: once the file
// may be written again, a new connection is made: at the first write after that, then about
// once a second while it fails.
void SqliteStore::ReconnectIfReadOnly() {
    if (db_ && (failure_ != SaveFailure::CannotWrite || sqlite3_db_readonly(db_, "main") != 1)) return;
    if (access(path_.c_str(), W_OK) != 0 || readOnlyTries_++ % 60 != 0) return;
    checkpointer_.reset(); // its connection was opened read-only too
    FinalizeStatements();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // The read-only connection made an empty log and its index with the file's own mode;
    // they hold nothing and would keep the new connection read-only. A log with frames stays.
    for (const char* c : {"-wal", "-shm"}) {
        const std::string f = path_ + c;
        struct stat st;
        if (stat(f.c_str(), &st) == 0 && access(f.c_str(), W_OK) != 0 && (st.st_size == 0 || std::strcmp(c, "-shm") == 0))
            unlink(f.c_str());
    }
    Connection fresh;
    Attempt a = OpenConnection(path_, SQLITE_OPEN_READWRITE, &fresh);
    if (a.outcome == Outcome::Ok) a = UseWal(fresh.db);
    if (a.outcome == Outcome::Ok) a = MoveToPresentLayout(fresh.db);
    std::string why = a.why;
    if (a.outcome == Outcome::Ok) {
        oldLayout_ = false;
        db_ = fresh.Release();
        if (Prepare(&why)) {
            StartCheckpoints();
            return;
        }
        FinalizeStatements();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    std::fprintf(stderr, "save: cannot reopen %s for writing yet (%s)\n", path_.c_str(), why.c_str());
}

// ---- the writer ---------------------------------------------------------------------------

// Called with writeMutex_ held.
void SqliteStore::HandOverLocked() {
    if (!table_.HasChanges()) return;
    if (table_.ClearedSinceCommit()) {
        handed_.rows.clear(); // the wipe takes what came before it
        handed_.cleared = true;
    }
    table_.ForEachChanged([&](const std::string& key, const PrefsEntry& entry) { handed_.rows.emplace_back(key, entry); });
    table_.MarkCommitted();
}

template <class Rows> bool SqliteStore::WriteRows(bool cleared, bool any, const Rows& forEachRow) {
    ReconnectIfReadOnly();
    if (!any) return true;
    if (!db_ || oldLayout_) { // lost while reopening, or not moved yet; the changes wait for the next try
        failure_ = SaveFailure::CannotWrite;
        return false;
    }
    bool ok = Step(begin_);
    if (ok && cleared) ok = writer_.DeleteAll();
    forEachRow([&](const std::string& key, const PrefsEntry& entry) {
        if (ok) ok = writer_.Write(key, entry);
    });
    if (ok) ok = Step(commit_);
    if (!ok) {
        failure_ = NoteCommitFailure(); // before the rollback, which clears the error
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
        return false;
    }
    if (failure_ != SaveFailure::None) std::fprintf(stderr, "save: written again, nothing was lost\n");
    failure_ = SaveFailure::None;
    readOnlyTries_ = 0;
    CheckpointIfDue();
    return true;
}

bool SqliteStore::Write(const Handed& changes) {
    return WriteRows(changes.cleared, !changes.Empty(), [&](const auto& f) {
        for (const auto& [key, entry] : changes.rows) f(key, entry);
    });
}

// Called with writeMutex_ held and no write under way; lets it go while the disk is written.
bool SqliteStore::WriteHandedNow() {
    Handed changes;
    std::swap(changes, handed_);
    handed_.rows.swap(spare_); // a buffer with room, so a frame's hand-over seldom allocates
    writing_ = true;
    writeMutex_.unlock();
    const bool ok = Write(changes);
    writeMutex_.lock();
    writing_ = false;
    if (ok) {
        changes.rows.clear();
        spare_.swap(changes.rows);
    } else if (!handed_.cleared) {
        // Kept for the next try, before what was handed over meanwhile (a wipe would take it).
        changes.rows.insert(changes.rows.end(), std::make_move_iterator(handed_.rows.begin()),
                            std::make_move_iterator(handed_.rows.end()));
        std::swap(changes, handed_);
    }
    lastWriteOk_ = ok;
    writeDone_.notify_all();
    writeWake_.notify_one();
    return ok;
}

// Frames hand their changes over without waking the writer (a wake-up costs a frame more than
// the hand-over): it looks every few milliseconds while the game plays, and sleeps until woken
// once nothing came for a second.
void SqliteStore::RunWriter() {
    constexpr auto kLookEvery = std::chrono::milliseconds(4);
    constexpr int kLooksBeforeSleep = 250;
    constexpr auto kRetryEvery = std::chrono::milliseconds(100); // a failed write, with nothing new
    std::unique_lock<std::mutex> lock(writeMutex_);
    auto due = [this] { return !writing_ && (stopWriter_ || answered_ != asked_); };
    int idleLooks = 0;
    for (;;) {
        if (!due()) {
            if (!handed_.Empty()) {
                writeWake_.wait_for(lock, kRetryEvery, due);
            } else if (idleLooks < kLooksBeforeSleep) {
                if (!writeWake_.wait_for(lock, kLookEvery, due)) {
                    ++idleLooks;
                    continue;
                }
            } else {
                asleep_ = true;
                writeWake_.wait(lock, due);
                asleep_ = false;
            }
        }
        idleLooks = 0;
        if (writing_) continue; // the game is writing itself (Commit)
        if (stopWriter_ && handed_.Empty()) break;
        const uint64_t upTo = asked_;
        WriteHandedNow();
        answered_ = std::max(answered_, upTo);
        writeDone_.notify_all();
        if (stopWriter_) break; // the last changes were tried once
    }
}

// Lets the writer finish what was handed over, then ends it.
void SqliteStore::StopWriter() {
    if (!writerThread_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(writeMutex_);
        stopWriter_ = true;
    }
    writeWake_.notify_one();
    writerThread_.join();
}

bool SqliteStore::CommitFrame() {
    if (!writerThread_.joinable()) return Commit();
    bool wake = false;
    {
        // Never wait for the writer: while it holds the lock the changes stay in the table and
        // go with the next frame's.
        std::unique_lock<std::mutex> lock(writeMutex_, std::try_to_lock);
        if (!lock.owns_lock()) return failure_ == SaveFailure::None;
        HandOverLocked();
        if (handed_.Empty()) return lastWriteOk_;
        ++asked_;
        wake = asleep_;
    }
    if (wake) writeWake_.notify_one();
    return failure_ == SaveFailure::None;
}

void SqliteStore::WaitForWrites() {
    if (!writerThread_.joinable()) return; // every write was made on the spot
    std::unique_lock<std::mutex> lock(writeMutex_);
    if (table_.HasChanges()) { // a frame that found the writer busy left them here
        HandOverLocked();
        ++asked_;
    }
    writeWake_.notify_one();
    writeDone_.wait(lock, [this] { return !writing_ && answered_ == asked_; });
}

// Written on the caller's thread once a write under way is done: no wait for the writer to
// wake up. With nothing else waiting, straight from the table, which keeps its changes when
// the write fails.
bool SqliteStore::Commit() {
    std::unique_lock<std::mutex> lock(writeMutex_);
    writeDone_.wait(lock, [this] { return !writing_; });
    if (!handed_.Empty()) {
        HandOverLocked();
        const bool ok = WriteHandedNow();
        answered_ = asked_; // all that was handed over has been tried
        return ok;
    }
    writing_ = true;
    lock.unlock();
    const bool ok = WriteRows(table_.ClearedSinceCommit(), table_.HasChanges(),
                              [this](const auto& f) { table_.ForEachChanged(f); });
    if (ok) table_.MarkCommitted();
    lock.lock();
    writing_ = false;
    lastWriteOk_ = ok;
    answered_ = asked_;
    writeDone_.notify_all();
    writeWake_.notify_one();
    return ok;
}

// ---- restore points ------------------------------------------------------------------------

namespace {

// The rows of a copy, checked as a save is at open; *why when it cannot be used.
bool LoadCopy(const std::string& file, PrefsTable* table, std::string* why) {
    if (!PathExists(file)) {
        *why = "no such file";
        return false;
    }
    if (std::string problem = HeaderProblem(file); !problem.empty()) {
        *why = problem;
        return false;
    }
    Connection conn;
    int skipped = 0;
    Attempt a = OpenConnection(file, SQLITE_OPEN_READONLY, &conn);
    if (a.outcome == Outcome::Ok) a = CheckDatabase(conn.db);
    if (a.outcome == Outcome::Ok) a = LoadRows(conn.db, table, &skipped);
    if (a.outcome == Outcome::Ok && table->size() == 0) a = {Outcome::Failed, "empty"};
    if (a.outcome != Outcome::Ok) *why = a.why;
    return a.outcome == Outcome::Ok;
}

std::string PlainText(const PrefsValue& v) {
    if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return std::to_string(*f);
    return std::get<std::string>(v);
}

} // namespace

bool SqliteStore::WriteCopy(const std::string& file, std::string* why) {
    std::string ignored;
    if (!why) why = &ignored;
    if (!Commit() || !db_) {
        *why = "the save cannot be written now";
        return false;
    }
    Attempt a;
    {
        std::lock_guard<std::mutex> lock(writeMutex_); // no write of the writer runs meanwhile
        a = MakeSave(file, db_);
    }
    if (a.outcome != Outcome::Ok) *why = a.why;
    return a.outcome == Outcome::Ok;
}

bool SqliteStore::PeekCopy(const std::string& file, const std::vector<std::string>& keys, std::vector<std::string>* values,
                           std::string* why) const {
    std::string ignored;
    PrefsTable copy;
    if (!LoadCopy(file, &copy, why ? why : &ignored)) return false;
    values->clear();
    for (const std::string& key : keys) {
        const PrefsValue* v = copy.Find(key);
        values->push_back(v ? PlainText(*v) : std::string());
    }
    return true;
}

bool SqliteStore::ReplaceWithCopy(const std::string& file, std::string* why) {
    std::string ignored;
    PrefsTable copy;
    if (!LoadCopy(file, &copy, why ? why : &ignored)) return false;
    table_.DeleteAll();
    copy.ForEach([this](const std::string& key, const PrefsValue& value) { table_.Set(key, value); });
    return true;
}

} // namespace ie
