// One row per stored value on disk, and saves of the first layout (three rows per checked
// value) moved over once, all or nothing, with every value as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/sqlite_store.h"
#include "store/store_test_util.h"

using ie::SqliteStore;
using store_test::TempDir;

namespace {

// Two files are read from this folder: save.db, the store itself, and entries.json, the dump it is
// compared with. The tests open a copy of save.db, because opening a save of the first layout
// rewrites it.
const std::string kFixture = std::string(IE_TEST_DIR) + "/fixtures/save-v1";

// A failed open is a non-fatal expectation here and comes back as null, so a caller has to assert
// the pointer before it uses the store. The local report stands in when the caller passes none.
std::unique_ptr<SqliteStore> OpenOk(const std::string& path, ie::OpenReport* report = nullptr) {
    ie::OpenReport local;
    std::string error;
    auto store = SqliteStore::Open(path, report ? report : &local, &error);
    EXPECT_TRUE(store) << error;
    return store;
}

// SQL of a query's single value, or "error".
std::string Query(const std::string& path, const std::string& sql) {
    std::string out = "error";
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // A read-only connection of its own looks at the file without moving it to the new layout and
    // without creating a missing one. If the open, the prepare or the first step fails, out keeps
    // "error".
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(stmt, 0);
        // An SQL NULL arrives as a null pointer, from which a std::string must not be built.
        out = t ? reinterpret_cast<const char*>(t) : "NULL";
    }
    // Finalizing comes first, since sqlite3_close refuses a connection that still has statements.
    // Both calls accept null, so the failure paths end here too.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

// Each row as "type|value|digest|key_index", quoted as SQL shows them.
std::map<std::string, std::string> Rows(const std::string& path) {
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    // quote() keeps apart what plain text would mix up: the integer 5 stays 5, the text 5 becomes
    // '5', and a missing value becomes the word NULL. Without it one NULL column would turn the
    // whole || chain into NULL.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, quote(type) || '|' || quote(value) || '|' || quote(digest) || '|' || "
                               "quote(key_index) FROM prefs", -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW)
            rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// The plain view of a store as "type value" texts by key.
using PlainView = std::map<std::string, std::string>;

// The type word keeps int 1 and string "1" from comparing equal. std::to_string prints six
// decimals, so -1.25f becomes "float -1.250000", and floats that differ only beyond the sixth
// decimal look the same.
std::string Describe(const ie::PrefsValue& v) {
    if (const int* i = std::get_if<int>(&v)) return "int " + std::to_string(*i);
    if (const float* f = std::get_if<float>(&v)) return "float " + std::to_string(*f);
    return "string " + std::get<std::string>(v);
}

// The store's table lists a digest and a key index under their companion names even when they sit
// in the value's row. That makes views taken before and after the move directly comparable.
PlainView ViewOf(const SqliteStore& s) {
    PlainView out;
    s.table().ForEach([&](const std::string& key, const ie::PrefsValue& v) { out[key] = Describe(v); });
    return out;
}

// What the game of the first layout dumped of the fixture's store.
PlainView FixtureView() {
    std::ifstream in(kFixture + "/entries.json");
    nlohmann::json j = nlohmann::json::parse(in);
    PlainView out;
    for (const auto& [key, e] : j.items()) {
        const std::string type = e["type"];
        // A float is narrowed from JSON's double before it is described, so both sides print the
        // same float and not two roundings of one number.
        if (type == "int") out[key] = Describe(e["value"].get<int>());
        else if (type == "float") out[key] = Describe(static_cast<float>(e["value"].get<double>()));
        else out[key] = Describe(e["value"].get<std::string>());
    }
    return out;
}

// The database file is copied without any log beside it, so what the tests see comes from this one
// file.
std::string CopyFixture(const TempDir& dir) {
    const std::string path = dir.File("save.db");
    store_test::WriteBytes(path, store_test::ReadBytes(kFixture + "/save.db"));
    return path;
}

// Kills the process just before its n-th write to any file, as a crash at that moment would.
namespace killing_vfs {

sqlite3_vfs* real = nullptr;
// SQLite keeps the pointers to the registered VFS and its method table, so both need static life.
// The lambdas capture nothing, as C function pointers demand, and reach their state through these
// namespace variables.
sqlite3_vfs vfs;
sqlite3_io_methods methods;
// One count for the files opened through this VFS together: 0 kills before the first write, 2 lets
// two writes pass and kills before the third.
int writesLeft = 0;

sqlite3_file* Real(sqlite3_file* f) { return f + 1; } // the real file follows ours

void Install(int writesBeforeKill) {
    writesLeft = writesBeforeKill;
    real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real VFS's other functions, such as deleting files and finding full
    // paths. Opening is the one replaced.
    vfs = *real;
    vfs.zName = "killing";
    // SQLite allocates this many bytes per open file, so the size must cover our header and the
    // whole real file object behind it. A smaller size would let the real VFS write past the end
    // of the block.
    vfs.szOsFile = static_cast<int>(sizeof(sqlite3_file)) + real->szOsFile;
    vfs.xOpen = [](sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        int rc = real->xOpen(real, name, Real(f), flags, outFlags);
        // SQLite calls xClose whenever pMethods is set, even after a failed open. Ours is
        // therefore set exactly when the real one is, or the close would call through a null
        // table.
        f->pMethods = Real(f)->pMethods ? &methods : nullptr;
        return rc;
    };
    // Version 3 announces the shared memory methods, which WAL needs, and the fetch pair. The
    // slots forward without a check, so the real file's methods must be of that version as well.
    methods.iVersion = 3;
    methods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
    methods.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), p, n, o); };
    methods.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
        // SIGKILL cannot be caught, so no destructor, rollback or flush softens the crash. The
        // test comes before the forwarding, which means the n-th write leaves no bytes at all.
        // Truncates and syncs pass uncounted.
        if (writesLeft-- == 0) kill(getpid(), SIGKILL);
        return Real(f)->pMethods->xWrite(Real(f), p, n, o);
    };
    methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); };
    methods.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); };
    methods.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
    methods.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
    methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); };
    methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); };
    methods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    methods.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    methods.xShmMap = [](sqlite3_file* f, int i, int sz, int ext, void volatile** p) {
        return Real(f)->pMethods->xShmMap(Real(f), i, sz, ext, p);
    };
    methods.xShmLock = [](sqlite3_file* f, int o, int n, int fl) { return Real(f)->pMethods->xShmLock(Real(f), o, n, fl); };
    methods.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    methods.xShmUnmap = [](sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); };
    methods.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); };
    methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); };
    // As the default it serves connections that name no VFS, so it has to be registered before the
    // store is opened.
    sqlite3_vfs_register(&vfs, /*makeDefault=*/1);
}

} // namespace killing_vfs

} // namespace

