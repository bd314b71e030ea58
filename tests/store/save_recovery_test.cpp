// Damaged saves and the backup generations: what is kept aside, and what the game goes on with.
#include <gtest/gtest.h>

#include <functional>

#include "platform/save_files.h"
#include "platform/sqlite_store.h"
#include "store/store_test_util.h"

using ie::OpenReport;
using store_test::Exists;
using store_test::OpenOk;
using store_test::RawRows;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;
using store_test::WriteSave;

namespace {

// One run of the game: open, set money, commit, close.
void Session(const std::string& path, int money) {
    // Opening backs up what the run before left, so Session(path, 3) after a run with money 2
    // makes a backup holding 2. The store closes when the function returns, which frees the save
    // for the next run.
    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    s->SetInt("money", money);
    ASSERT_TRUE(s->Commit());
}

std::vector<std::string> GenerationBytes(const std::string& path) {
    std::vector<std::string> out;
    // A missing generation gets a text of its own, so comparing two of these lists also notices a
    // backup that appeared or vanished.
    for (const std::string& g : ie::BackupNames(path)) out.push_back(Exists(g) ? ReadBytes(g) : "<missing>");
    return out;
}

// Four runs (money 1 to 4), the last one killed after its commit: its log is still beside
// the file. The backups hold 3, 2 and 1, newest first.
struct CrashedHistory {
    std::string db, wal;
    // The save starts at 1. Session 2 backs up 1, session 3 backs up 2, and the open below backs
    // up 3 before it commits 4. The 4 is then in the log and in no backup.
    explicit CrashedHistory(const std::string& path) {
        WriteSave(path, 1);
        Session(path, 2);
        Session(path, 3);
        auto s = OpenOk(path);
        s->SetInt("money", 4);
        EXPECT_TRUE(s->Commit());
        // Both files are read while the store is still open, since closing would fold the log into
        // the database and remove it.
        db = ReadBytes(path);
        wal = ReadBytes(path + "-wal");
        s.reset(); // folds the log in; the crash is put back below
        WriteBytes(path, db);
        WriteBytes(path + "-wal", wal);
    }
};

// Works on its own copy, so the caller's bytes stay intact for comparison. With mask 0x20 the 'i'
// at offset 3 of SQLite's magic text becomes 'I'.
std::string Flip(std::string bytes, size_t at, unsigned char mask) {
    bytes[at] = static_cast<char>(bytes[at] ^ mask);
    return bytes;
}

} // namespace

TEST(SaveRecovery, BackupGenerationsRotateAndRestartsDoNotPushThemOut) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    WriteSave(path, 1);
    // These runs back up 1 to 4, one at each open. The next open adds 5, and with three
    // generations kept, 5, 4 and 3 remain.
    for (int money = 2; money <= 5; ++money) Session(path, money);
    { auto s = OpenOk(path); } // backs up money 5
    { auto s = OpenOk(path); } // no change since: no new generation
    const auto names = ie::BackupNames(path);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], path + ".bak");
    EXPECT_EQ(RawRows(names[0])["money"], "0:5");
    EXPECT_EQ(RawRows(names[1])["money"], "0:4");
    EXPECT_EQ(RawRows(names[2])["money"], "0:3");
    EXPECT_FALSE(Exists(path + ".bak.4"));
    for (const auto& n : names) EXPECT_FALSE(Exists(n + "-wal")) << "a backup is a file of its own: " << n;
}

