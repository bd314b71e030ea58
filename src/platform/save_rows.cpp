// Rows of the save: (key, type, value, digest, key_index), the last three NULL when absent.
// The first layout, (key, type, value) with three rows per checked value, is read too and
// moved over once.
#include "platform/save_rows.h"

#include <sqlite3.h>

#include <cstdint>
#include <limits>

namespace ie::save_rows {
namespace {

// Translates between rows of the prefs table and the entries of a PrefsTable, and moves a
// first-layout save to the present layout. Load picks its query from the database's user_version,
// and LayoutProblem compares the columns really there with those expected for a version. Migrate
// runs in one transaction: it reads the old rows through the same loader as Load into a temporary
// table, then writes them with a Writer. A Writer's statements must be prepared before it writes.
// Failures travel up as SQLite result codes, or as false from the Writer, with the code left on
// the connection.
constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER, value, digest TEXT, key_index INTEGER) "
    "WITHOUT ROWID";

// pragma_table_info of prefs, column by column: "name type pk;".
constexpr const char* kLayouts[] = {
    "",
    "key TEXT 1;type INTEGER 0;value  0;",
    "key TEXT 1;type INTEGER 0;value  0;digest TEXT 0;key_index INTEGER 0;",
};

int UserVersion(sqlite3* db, int* version) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) *version = sqlite3_column_int(stmt, 0);
    sqlite3_finalize(stmt);
    return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

std::string Text(sqlite3_stmt* stmt, int col) {
    // The pointer is fetched before the byte count because sqlite3_column_text may convert the
    // value, and the count must describe the converted form. Copying by count keeps embedded NUL
    // bytes; an empty blob gives a null pointer and so an empty string.
    const void* bytes = sqlite3_column_type(stmt, col) == SQLITE_BLOB ? sqlite3_column_blob(stmt, col)
                                                                       : static_cast<const void*>(sqlite3_column_text(stmt, col));
    size_t n = static_cast<size_t>(sqlite3_column_bytes(stmt, col));
    return bytes ? std::string(static_cast<const char*>(bytes), n) : std::string();
}

bool ReadInt(sqlite3_stmt* stmt, int col, std::optional<PrefsValue>* out) {
    sqlite3_int64 v = sqlite3_column_int64(stmt, col);
    // SQLite integers have 64 bits: a stored 3000000000 is above the int maximum of 2147483647, so
    // it is refused here instead of being cut down to another number.
    if (sqlite3_column_type(stmt, col) != SQLITE_INTEGER || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    *out = static_cast<int>(v);
    return true;
}

// The value of type (the number in the type column) held in column col; false when the
// store cannot hold it.
bool ReadValue(sqlite3_stmt* stmt, int type, int col, std::optional<PrefsValue>* out) {
    // Taken before any column is read as another type, since a conversion can change what
    // sqlite3_column_type reports.
    int stored = sqlite3_column_type(stmt, col);
    switch (static_cast<PrefsType>(type)) {
    case PrefsType::Int: return ReadInt(stmt, col, out);
    // An integer 3 in a Float row reads as 3.0f, but text such as "3" is refused, not parsed.
    case PrefsType::Float:
        if (stored == SQLITE_NULL) *out = std::numeric_limits<float>::quiet_NaN(); // SQLite keeps a NaN as NULL
        else if (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER) *out = static_cast<float>(sqlite3_column_double(stmt, col));
        else return false;
        return true;
    case PrefsType::String:
        if (stored != SQLITE_TEXT && stored != SQLITE_BLOB) return false;
        *out = Text(stmt, col);
        return true;
    default: return false;
    }
}

// One row of the present layout as an entry's parts.
bool ReadParts(sqlite3_stmt* stmt, PrefsEntry::Parts* parts) {
    // A NULL type with a NULL value is a valid entry that has no value part. A Float type with a
    // NULL value is a stored NaN, so the type column is what tells the two apart.
    if (sqlite3_column_type(stmt, 1) != SQLITE_NULL) {
        if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER || !ReadValue(stmt, sqlite3_column_int(stmt, 1), 2, &(*parts)[kValuePart]))
            return false;
    } else if (sqlite3_column_type(stmt, 2) != SQLITE_NULL) {
        return false; // a value without a type
    }
    int digest = sqlite3_column_type(stmt, 3);
    if (digest == SQLITE_TEXT || digest == SQLITE_BLOB) (*parts)[kDigestPart] = Text(stmt, 3);
    else if (digest != SQLITE_NULL) return false;
    // A NULL key index succeeds and leaves its part unset; a non-integer or out-of-range one
    // refuses the whole row.
    return sqlite3_column_type(stmt, 4) == SQLITE_NULL || ReadInt(stmt, 4, &(*parts)[kKeyIndexPart]);
}

