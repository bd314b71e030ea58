// How the store's entries are kept in SQLite: one row per entry (a checked value with its
// digest and key index), the layout's versions, and the move of an older save to the
// present layout.
#pragma once

#include <string>
#include <vector>

#include "platform/prefs_table.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ie::save_rows {

inline constexpr int kVersion = 2;       ///< the layout this game writes
inline constexpr int kOldestVersion = 1; ///< one row per plain key; moved over at open

// The table of the present layout.
const char* CreateTableSql();

// Empty when the table prefs has the layout of version; otherwise what is wrong. A SQLite
// error is left in *rc (SQLITE_OK otherwise).
std::string LayoutProblem(sqlite3* db, int version, int* rc);

// Reads every row (of whichever layout the save has) into table. Rows the store cannot
// hold are counted in *skipped and left alone on disk.
int Load(sqlite3* db, PrefsTable* table, int* skipped);

// Whether the save has the present layout (false, with *rc set, on a SQLite error).
bool IsCurrent(sqlite3* db, int* rc);

// A save of an older layout moved to the present one in one transaction: a crash or an
// error on the way leaves it exactly as it was. Rows the store cannot hold move as they are.
int Migrate(sqlite3* db);

// The statements of a frame's commit.
class Writer {
public:
    Writer() = default;
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    ~Writer();
    int Prepare(sqlite3* db);
    void Finalize(); ///< before the connection closes; Prepare makes them again
    bool Write(const std::string& key, const PrefsEntry& entry); ///< the row, or its deletion when empty
    bool DeleteAll();

private:
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

} // namespace ie::save_rows