TEST(SaveRecovery, DamagedSaveIsKeptAsFoundWithItsLogAndTheNewestBackupUsed) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
        const char* detail; ///< what the log line must name
    };
    // The 600 bytes hold the full header but not a whole page. Offset 47 is the low byte of
    // SQLite's schema format number: 4 becomes 68, which it does not support. Offset 63 is the low
    // byte of user_version, where flipping 0x10 adds 16 to a version below 16.
    const Case cases[] = {
        {"empty file", [](const std::string&) { return std::string(); }, "empty"},
        {"one byte", [](const std::string&) { return std::string("S"); }, "not a database"},
        {"header cut short", [](const std::string& b) { return b.substr(0, 600); }, "shorter than one page"},
        {"magic flipped", [](const std::string& b) { return Flip(b, 3, 0x20); }, "not a database"},
        {"schema format flipped", [](const std::string& b) { return Flip(b, 47, 0x40); }, "unsupported file format"},
        {"newer version", [](const std::string& b) { return Flip(b, 63, 0x10); }, "newer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("save.db");
        CrashedHistory history(path);
        const auto backupsBefore = GenerationBytes(path);
        const std::string damaged = c.damage(history.db);
        // Only the database is replaced; the crashed run's log stays beside it and must move aside
        // together with it.
        WriteBytes(path, damaged);

        OpenReport report;
        auto s = OpenOk(path, &report);
        ASSERT_TRUE(s);
        EXPECT_TRUE(report.recovered);
        EXPECT_TRUE(report.fromBackup);
        EXPECT_EQ(report.restoredFrom, path + ".bak");
        EXPECT_NE(report.detail.find(c.detail), std::string::npos) << report.detail;
        // Money 4 was in the log, which belongs to the damaged file and is not applied to the
        // restored one. The newest backup holds 3.
        EXPECT_EQ(s->GetInt("money"), 3);
        EXPECT_EQ(ReadBytes(report.movedTo), damaged) << "kept byte for byte";
        EXPECT_EQ(ReadBytes(report.movedTo + "-wal"), history.wal) << "the log is kept, not replayed";
        EXPECT_EQ(GenerationBytes(path), backupsBefore) << "the backups keep their content";
        EXPECT_FALSE(report.message.empty());
    }
}

TEST(SaveRecovery, DamagedBackupGenerationsAreSkippedAndKept) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    CrashedHistory history(path);
    // With the newest generation broken as well, the search has to go on to .bak.2, which holds
    // money 2.
    WriteBytes(path + ".bak", "not a backup");
    WriteBytes(path, "");
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_EQ(report.restoredFrom, path + ".bak.2");
    EXPECT_EQ(s->GetInt("money"), 2);
    auto kept = store_test::FilesStartingWith(dir.path(), "save.db.bak.damaged-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), "not a backup");
    EXPECT_EQ(RawRows(path + ".bak.3")["money"], "0:1") << "the oldest good one is not pushed out";
}

TEST(SaveRecovery, LogWithoutItsSaveIsKeptAndNotReplayedIntoANewOne) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    CrashedHistory history(path);
    // The log stays behind alone. Had a new database been made under this name with the log still
    // there, SQLite could have tried to apply it.
    std::filesystem::remove(path);
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_TRUE(report.recovered);
    EXPECT_EQ(s->GetInt("money"), 3);
    // There is no database to move here, so the file named by movedTo is the log itself.
    EXPECT_EQ(ReadBytes(report.movedTo), history.wal);
}

TEST(SaveRecovery, SaveThatNeverGotItsFirstCommitIsANewGameNotADamage) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    { auto s = OpenOk(path); } // made and left without a row
    // Files from the first open exist, yet they hold no row. This second open must neither report
    // damage nor make a backup of nothing.
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_FALSE(report.recovered);
    EXPECT_FALSE(Exists(path + ".bak")) << "an empty game is no backup";
    EXPECT_FALSE(Exists(path + ".new"));
}

TEST(SaveRecovery, DamagedSaveWithoutALogGetsNoneMadeUpBesideIt) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    WriteSave(path, 1);
    Session(path, 2); // closed cleanly: no log left
    ASSERT_FALSE(Exists(path + "-wal"));
    // The magic text is intact, so the file passes a first look and the failure comes after SQLite
    // has begun to work with it. That is the path on which an open can leave a log of its own.
    const std::string damaged = Flip(ReadBytes(path), 47, 0x40); // found only once SQLite reads the schema
    WriteBytes(path, damaged);
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    ASSERT_TRUE(report.recovered);
    EXPECT_EQ(ReadBytes(report.movedTo), damaged);
    EXPECT_FALSE(Exists(report.movedTo + "-wal")) << "the empty log our open made is not kept as found";
    EXPECT_FALSE(Exists(report.movedTo + "-shm"));
}