TEST(SaveLayout, OneRowPerValueWithItsDigestAndKeyIndex) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    const std::string digest = "0123456789abcdef0123456789abcdef";
    {
        auto s = OpenOk(path);
        ASSERT_TRUE(s);
        // Value, digest and key index go into one row. The calls cover an int, a string and a
        // float, with index 0 among them to show that it is stored as a number and not taken for a
        // missing one.
        s->SetChecked("money", 5, digest, 2);
        s->SetChecked("name", std::string_view("Ayşe"), digest, 0);
        s->SetChecked("rate", 0.5f, digest, 4);
        s->SetInt("plain", 1);
        s->SetString("lonely_encryption_check", "abc"); // a companion without its value
        // The key_index column is for a number, so this text cannot become the index of "odd". It
        // stays an ordinary string under its full name.
        s->SetString("odd_used_key", "x");              // a companion of another type
        ASSERT_TRUE(s->Commit());
    }
    // The fields are type, value, digest and key index, with type 0 for int, 1 for float and 2 for
    // string. "lonely" shows a row holding a digest alone: its type and value are NULL.
    const std::map<std::string, std::string> expected = {
        {"money", "0|5|'" + digest + "'|2"},     {"name", "2|'Ayşe'|'" + digest + "'|0"},
        {"rate", "1|0.5|'" + digest + "'|4"},    {"plain", "0|1|NULL|NULL"},
        {"lonely", "NULL|NULL|'abc'|NULL"},      {"odd_used_key", "2|'x'|NULL|NULL"},
    };
    EXPECT_EQ(Rows(path), expected);

    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    ie::PrefsCheckedRead money = s->GetChecked("money");
    ASSERT_NE(money.value, nullptr);
    EXPECT_EQ(std::get<int>(*money.value), 5);
    EXPECT_EQ(money.digest, digest);
    EXPECT_EQ(money.keyIndex, 2);
    // The companion names still work as keys, although on disk they are columns of the rows
    // "money" and "rate".
    EXPECT_EQ(s->GetString("money_encryption_check"), digest);
    EXPECT_EQ(s->GetInt("rate_used_key"), 4);
    EXPECT_EQ(s->GetString("lonely_encryption_check"), "abc");
    EXPECT_FALSE(s->HasKey("lonely"));
    EXPECT_EQ(s->GetString("odd_used_key"), "x");
    EXPECT_EQ(s->GetInt("odd_used_key", -1), -1);
    // Three checked values count as three entries apiece, which makes 9. "plain",
    // "lonely_encryption_check" and "odd_used_key" bring it to 12, while the file has six rows.
    EXPECT_EQ(s->table().size(), 12u);

    // The three parts are deleted one by one, because deleting the value alone is not meant to
    // take its companions along.
    s->DeleteKey("money");
    s->DeleteKey("money_encryption_check");
    s->DeleteKey("money_used_key");
    ASSERT_TRUE(s->Commit());
    EXPECT_EQ(Rows(path).count("money"), 0u) << "an entry with nothing left loses its row";
}

