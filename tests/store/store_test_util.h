// Temporary folders and raw looks into a save file, for the store tests.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sqlite_store.h"

namespace store_test {

// A fresh folder under the temp dir, removed with everything in it at the end.
class TempDir {
public:
    // mkdtemp replaces the trailing XXXXXX in place, so path_ can be taken only after the call.
    // Without a folder no store test makes sense, hence the abort.
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ie-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A file that cannot be opened reads as an empty string, just like an empty file; use Exists to
// tell them apart.
inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline bool Exists(const std::string& path) { return std::filesystem::exists(path); }

// The rows of a save as "type:value" texts, read with a connection of its own.
inline std::map<std::string, std::string> RawRows(const std::string& path) {
    // Stays empty when the file cannot be opened or has no prefs table, so an empty result does
    // not prove an empty save.
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        // quote() writes values as SQL literals, so the text 12 comes out as '12' and the number
        // as 12.
        if (sqlite3_prepare_v2(db, "SELECT key, type, quote(value) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                    std::to_string(sqlite3_column_int(stmt, 1)) + ":" +
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            }
        }
        // Must come before the close, which refuses while a statement is open. Finalizing a null
        // statement does nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

inline bool Exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // Unlike RawRows, this open creates the file if it is missing.
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// Records a failed open but still returns the null pointer, so callers must check it before use.
inline std::unique_ptr<ie::SqliteStore> OpenOk(const std::string& path, ie::OpenReport* report = nullptr) {
    ie::OpenReport local;
    std::string error;
    auto store = ie::SqliteStore::Open(path, report ? report : &local, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// A save holding a few values, committed and closed.
inline void WriteSave(const std::string& path, int money) {
    // The store closes when s leaves scope. A failing ASSERT_TRUE ends only this helper, not the
    // test that called it.
    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    s->SetInt("money", money);
    s->SetString("name", "Ayşe");
    ASSERT_TRUE(s->Commit());
}

inline std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // rfind with position 0 looks only at the start of the name, which makes it a prefix test.
        if (name.rfind(prefix, 0) == 0) out.push_back(e.path().string());
    }
    return out;
}

} // namespace store_test
