// SQLite save store: open with checks and recovery, load everything, commit once per frame.
#include "platform/sqlite_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

namespace ie {
namespace {

constexpr int kApplicationId = 0x49456D70; // "IEmp" in the file header marks our saves

enum class Outcome { Ok, Damaged, Failed, Newer };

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

bool IsDamageCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

Attempt FromCode(int rc, sqlite3* db, const std::string& what) {
    Attempt a;
    a.outcome = IsDamageCode(rc) ? Outcome::Damaged : Outcome::Failed;
    a.why = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return a;
}

bool Exists(const std::string& path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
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

Attempt OpenConnection(const std::string& path, bool wal, Connection* out) {
    int rc = sqlite3_open_v2(path.c_str(), &out->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return FromCode(rc, out->db, "open");
    sqlite3_extended_result_codes(out->db, 1);
    sqlite3_busy_timeout(out->db, 2000);
    if (wal) {
        std::vector<std::string> mode;
        rc = QueryColumn(out->db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK) return FromCode(rc, out->db, "journal_mode");
        if (mode.empty() || mode[0] != "wal")
            return {Outcome::Failed, "journal_mode: WAL is not available here (" + (mode.empty() ? "" : mode[0]) + ")"};
        // Not kept in the file: it must be set on every open.
        rc = sqlite3_exec(out->db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FromCode(rc, out->db, "synchronous");
    }
    return Good();
}

// Integrity and layout. *empty is set for a database without any table (a new file).
Attempt CheckDatabase(sqlite3* db, bool* empty) {
    std::vector<std::string> check;
    int rc = QueryColumn(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return FromCode(rc, db, "quick_check");
    if (check.size() != 1 || check[0] != "ok")
        return {Outcome::Damaged, "quick_check: " + (check.empty() ? std::string("no answer") : check[0])};

    int64_t tables = 0, appId = 0, version = 0;
    if ((rc = QueryInt(db, "SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA application_id", &appId)) != SQLITE_OK ||
        (rc = QueryInt(db, "PRAGMA user_version", &version)) != SQLITE_OK)
        return FromCode(rc, db, "schema");
    *empty = tables == 0 && appId == 0 && version == 0;
    if (*empty) return Good();
    if (appId != kApplicationId) return {Outcome::Damaged, "schema: not an Inbox Empire save"};
    if (version > SqliteStore::kSchemaVersion)
        return {Outcome::Newer, "schema: version " + std::to_string(version) + " is newer than this game"};
    if (version != SqliteStore::kSchemaVersion)
        return {Outcome::Damaged, "schema: unknown version " + std::to_string(version)};

    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt,
                            nullptr);
    if (rc != SQLITE_OK) return FromCode(rc, db, "schema");
    std::string layout;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        const unsigned char* type = sqlite3_column_text(stmt, 1);
        layout += std::string(name ? reinterpret_cast<const char*>(name) : "") + " " +
                  (type ? reinterpret_cast<const char*>(type) : "") + " " + std::to_string(sqlite3_column_int(stmt, 2)) + ";";
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return FromCode(rc, db, "schema");
    if (layout != "key TEXT 1;type INTEGER 0;value  0;") return {Outcome::Damaged, "schema: table prefs has the wrong layout"};
    return Good();
}

Attempt CreateSchema(sqlite3* db) {
    const std::string sql = "BEGIN;"
                            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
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
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return FromCode(rc, db, "load");
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            ++*skipped;
            continue;
        }
        const char* k = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        int valueType = sqlite3_column_type(stmt, 2);
        switch (static_cast<PrefsType>(sqlite3_column_int(stmt, 1))) {
        case PrefsType::Int: {
            sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
            if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
                ++*skipped;
                continue;
            }
            table->Load(std::move(key), static_cast<int>(v));
            break;
        }
        case PrefsType::Float:
            if (valueType == SQLITE_NULL) { // SQLite keeps a NaN as NULL
                table->Load(std::move(key), std::numeric_limits<float>::quiet_NaN());
            } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                table->Load(std::move(key), static_cast<float>(sqlite3_column_double(stmt, 2)));
            } else {
                ++*skipped;
                continue;
            }
            break;
        case PrefsType::String: {
            if (valueType != SQLITE_TEXT && valueType != SQLITE_BLOB) {
                ++*skipped;
                continue;
            }
            const void* bytes = valueType == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(stmt, 2))
                                                         : sqlite3_column_blob(stmt, 2);
            size_t n = static_cast<size_t>(sqlite3_column_bytes(stmt, 2));
            table->Load(std::move(key), std::string(bytes ? static_cast<const char*>(bytes) : "", bytes ? n : 0));
            break;
        }
        default: ++*skipped; continue;
        }
    }
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE ? Good() : FromCode(rc, db, "load");
}

