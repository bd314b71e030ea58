// The SQLite save: what reaches the disk and when, the lock, damaged files and the backup.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "platform/sqlite_store.h"
#include "store/store_test_util.h"

using ie::OpenReport;
using ie::SqliteStore;
using store_test::Exists;
using store_test::FilesStartingWith;
using store_test::OpenOk;
using store_test::RawRows;
using store_test::ReadBytes;
using store_test::TempDir;
using store_test::WriteBytes;
using store_test::WriteSave;

TEST(SqliteStore, ReopenReadsBackExactly) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    // 1e-45f rounds to the smallest float above zero and max is the largest finite one, so a
    // detour through short decimal text would show up here.
    const float kFloats[] = {0.0f, -0.0f, 0.1f, -1.5f, 1e-45f, std::numeric_limits<float>::max(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    const int kInts[] = {0, -1, 1, INT_MIN, INT_MAX};
    // The explicit length 3 keeps the zero byte inside the string; without it the text would end
    // after "a". The others try bytes that are not UTF-8, a long value, and quotes that would
    // break SQL pasted together from text.
    const std::string kStrings[] = {"", "Çalışkan Işık ñ Привет 💰", std::string("a\0b", 3), "\xff\xfe not UTF-8",
                                    std::string(100000, 'x'), "it's \"quoted\"; DROP TABLE prefs; --"};
    {
        auto s = OpenOk(path);
        for (size_t i = 0; i < std::size(kFloats); ++i) s->SetFloat("f" + std::to_string(i), kFloats[i]);
        for (size_t i = 0; i < std::size(kInts); ++i) s->SetInt("i" + std::to_string(i), kInts[i]);
        for (size_t i = 0; i < std::size(kStrings); ++i) s->SetString("s" + std::to_string(i), kStrings[i]);
        // NaN is kept out of the array because it equals nothing, itself included, and needs isnan
        // below. SQLite stores a NaN bound as a real number as NULL, so its way back is a case of
        // its own.
        s->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        s->SetString("ключ ' key", "odd key");
        ASSERT_TRUE(s->Commit());
    }
    auto s = OpenOk(path);
    for (size_t i = 0; i < std::size(kFloats); ++i) {
        float got = s->GetFloat("f" + std::to_string(i), 42.0f);
        EXPECT_EQ(got, kFloats[i]) << i;
        // -0.0f == 0.0f is true, so the sign has to be compared separately.
        EXPECT_EQ(std::signbit(got), std::signbit(kFloats[i])) << i;
    }
    for (size_t i = 0; i < std::size(kInts); ++i) EXPECT_EQ(s->GetInt("i" + std::to_string(i), 42), kInts[i]);
    for (size_t i = 0; i < std::size(kStrings); ++i) EXPECT_EQ(s->GetString("s" + std::to_string(i)), kStrings[i]) << i;
    EXPECT_TRUE(std::isnan(s->GetFloat("nan")));
    EXPECT_EQ(s->GetString("ключ ' key"), "odd key");
    // "f0" holds the float 0.0. Asking for it as an int must give the default -7, not a converted
    // 0.
    EXPECT_EQ(s->GetInt("f0", -7), -7) << "types survive the disk";
    // 8 floats, 5 ints and 6 strings, plus "nan" and the odd key, make 21 entries.
    EXPECT_EQ(s->table().size(), std::size(kFloats) + std::size(kInts) + std::size(kStrings) + 2);
}

TEST(SqliteStore, WritesReachTheDiskOnlyAtCommitAndOnlyTheLastOne) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto s = OpenOk(path);
    for (int i = 0; i < 1000; ++i) s->SetInt("hot", i);
    s->SetString("name", "x");
    EXPECT_TRUE(RawRows(path).empty()) << "nothing is written before the commit";
    ASSERT_TRUE(s->Commit());
    auto rows = RawRows(path);
    EXPECT_EQ(rows.size(), 2u);
    // RawRows gives "type:value", so this is an int with the last of the thousand values.
    EXPECT_EQ(rows["hot"], "0:999");
    EXPECT_EQ(rows["name"], "2:'x'");

    s->DeleteKey("name");
    s->SetFloat("rate", 0.5f);
    EXPECT_EQ(RawRows(path).count("name"), 1u) << "a delete waits for the commit too";
    ASSERT_TRUE(s->Commit());
    rows = RawRows(path);
    EXPECT_EQ(rows.count("name"), 0u);
    EXPECT_EQ(rows["rate"], "1:0.5");

    // The wipe and the write after it share one commit, so their order matters: a wipe applied
    // last would take "after" with it.
    s->DeleteAll();
    s->SetInt("after", 1);
    // The file still has "hot" and "rate" from the commit before.
    EXPECT_EQ(RawRows(path).size(), 2u);
    ASSERT_TRUE(s->Commit());
    rows = RawRows(path);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows["after"], "0:1");
}