// Every row; the keys of text-keyed rows the store cannot hold go to skippedKeys.
int LoadRows(sqlite3* db, int version, PrefsTable* table, int* skipped, std::vector<std::string>* skippedKeys) {
    const char* sql = version == kOldestVersion ? "SELECT key, type, value FROM prefs"
                                                : "SELECT key, type, value, digest, key_index FROM prefs";
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) {
            ++*skipped;
            continue;
        }
        std::string key = Text(stmt, 0);
        bool held = false;
        if (version == kOldestVersion) {
            std::optional<PrefsValue> value;
            held = ReadValue(stmt, sqlite3_column_int(stmt, 1), 2, &value);
            if (held) table->Load(key, std::move(*value));
        } else {
            PrefsEntry::Parts parts;
            held = ReadParts(stmt, &parts) && table->LoadEntry(key, std::move(parts));
        }
        if (held) continue;
        ++*skipped;
        if (skippedKeys) skippedKeys->push_back(std::move(key));
    }
    sqlite3_finalize(stmt);
    // SQLITE_DONE is the normal end of the loop. With any other code the table may already hold
    // the rows read before the error.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

int StepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    // The reset lets the statement be bound and run again, but it keeps the old bindings, so
    // callers bind every parameter anew before each step.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE || rc == SQLITE_ROW ? SQLITE_OK : rc;
}

// The move itself, inside the caller's transaction.
int MoveRows(sqlite3* db) {
    PrefsTable table;
    int skipped = 0;
    std::vector<std::string> skippedKeys;
    int rc = LoadRows(db, kOldestVersion, &table, &skipped, &skippedKeys);
    // The rows are already in memory, and the rename frees the name prefs for the new table while
    // the old one stays readable under its temporary name.
    if (rc == SQLITE_OK) rc = Exec(db, "ALTER TABLE prefs RENAME TO prefs_first_layout");
    if (rc == SQLITE_OK) rc = Exec(db, kCreateTable);
    if (rc != SQLITE_OK) return rc;
    {
        // This scope ends the Writer, and with it its prepared statements, before the old table is
        // dropped.
        Writer writer;
        rc = writer.Prepare(db);
        if (rc != SQLITE_OK) return rc;
        bool ok = true;
        table.ForEachEntry([&](const std::string& key, const PrefsEntry& entry) { ok = ok && writer.Write(key, entry); });
        // After a failed write ok stops further ones, so the connection still holds that failure's
        // code; the fallback keeps a failure from being returned as SQLITE_OK.
        if (!ok) return sqlite3_errcode(db) == SQLITE_OK ? SQLITE_ERROR : sqlite3_errcode(db);
    }
    // What the store could not read moves as it was, for a later game that can.
    sqlite3_stmt* copy = nullptr;
    rc = sqlite3_prepare_v2(db, "INSERT OR IGNORE INTO prefs(key, type, value) SELECT key, type, value FROM "
                                "prefs_first_layout WHERE key = ?1 OR typeof(key) != 'text'", -1, &copy, nullptr);
    for (size_t i = 0; rc == SQLITE_OK && i < skippedKeys.size(); ++i) {
        sqlite3_bind_text(copy, 1, skippedKeys[i].data(), static_cast<int>(skippedKeys[i].size()), SQLITE_STATIC);
        rc = StepOnce(copy);
    }
    sqlite3_finalize(copy);
    if (rc == SQLITE_OK) rc = Exec(db, "DROP TABLE prefs_first_layout");
    // Set inside the same transaction as the new table, so the version number and the layout
    // change together or not at all.
    if (rc == SQLITE_OK) rc = Exec(db, ("PRAGMA user_version=" + std::to_string(kVersion)).c_str());
    return rc;
}

} // namespace

const char* CreateTableSql() { return kCreateTable; }