// Opens a save for use: WAL, checks, a schema for a new file, every row loaded.
Attempt OpenSave(const std::string& path, Connection* conn, PrefsTable* table, int* skipped) {
    Attempt a = OpenConnection(path, /*wal=*/true, conn);
    if (a.outcome != Outcome::Ok) return a;
    bool empty = false;
    a = CheckDatabase(conn->db, &empty);
    if (a.outcome != Outcome::Ok) return a;
    if (empty && (a = CreateSchema(conn->db)).outcome != Outcome::Ok) return a;
    return LoadRows(conn->db, table, skipped);
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

// rename() that never replaces an existing file.
bool RenameNoReplace(const std::string& from, const std::string& to, int* err) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) {
        *err = errno;
        return false;
    }
    // File systems without RENAME_NOREPLACE: link() refuses an existing target too.
    if (link(from.c_str(), to.c_str()) != 0) {
        *err = errno;
        return false;
    }
    unlink(from.c_str());
    return true;
}

// Moves path and its companion files to path + tag + "-YYYYMMDDTHHMMSSZ" (with a number
// added when that name is taken). Returns the new name of the main file, "" on failure.
std::string MoveAside(const std::string& path, const char* tag, std::string* why) {
    static const char* kCompanions[] = {"-wal", "-shm", "-journal"};
    std::string base = path + tag + "-" + UtcStamp();
    for (int n = 1; n < 1000; ++n) {
        std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(target);
        for (const char* c : kCompanions) taken = taken || Exists(target + c);
        if (taken) continue;
        int err = 0;
        if (!RenameNoReplace(path, target, &err)) {
            if (err == EEXIST) continue;
            *why = "cannot move " + path + ": " + std::strerror(err);
            return "";
        }
        // A log or journal left beside a new file would be replayed into it: they go too.
        for (const char* c : kCompanions) {
            if (!Exists(path + c)) continue;
            if (!RenameNoReplace(path + c, target + c, &err)) {
                *why = "cannot move " + path + c + ": " + std::strerror(err);
                return "";
            }
        }
        return target;
    }
    *why = "no free name beside " + path;
    return "";
}

// Copies every page of src into dst in one step.
int CopyDatabase(sqlite3* dst, sqlite3* src) {
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b) return sqlite3_errcode(dst);
    int rc = sqlite3_backup_step(b, -1);
    int finish = sqlite3_backup_finish(b);
    return rc == SQLITE_DONE ? finish : rc;
}

// Restores PATH from PATH.bak when the backup itself passes every check.
bool RestoreFromBackup(const std::string& path, const std::string& backup, std::string* why) {
    Connection bak;
    Attempt a = OpenConnection(backup, /*wal=*/false, &bak);
    bool empty = false;
    if (a.outcome == Outcome::Ok) a = CheckDatabase(bak.db, &empty);
    PrefsTable scratch;
    int skipped = 0;
    if (a.outcome == Outcome::Ok && !empty) a = LoadRows(bak.db, &scratch, &skipped);
    if (a.outcome != Outcome::Ok || empty) {
        *why = "backup unusable: " + (empty ? std::string("empty") : a.why);
        return false;
    }
    Connection fresh;
    a = OpenConnection(path, /*wal=*/true, &fresh);
    if (a.outcome != Outcome::Ok) {
        *why = "restore: " + a.why;
        return false;
    }
    int rc = CopyDatabase(fresh.db, bak.db);
    if (rc != SQLITE_OK) {
        *why = std::string("restore: ") + sqlite3_errstr(rc);
        return false;
    }
    return true;
}