TEST(SqliteStore, UncommittedWritesAreGoneAfterReopen) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    {
        auto s = OpenOk(path);
        s->SetInt("a", 1);
        s->SetInt("b", 2);
        ASSERT_TRUE(s->Commit());
        // These changes cover an overwrite, a delete, a wipe and a new key. All of them are
        // pending when the store closes, and closing must not commit them.
        s->SetInt("a", 100);
        s->DeleteKey("b");
        s->DeleteAll();
        s->SetInt("c", 3);
    } // closed without a commit, as a crash would leave it
    auto s = OpenOk(path);
    EXPECT_EQ(s->GetInt("a"), 1);
    EXPECT_EQ(s->GetInt("b"), 2);
    EXPECT_FALSE(s->HasKey("c"));
}

TEST(SqliteStore, DroppedFrameIsNotWrittenByTheNextCommit) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto s = OpenOk(path);
    s->SetInt("a", 1);
    ASSERT_TRUE(s->Commit());
    s->SetInt("a", 2);
    s->SetInt("b", 2);
    s->DropUncommitted();
    // A change made after the drop gives the next commit something to write, which would carry "a"
    // = 2 and "b" along if the dropped ones were still queued.
    s->SetInt("c", 3);
    ASSERT_TRUE(s->Commit());
    auto rows = RawRows(path);
    EXPECT_EQ(rows["a"], "0:1");
    EXPECT_EQ(rows.count("b"), 0u);
    EXPECT_EQ(rows["c"], "0:3");
}

// Frames handed to the writer land in order, a wipe taking what came before it; what was
// handed over is written before the store closes, what was not is dropped as in a crash.
TEST(SqliteStore, FramesHandedToTheWriterLandInOrder) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    {
        auto s = OpenOk(path);
        s->SetInt("a", 1);
        s->SetInt("gone", 1);
        ASSERT_TRUE(s->CommitFrame());
        // The result of CommitFrame is not checked in this loop. A frame that meets a busy writer
        // leaves its changes to a later one, so intermediate values may never reach the file, but
        // the last one must.
        for (int v = 2; v <= 50; ++v) {
            s->SetInt("a", v);
            s->CommitFrame();
        }
        s->DeleteKey("gone");
        s->SetString("b", "x");
        s->CommitFrame();
        // The writing happens on another thread, so the file cannot be compared before this wait
        // returns.
        s->WaitForWrites();
        auto rows = RawRows(path);
        EXPECT_EQ(rows["a"], "0:50");
        EXPECT_EQ(rows.count("gone"), 0u);
        EXPECT_EQ(rows["b"], "2:'x'");

        // No wait follows these two frames, so closing the store has to finish them. The first
        // wipes and then sets "c" and "d", the second deletes "d". In the wrong order "c" would be
        // lost or "d" would come back.
        s->DeleteAll();
        s->SetInt("c", 3);
        s->SetInt("d", 4);
        s->CommitFrame();
        s->DeleteKey("d");
        s->CommitFrame();
        s->SetInt("never", 9); // not handed over
    }
    auto rows = RawRows(path);
    EXPECT_EQ(rows.count("a"), 0u) << "the wipe went first";
    EXPECT_EQ(rows.count("b"), 0u);
    EXPECT_EQ(rows["c"], "0:3");
    EXPECT_EQ(rows.count("d"), 0u) << "deleted in the later frame";
    EXPECT_EQ(rows.count("never"), 0u);
}