std::string LayoutProblem(sqlite3* db, int version, int* rc) {
    *rc = SQLITE_OK;
    // This range check also guards the index into kLayouts below.
    if (version < kOldestVersion || version > kVersion) return "unknown version " + std::to_string(version);
    sqlite3_stmt* stmt = nullptr;
    *rc = sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info('prefs') ORDER BY cid", -1, &stmt, nullptr);
    // An empty text here does not mean the layout is right: callers must look at *rc first.
    if (*rc != SQLITE_OK) return "";
    std::string layout;
    // Builds the form used in kLayouts: the value column has no declared type, so it becomes
    // "value  0;" with two spaces. An extra, missing or reordered column makes the comparison
    // fail.
    while ((*rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(stmt, 0);
        const unsigned char* type = sqlite3_column_text(stmt, 1);
        layout += std::string(name ? reinterpret_cast<const char*>(name) : "") + " " +
                  (type ? reinterpret_cast<const char*>(type) : "") + " " + std::to_string(sqlite3_column_int(stmt, 2)) + ";";
    }
    sqlite3_finalize(stmt);
    if (*rc != SQLITE_DONE) return "";
    *rc = SQLITE_OK;
    return layout == kLayouts[version] ? "" : "table prefs has the wrong layout";
}

int Load(sqlite3* db, PrefsTable* table, int* skipped) {
    int version = 0;
    int rc = UserVersion(db, &version);
    if (rc != SQLITE_OK) return rc;
    return LoadRows(db, version, table, skipped, nullptr);
}

bool IsCurrent(sqlite3* db, int* rc) {
    int version = 0;
    *rc = UserVersion(db, &version);
    return *rc == SQLITE_OK && version == kVersion;
}

int Migrate(sqlite3* db) {
    int version = 0;
    int rc = UserVersion(db, &version);
    if (rc != SQLITE_OK || version == kVersion) return rc;
    // IMMEDIATE takes the write lock at once, so a busy database is reported before any row is
    // read or changed.
    if ((rc = Exec(db, "BEGIN IMMEDIATE")) != SQLITE_OK) return rc;
    rc = MoveRows(db);
    if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
    // SQLite ends the transaction by itself on some errors, and autocommit is then back on.
    // Otherwise, as after a COMMIT that found the database busy, it is still open and must be
    // rolled back. The rollback's own result is ignored so rc keeps the first error.
    if (rc != SQLITE_OK && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return rc;
}

Writer::~Writer() { Finalize(); }

void Writer::Finalize() {
    // Finalizing a null statement does nothing, so clearing the pointers makes repeated calls
    // harmless.
    for (sqlite3_stmt** s : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

int Writer::Prepare(sqlite3* db) {
    Finalize();
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } all[] = {
        {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value, digest, key_index) VALUES(?1, ?2, ?3, ?4, ?5)"},
        {&delete_, "DELETE FROM prefs WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM prefs"},
    };
    for (auto& s : all) {
        int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        // Statements prepared before the failure stay in their members until the next Finalize,
        // Prepare or the destructor.
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

bool Writer::Write(const std::string& key, const PrefsEntry& entry) {
    // Deleting a key that has no row still counts as success.
    if (entry.Empty()) {
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        return StepOnce(delete_) == SQLITE_OK;
    }
    // SQLITE_STATIC makes SQLite use the caller's bytes without a copy; that holds because the
    // step runs before this call returns, while key and entry are alive.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const std::optional<PrefsValue>& value = entry.parts[kValuePart];
    if (!value) {
        sqlite3_bind_null(upsert_, 2);
        sqlite3_bind_null(upsert_, 3);
    } else if (const int* i = std::get_if<int>(&*value)) {
        // The enum's number itself goes to disk and ReadValue casts it back, so renumbering
        // PrefsType would change the meaning of existing saves.
        sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsType::Int));
        sqlite3_bind_int(upsert_, 3, *i);
    } else if (const float* f = std::get_if<float>(&*value)) {
        sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsType::Float));
        sqlite3_bind_double(upsert_, 3, static_cast<double>(*f)); // a NaN is stored as NULL
    } else {
        const std::string& s = std::get<std::string>(*value);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(PrefsType::String));
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    const std::optional<PrefsValue>& digest = entry.parts[kDigestPart];
    if (digest) {
        // The digest part must hold a string and the key index part an int, as ReadParts fills
        // them; std::get throws on any other type.
        const std::string& d = std::get<std::string>(*digest);
        sqlite3_bind_text(upsert_, 4, d.data(), static_cast<int>(d.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_null(upsert_, 4);
    }
    if (entry.parts[kKeyIndexPart]) sqlite3_bind_int(upsert_, 5, std::get<int>(*entry.parts[kKeyIndexPart]));
    else sqlite3_bind_null(upsert_, 5);
    return StepOnce(upsert_) == SQLITE_OK;
}

bool Writer::DeleteAll() { return StepOnce(deleteAll_) == SQLITE_OK; }

} // namespace ie::save_rows