TEST(SaveLayout, FirstLayoutSaveOpensWithTheSameValues) {
    TempDir dir;
    const std::string path = CopyFixture(dir);
    // Guards the fixture: if it were already in the new layout, the checks below would hold
    // without any move having happened.
    ASSERT_EQ(Query(path, "PRAGMA user_version"), "1");
    const PlainView before = FixtureView();
    {
        auto s = OpenOk(path);
        ASSERT_TRUE(s);
        EXPECT_EQ(ViewOf(*s), before);
    }
    EXPECT_EQ(Query(path, "PRAGMA user_version"), std::to_string(SqliteStore::kSchemaVersion));
    auto rows = Rows(path);
    EXPECT_EQ(rows.count("SonisParasi_encryption_check"), 0u) << "the digest moved into its value's row";
    // substr(7) cuts off the seven characters of "string " that Describe puts in front, leaving
    // the bare digest.
    EXPECT_EQ(rows["SonisParasi"], "0|15000|'" + before.at("SonisParasi_encryption_check").substr(7) + "'|4");
    // This companion holds text where an index belongs, so the move leaves it as a row of its own
    // instead of dropping it.
    EXPECT_EQ(rows["Stray_used_key"], "2|'not an index'|NULL|NULL");

    // Read as the game reads it, with the game's own secrets.
    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    // This second open loads rows already in the new layout, whereas the view above came from the
    // open that did the move.
    EXPECT_EQ(ViewOf(*s), before);
    ie::Config config;
    std::string error;
    ASSERT_TRUE(config.Load(std::string(IE_TEST_DIR) + "/../content/config.json", "", &error)) << error;
    ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
    ie::Services services;
    // Services holds plain pointers to the store and the config. Both are declared before the
    // engine, so they are destroyed after it.
    services.prefs = s.get();
    services.config = &config;
    ie::Engine engine(services);
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("SonisParasi", -1), 15000);
    EXPECT_EQ(EncryptedPlayerPrefs::GetFloat("TestFloat", -9.0f), -1.25f);
    EXPECT_EQ(EncryptedPlayerPrefs::GetString("TestName", "-"), "Çalışkan Ayşe Привет");
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("TamperedLevel", -1), -1) << "an edited value still fails its check";
    // The checked read refuses this value and gives the default, while the plain read below still
    // finds 4242. The move neither makes an unverified value pass nor loses it.
    EXPECT_EQ(EncryptedPlayerPrefs::GetInt("FirstGenerationMoney", -1), -1);
    EXPECT_EQ(s->GetInt("FirstGenerationMoney"), 4242);
}