// Nobody waits for a frame's write: the writer finds it by itself, also after it fell asleep
// for want of work. The frames go on meanwhile, with nothing new: a frame that finds the
// writer busy leaves its changes for the next one, as in the game.
TEST(SqliteStore, FramesHandedOverReachTheDiskWithoutAWait) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto s = OpenOk(path);
    // Polls the file instead of calling WaitForWrites, which would hide a writer that does not
    // start by itself. It gives up after 500 tries with 10 ms between them, at least five seconds.
    auto landed = [&](const std::string& want) {
        for (int i = 0; i < 500; ++i) {
            if (RawRows(path)["a"] == want) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            s->CommitFrame();
        }
        return false;
    };
    s->SetInt("a", 1);
    s->CommitFrame();
    EXPECT_TRUE(landed("0:1")) << "while the game plays";
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // nothing to write: the writer sleeps
    // The single change after the pause tests that handing over a frame wakes the writer again.
    s->SetInt("a", 2);
    s->CommitFrame();
    EXPECT_TRUE(landed("0:2")) << "after a quiet while";
}

TEST(SqliteStore, UsesWalAndCreatesTheFolder) {
    TempDir dir;
    // Neither "deep" nor "er" exists yet, so more than one level of folders has to be made.
    const std::string path = dir.File("deep/er/save.db");
    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    s->SetInt("a", 1);
    ASSERT_TRUE(s->Commit());
    // Checked while the store is open, as SQLite removes the log when the last connection closes
    // cleanly.
    EXPECT_TRUE(Exists(path + "-wal"));
    // Bytes 18 and 19 of the SQLite header are the file format's write and read versions: 2 stands
    // for WAL, 1 for the older rollback journal.
    EXPECT_EQ(ReadBytes(path).substr(18, 2), std::string("\x02\x02", 2)) << "file header says WAL";
}

TEST(SqliteStore, OneGamePerSave) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    auto first = OpenOk(path);
    ASSERT_TRUE(first);
    OpenReport report;
    std::string error;
    // The second open comes from the same process, so the lock must also hold between two stores
    // within one program.
    EXPECT_FALSE(SqliteStore::Open(path, &report, &error));
    EXPECT_EQ(error, "Another Inbox Empire is already using this save: " + path);
    // The returned store is a temporary and closes at the end of this statement.
    EXPECT_TRUE(SqliteStore::Open(dir.File("other.db"), &report, &error)) << "another save is free";
    // Destroying the store releases the save, so the same path opens again right after.
    first.reset();
    EXPECT_TRUE(SqliteStore::Open(path, &report, &error)) << error;
}

TEST(SqliteStore, AnotherNameForARunningSaveIsRefused) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<std::string(const TempDir&, const std::string& path)> alias; ///< the second game's path
    };
    // A lock tied to the path's text, or to the lock file beside it, would miss these cases. The
    // first three reach the same database under another name, and the last takes away the lock
    // file while the path stays the same.
    const Case cases[] = {
        {"symlink to the file", [](const TempDir& d, const std::string& p) {
             fs::create_symlink(p, d.File("link.db"));
             return d.File("link.db");
         }},
        {"hard link", [](const TempDir& d, const std::string& p) {
             fs::create_hard_link(p, d.File("hard.db"));
             return d.File("hard.db");
         }},
        {"symlink to the folder", [](const TempDir& d, const std::string&) {
             fs::create_directory_symlink(d.File("real"), d.File("alias"));
             return d.File("alias/save.db");
         }},
        {"lock file deleted", [](const TempDir&, const std::string& p) {
             fs::remove(p + ".lock");
             return p;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // The save sits in a folder of its own so that the folder can be given a second name.
        fs::create_directory(dir.File("real"));
        const std::string path = dir.File("real/save.db");
        auto first = OpenOk(path);
        ASSERT_TRUE(first);
        const std::string other = c.alias(dir, path);
        OpenReport report;
        std::string error;
        EXPECT_FALSE(SqliteStore::Open(other, &report, &error));
        // The message names the path the second game asked for, not the one the first was opened
        // with.
        EXPECT_EQ(error, "Another Inbox Empire is already using this save: " + other);
        EXPECT_FALSE(report.recovered) << "the running game's file is not touched";
        first.reset();
        // The alias itself is fine: it opens as soon as the first store has gone.
        EXPECT_TRUE(SqliteStore::Open(other, &report, &error)) << error;
    }
}

TEST(SqliteStore, NormalOpenReportsNothing) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    WriteSave(path, 5);
    OpenReport report;
    auto s = OpenOk(path, &report);
    EXPECT_FALSE(report.recovered);
    EXPECT_FALSE(report.fromBackup);
    EXPECT_TRUE(report.message.empty());
    EXPECT_TRUE(report.movedTo.empty());
}