bool Step(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool MakeParentDirs(const std::string& path, std::string* why) {
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        std::string dir = path.substr(0, slash);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) {
            *why = "cannot create " + dir + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, OpenReport* report, std::string* error) {
    OpenReport localReport;
    if (!report) report = &localReport;
    *report = OpenReport();
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return nullptr;
    };
    if (path.empty()) return fail("No save file was given");
    std::string why;
    if (!MakeParentDirs(path, &why)) return fail("Cannot create the folder of the save " + path + " (" + why + ")");

    std::unique_ptr<SqliteStore> store(new SqliteStore());
    store->path_ = path;
    store->lock_ = SaveLock::Acquire(path, error);
    if (!store->lock_) return nullptr;

    Connection conn;
    Attempt a = OpenSave(path, &conn, &store->table_, &report->skippedRows);
    if (a.outcome == Outcome::Damaged) {
        conn.Close();
        store->table_ = PrefsTable();
        report->skippedRows = 0;
        report->recovered = true;
        report->detail = a.why;
        report->movedTo = MoveAside(path, ".damaged", &why);
        if (report->movedTo.empty())
            return fail("The save " + path + " is damaged and could not be moved aside (" + why +
                        "); it was left untouched.");
        const std::string backup = path + ".bak";
        if (Exists(backup)) {
            report->fromBackup = RestoreFromBackup(path, backup, &why);
            if (!report->fromBackup) {
                report->detail += "; " + why;
                // A bad backup is kept too, under its own name, so nothing is ever lost.
                if (Exists(path)) unlink(path.c_str()); // the half-made restore, not player data
                for (const char* c : {"-wal", "-shm"}) unlink((path + c).c_str());
                std::string ignored;
                MoveAside(backup, ".damaged", &ignored);
            }
        }
        a = OpenSave(path, &conn, &store->table_, &report->skippedRows);
        report->message = report->fromBackup
            ? "Your save file was damaged. The game continues from the last backup. The damaged file was kept as " +
                  report->movedTo + "."
            : "Your save file was damaged and no usable backup was found, so a new game starts. The damaged file "
              "was kept as " + report->movedTo + ".";
    }
    if (a.outcome == Outcome::Newer)
        return fail("This save was made by a newer version of Inbox Empire and was left untouched: " + path);
    if (a.outcome != Outcome::Ok) return fail("Cannot open the save " + path + " (" + a.why + ")");

    store->db_ = conn.Release();
    if (!store->Prepare(&why)) return fail("Cannot open the save " + path + " (" + why + ")");
    store->TakeBackup();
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
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (auto& s : all) {
        if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            *error = std::string(s.sql) + ": " + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

// The good database, copied once per run before any write: the last state known good.
// An empty save is not copied, so it never replaces an older backup.
void SqliteStore::TakeBackup() {
    if (table_.size() == 0) return;
    const std::string backup = path_ + ".bak";
    const std::string tmp = backup + ".tmp";
    for (const char* c : {"", "-journal", "-wal", "-shm"}) unlink((tmp + c).c_str()); // our own leftovers
    Connection dst;
    int rc = sqlite3_open_v2(tmp.c_str(), &dst.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = CopyDatabase(dst.db, db_);
    dst.Close();
    if (rc == SQLITE_OK) {
        // A log of the old backup must not be replayed into the new one.
        for (const char* c : {"-wal", "-shm", "-journal"}) unlink((backup + c).c_str());
        if (std::rename(tmp.c_str(), backup.c_str()) == 0) {
            backupWritten_ = true;
            return;
        }
    }
    std::fprintf(stderr, "save: could not refresh the backup %s (%s)\n", backup.c_str(),
                 rc == SQLITE_OK ? std::strerror(errno) : sqlite3_errstr(rc));
    unlink(tmp.c_str());
}

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, upsert_, delete_, deleteAll_}) sqlite3_finalize(s);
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

bool SqliteStore::Commit() {
    if (!table_.HasChanges()) return true;
    const bool cleared = table_.ClearedSinceCommit();
    bool ok = Step(begin_);
    if (ok && cleared) ok = Step(deleteAll_);
    if (ok) {
        table_.ForEachChanged([&](const std::string& key, const PrefsValue* value) {
            if (!ok) return;
            if (!value) {
                if (cleared) return; // already gone with the rest
                sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
                ok = Step(delete_);
                return;
            }
            sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (const int* i = std::get_if<int>(value)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsType::Int));
                sqlite3_bind_int(upsert_, 3, *i);
            } else if (const float* f = std::get_if<float>(value)) {
                sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsType::Float));
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f)); // a NaN is stored as NULL
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsType::String));
                sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
            ok = Step(upsert_);
        });
    }
    if (ok) ok = Step(commit_);
    if (!ok) {
        if (!warnedCommit_) {
            warnedCommit_ = true;
            std::fprintf(stderr, "save: commit failed, will retry next frame (%s)\n", sqlite3_errmsg(db_));
        }
        if (!sqlite3_get_autocommit(db_)) Step(rollback_);
        return false;
    }
    warnedCommit_ = false;
    table_.MarkCommitted();
    return true;
}

} // namespace ie