// The move is one transaction: killed before any of its writes, or in the middle of them, or
// after, the save opens cleanly with every value of the old one.
TEST(SaveLayout, MigrationKilledAtAnyWriteKeepsEveryValue) {
    const PlainView expected = FixtureView();
    bool sawOldLayout = false, sawNewLayout = false;
    // Each round takes a fresh copy and allows one write more than the last. The loop ends when
    // the child finishes its open within the allowance, so every write of the open has had its
    // kill.
    for (int writes = 0;; ++writes) {
        ASSERT_LT(writes, 5000) << "the open never finished";
        TempDir dir;
        const std::string path = CopyFixture(dir);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Installed after the fork, so the parent's own SQLite keeps the normal VFS and the
            // kill ends the child alone.
            killing_vfs::Install(writes);
            std::string error;
            // The opened store is a temporary still alive when _exit ends the process, so its
            // closing never runs and adds no writes to the count. The child's TempDir is not
            // destroyed either, which leaves the files for the parent.
            _exit(SqliteStore::Open(path, nullptr, &error) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the open failed by itself";
            break;
        }
        // The version has to be read before the save is opened again, because that open completes
        // an unfinished move. Version 1 means the kill came before the commit.
        ASSERT_TRUE(WIFSIGNALED(status));
        (Query(path, "PRAGMA user_version") == "1" ? sawOldLayout : sawNewLayout) = true;
        ie::OpenReport report;
        auto s = OpenOk(path, &report);
        ASSERT_TRUE(s) << "killed before write " << writes;
        // An interrupted move must not count as damage: the values have to come from the save
        // itself and not from a backup.
        EXPECT_FALSE(report.recovered) << "killed before write " << writes << ": " << report.detail;
        ASSERT_EQ(ViewOf(*s), expected) << "killed before write " << writes;
    }
    EXPECT_TRUE(sawOldLayout && sawNewLayout) << "the kills must land both before and after the move's commit";
}

// A first-layout save the game may not write: it opens with its values and the player is
// told it cannot be written; once it can, it is moved over and the game's writes land.
// Root writes through file modes, so the child plays as an ordinary user.
TEST(SaveLayout, ReadOnlyFirstLayoutSaveOpensAndMovesOnceWritable) {
    TempDir dir;
    const std::string path = CopyFixture(dir);
    const PlainView before = FixtureView();
    // Root gives the files to id 65534, which lacks its privileges. An ordinary user keeps its own
    // id.
    const uid_t player = geteuid() == 0 ? 65534 : geteuid();
    ASSERT_EQ(chown(path.c_str(), player, player), 0);
    // The folder belongs to the player too, so files can still be created beside the save; the
    // save itself is what cannot be written.
    ASSERT_EQ(chown(dir.path().c_str(), player, player), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);

    // The child's steps; its exit code is the first step that went wrong (0: all held).
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user id is given up, the process may no longer change its
        // group.
        if (geteuid() == 0 && (setgid(player) != 0 || setuid(player) != 0)) _exit(10);
        ie::OpenReport report;
        std::string error;
        auto s = SqliteStore::Open(path, &report, &error);
        if (!s) _exit(11);
        if (report.recovered) _exit(12);
        if (ViewOf(*s) != before) _exit(13);
        if (s->LastCommitFailure() != ie::SaveFailure::CannotWrite) _exit(14); // told at once
        // The failed commit must keep this change pending, because the later one is expected to
        // write it without a second SetInt.
        s->SetInt("Fresh", 7);
        if (s->Commit()) _exit(15);
        if (chmod(path.c_str(), 0644) != 0) _exit(16);
        if (!s->Commit()) _exit(17); // reopened, moved and written at this try
        if (s->LastCommitFailure() != ie::SaveFailure::None) _exit(18);
        // Leaves without closing the store, so what the parent finds has to be on disk from the
        // commit itself.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the step of that number failed";
    EXPECT_EQ(Query(path, "PRAGMA user_version"), std::to_string(SqliteStore::kSchemaVersion));
    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    PlainView after = before;
    // "Fresh" is copied from the opened store so that the comparison below tests the old keys and
    // finds extra ones. Its value is checked separately after that.
    after["Fresh"] = ViewOf(*s).at("Fresh");
    EXPECT_EQ(ViewOf(*s), after) << "every old value, and the new one";
    EXPECT_EQ(s->GetInt("Fresh"), 7);
}