TEST(SqliteStore, BackupIsTheStateAtOpenBeforeAnyWrite) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    {
        // Nothing has been saved yet, and backing up this state could push out a backup with real
        // progress in it.
        auto s = OpenOk(path);
        EXPECT_FALSE(s->backupWritten()) << "an empty save replaces no backup";
    }
    WriteSave(path, 1); // first open of a non-empty save happens next
    {
        auto s = OpenOk(path);
        EXPECT_TRUE(s->backupWritten());
        s->SetInt("money", 2);
        ASSERT_TRUE(s->Commit());
        // Read after the commit of 2, and the backup still holds 1: it is made when the save opens
        // and commits leave it alone.
        EXPECT_EQ(RawRows(path + ".bak")["money"], "0:1");
    }
    auto s = OpenOk(path);
    EXPECT_EQ(RawRows(path + ".bak")["money"], "0:2");
    // No partly made backup may stay behind under the temporary name.
    EXPECT_FALSE(Exists(path + ".bak.tmp"));
}

TEST(SqliteStore, DamagedSaveIsMovedAsideAndTheBackupUsed) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    WriteSave(path, 1);
    {
        auto s = OpenOk(path); // backup: money 1
        // Neither change is in the backup, which was made when this store opened. That is how the
        // restored state is told from the damaged one: money 1, and no "later".
        s->SetInt("money", 2);
        s->SetInt("later", 1);
        ASSERT_TRUE(s->Commit());
    }
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 100u);
    // These 100 bytes are SQLite's whole file header, its magic text included. They are
    // overwritten, so nothing of the header is left to read, while the pages behind it stay as
    // they were.
    for (size_t i = 0; i < 100; ++i) bytes[i] = static_cast<char>(0xA5 ^ i); // the header is gone
    WriteBytes(path, bytes);

    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_TRUE(report.recovered);
    EXPECT_TRUE(report.fromBackup);
    EXPECT_EQ(s->GetInt("money"), 1);
    EXPECT_EQ(s->GetString("name"), "Ayşe");
    EXPECT_FALSE(s->HasKey("later"));
    ASSERT_FALSE(report.movedTo.empty());
    // rfind with position 0 tests the start of the text alone, so the copy must lie beside the
    // save and begin with its name.
    EXPECT_EQ(report.movedTo.rfind(path + ".damaged-", 0), 0u) << report.movedTo;
    EXPECT_EQ(ReadBytes(report.movedTo), bytes) << "the damaged file is kept byte for byte";
    EXPECT_NE(report.message.find(report.movedTo), std::string::npos) << report.message;
    EXPECT_NE(report.message.find("backup"), std::string::npos) << report.message;
    EXPECT_FALSE(report.detail.empty());

    // The restored save is a normal one from now on.
    s->SetInt("money", 3);
    ASSERT_TRUE(s->Commit());
    // The store must be gone before the reopen. The assignment below opens the new one before it
    // would release the old, and the save would still be locked.
    s.reset();
    // A fresh report, so that the recovered flag of the earlier open cannot be mistaken for a new
    // recovery.
    report = OpenReport();
    s = OpenOk(path, &report);
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(s->GetInt("money"), 3);
}

TEST(SqliteStore, GarbageFileStartsFreshAndIsKept) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    const std::string garbage = "this is not a database, just some text somebody saved here\n";
    WriteBytes(path, garbage);
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_TRUE(report.recovered);
    // There is no backup in this folder, so recovery has nothing to restore and begins with an
    // empty table.
    EXPECT_FALSE(report.fromBackup);
    EXPECT_EQ(s->table().size(), 0u);
    EXPECT_EQ(ReadBytes(report.movedTo), garbage);
    EXPECT_NE(report.message.find("new game"), std::string::npos) << report.message;
    s->SetInt("a", 1);
    EXPECT_TRUE(s->Commit());

    // The same again within the same second: the earlier copy is not overwritten.
    s.reset();
    // Kept in a variable of its own because the report is replaced before the two names are
    // compared.
    const std::string first = report.movedTo;
    WriteBytes(path, garbage + "again");
    report = OpenReport();
    s = OpenOk(path, &report);
    EXPECT_TRUE(report.recovered);
    EXPECT_NE(report.movedTo, first);
    EXPECT_EQ(ReadBytes(first), garbage);
    EXPECT_EQ(ReadBytes(report.movedTo), garbage + "again");
}

TEST(SqliteStore, DamagedPagesAreFoundByTheCheck) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    {
        auto s = OpenOk(path);
        // 400 values of 100 characters come to more than 40000 bytes, enough to spread over well
        // more than the four pages of 4096 asserted below.
        for (int i = 0; i < 400; ++i) s->SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
        ASSERT_TRUE(s->Commit());
    } // closing checkpoints the log into the file
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 4096u * 4);
    // SQLite counts pages from 1, so offset 8192 is the start of page 3. The file header on page 1
    // is unharmed, and finding this damage takes a look at the pages themselves.
    for (size_t i = 4096 * 2; i < 4096 * 2 + 64; ++i) bytes[i] = '\x7f'; // an interior page's header
    WriteBytes(path, bytes);
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_TRUE(report.recovered) << "detail: " << report.detail;
    EXPECT_TRUE(Exists(report.movedTo));
}

TEST(SqliteStore, ForeignDatabaseIsMovedAside) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    // A sound SQLite database that is not a save: no page is damaged, so the store has to refuse
    // it by its schema.
    ASSERT_TRUE(store_test::Exec(path, "CREATE TABLE notes(x); INSERT INTO notes VALUES (1);"));
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_TRUE(report.recovered);
    EXPECT_NE(report.detail.find("schema"), std::string::npos) << report.detail;
    // The query shows that the moved file still opens as a database and has its own table.
    EXPECT_TRUE(store_test::Exec(report.movedTo, "SELECT x FROM notes")) << "kept intact";
}

TEST(SqliteStore, SaveFromANewerVersionIsKeptAsideUntouchedAndTheBackupUsed) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    WriteSave(path, 1);
    { auto s = OpenOk(path); } // writes the backup
    // One above the version this store knows, in a file that is otherwise sound. Setting it aside
    // whole lets a game that understands it still use it.
    ASSERT_TRUE(store_test::Exec(path, "PRAGMA user_version=" + std::to_string(SqliteStore::kSchemaVersion + 1)));
    // Read after the version was raised, since this is the state in which the open finds the file.
    const std::string before = ReadBytes(path);
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_TRUE(report.recovered);
    EXPECT_TRUE(report.fromBackup);
    EXPECT_NE(report.detail.find("newer"), std::string::npos) << report.detail;
    EXPECT_EQ(ReadBytes(report.movedTo), before);
    EXPECT_EQ(s->GetInt("money"), 1);
}

TEST(SqliteStore, DamagedBackupIsKeptAsideAndTheGameStartsFresh) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    WriteSave(path, 1);
    { auto s = OpenOk(path); } // writes the backup
    // The save and its one backup are both unreadable, so there is no older generation to fall
    // back on.
    WriteBytes(path + ".bak", "broken backup");
    WriteBytes(path, "broken save");
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    EXPECT_TRUE(report.recovered);
    EXPECT_FALSE(report.fromBackup);
    EXPECT_EQ(s->table().size(), 0u);
    auto kept = FilesStartingWith(dir.path(), "save.db.bak.damaged-");
    // The broken backup gets a damaged name of its own, apart from the save's, so neither copy
    // replaces the other.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), "broken backup");
    EXPECT_EQ(ReadBytes(report.movedTo), "broken save");
}

TEST(SqliteStore, RowsItCannotHoldAreSkippedAndLeftOnDisk) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    WriteSave(path, 1);
    // Three kinds of misfit: type 9 is none of the known 0, 1 and 2, 'abc' is text in a row marked
    // as int, and 9999999999 is above 2147483647, the largest 32-bit int.
    ASSERT_TRUE(store_test::Exec(path, "INSERT INTO prefs(key, type, value) VALUES ('weird', 9, 1);"
                                       "INSERT INTO prefs(key, type, value) VALUES ('textint', 0, 'abc');"
                                       "INSERT INTO prefs(key, type, value) VALUES ('huge', 0, 9999999999);"));
    OpenReport report;
    auto s = OpenOk(path, &report);
    ASSERT_TRUE(s);
    // Rows it cannot hold are counted and passed over, not treated as damage. Otherwise one odd
    // row would cost the player the whole save.
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(report.skippedRows, 3);
    EXPECT_EQ(s->GetInt("money"), 1);
    EXPECT_FALSE(s->HasKey("weird"));
    // The two rows from WriteSave, money and name, and the three added ones are still there.
    EXPECT_EQ(RawRows(path).size(), 5u);
}

TEST(SqliteStore, UnusablePathIsAnErrorNotADamage) {
    TempDir dir;
    // A plain file stands where the path needs a folder, so the save can be neither opened nor
    // created.
    WriteBytes(dir.File("file"), "x");
    OpenReport report;
    std::string error;
    EXPECT_FALSE(SqliteStore::Open(dir.File("file/save.db"), &report, &error));
    EXPECT_FALSE(error.empty());
    // Recovery is for a save whose content is bad. Moving files aside here would not help and
    // could touch something that is no save.
    EXPECT_FALSE(report.recovered);
    EXPECT_EQ(ReadBytes(dir.File("file")), "x");
}

// The log is copied back by the store itself, never by a commit growing it without end:
// a long run of big frames keeps the log file within its bound, and every value survives.
TEST(SqliteStore, LongRunsKeepTheLogBounded) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    constexpr int kFrames = 800;
    const std::string big(60000, 'b'); // about 15 pages a frame
    // 60000 bytes need 15 pages of 4096, so 800 frames write about 12000 pages. If the bound grew
    // past half of that, the log might stay under it by itself and the test would prove nothing,
    // hence the check at compile time.
    static_assert(kFrames * 15 > 2 * SqliteStore::kWalLimitPages, "the run must outgrow the bound to test it");
    uintmax_t largest = 0;
    {
        auto s = OpenOk(path);
        ASSERT_TRUE(s);
        for (int frame = 0; frame < kFrames; ++frame) {
            // Seven keys are rewritten in turn, so the database stays small while the log gets new
            // pages with each commit. The frame number at the end makes every value different from
            // the one it replaces.
            s->SetString("big" + std::to_string(frame % 7), big + std::to_string(frame));
            s->SetInt("frame", frame);
            ASSERT_TRUE(s->Commit());
            // Measured after each commit, because the peak counts: a log that grew far and was
            // then cut back would look fine at the end.
            largest = std::max(largest, std::filesystem::file_size(path + "-wal"));
        }
        EXPECT_EQ(s->GetInt("frame"), kFrames - 1);
    }
    const uintmax_t pageWithHeader = 4096 + 24;
    // A log is a 32-byte header followed by frames, each a page of 4096 bytes with a 24-byte
    // header. The 64 extra pages leave room for the commit that crosses the bound, at about 15
    // pages for the big value plus a few more.
    EXPECT_LE(largest, (SqliteStore::kWalLimitPages + 64) * pageWithHeader + 32);
    auto s = OpenOk(path);
    EXPECT_EQ(s->GetInt("frame"), kFrames - 1);
    // The last frame is 799, and 799 % 7 is 1. Counting down, 798 gives 0 and 797 gives 6, so
    // "big6" must end in 797.
    int lastOfBig6 = kFrames - 1;
    while (lastOfBig6 % 7 != 6) --lastOfBig6;
    EXPECT_EQ(s->GetString("big6"), big + std::to_string(lastOfBig6));
}

TEST(SqliteStore, FolderWhereTheSaveShouldBeIsAnErrorAndLeftAlone) {
    TempDir dir;
    // The folder has content, which shows below whether it was moved or emptied.
    std::filesystem::create_directories(dir.File("save.db/inside"));
    OpenReport report;
    std::string error;
    EXPECT_FALSE(SqliteStore::Open(dir.File("save.db"), &report, &error));
    EXPECT_NE(error.find("is not a file"), std::string::npos) << error;
    EXPECT_TRUE(Exists(dir.File("save.db/inside")));
    // A folder must not go through recovery as a damaged save would: nothing may appear under the
    // damaged name.
    EXPECT_TRUE(FilesStartingWith(dir.path(), "save.db.damaged").empty());
}
