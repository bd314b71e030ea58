// Damaged saves met by the real game: an emptied file, a cut one, a broken header and quiet
// damage that only the full integrity check finds. Each is kept aside exactly as found
// with its log, the player is told, the game goes on from the newest good backup, and the
// backups are left as they were. A second game on the same file under another name is refused.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <map>

#include "crash/game_process.h"
#include "platform/save_files.h"
#include "store/store_test_util.h"

namespace {

namespace fs = std::filesystem;
using crash_test::GameProcess;
using store_test::ReadBytes;
using store_test::WriteBytes;

std::string Check(const std::string& db, const char* pragma) {
    sqlite3* conn = nullptr;
    std::string answer = "cannot open";
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        else
            answer = sqlite3_errmsg(conn);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(conn);
    return answer;
}

// Single-byte flips of the file (read together with its log) that quick_check takes for a
// sound database while integrity_check does not: damage a lighter check lets through.
std::vector<size_t> QuietFlips(const std::string& db, const std::string& wal, const fs::path& scratch, size_t count) {
    std::vector<size_t> found;
    const std::string file = (scratch / "probe.db").string();
    for (size_t at = 4096; at < db.size() && found.size() < count; at += 41) {
        std::string bytes = db;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        ie::RemoveWithCompanions(file);
        WriteBytes(file, bytes);
        WriteBytes(file + "-wal", wal);
        if (Check(file, "PRAGMA quick_check") == "ok" && Check(file, "PRAGMA integrity_check") != "ok")
            found.push_back(at);
    }
    ie::RemoveWithCompanions(file);
    return found;
}

class DamagedSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ie_damaged_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "history");
        std::ofstream(dir_ / "empty.json") << "{}";
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string In(const fs::path& folder, const std::string& name) const { return (folder / name).string(); }

    GameProcess Game(const fs::path& folder) const {
        return GameProcess(In(folder, "save.db"), In(dir_, "empty.json"), In(folder, "stderr.txt"));
    }

    // Four runs of the game, each with its own TestMoney (1 to 4); the first also writes the
    // keys of a game played for a while, so the file has pages the last run leaves alone.
    // The last run is killed after its frame was committed, so its log is still beside the
    // file. The backups then hold the starts of runs 4, 3 and 2: TestMoney 3, 2 and 1.
    void PlayHistory() {
        const fs::path h = dir_ / "history";
        std::string played;
        for (int i = 0; i < 1000; ++i)
            played += "set-pref Played" + std::to_string(i) + " string some-state-of-a-game-played-for-a-while\n";
        for (int money = 1; money <= 4; ++money) {
            GameProcess game = Game(h);
            ASSERT_TRUE(game.started());
            std::string out = game.Play("wait 6\n" + (money == 1 ? played : std::string()) + "set-pref TestMoney int " +
                                        std::to_string(money) + "\nframes 2\n");
            ASSERT_NE(out.find("Sahne"), std::string::npos) << game.Errors();
            if (money == 4) game.Kill();
            else ASSERT_EQ(game.Finish(), 0) << game.Errors();
        }
        ASSERT_TRUE(fs::exists(h / "save.db-wal"));
    }

    // The history, copied into a folder of its own with the save replaced by bytes.
    fs::path Copy(const std::string& name, const std::string& bytes) const {
        const fs::path to = dir_ / name;
        fs::create_directories(to);
        for (const auto& e : fs::directory_iterator(dir_ / "history"))
            if (e.path().filename() != "stderr.txt") fs::copy_file(e.path(), to / e.path().filename());
        WriteBytes(In(to, "save.db"), bytes);
        return to;
    }

    fs::path dir_;
};

TEST_F(DamagedSave, IsKeptAsFoundAndTheGameGoesOnFromTheNewestGoodBackup) {
    PlayHistory();
    const fs::path h = dir_ / "history";
    const std::string db = ReadBytes(In(h, "save.db")), wal = ReadBytes(In(h, "save.db-wal")),
                      shm = ReadBytes(In(h, "save.db-shm"));
    std::map<std::string, std::string> backups;
    for (const std::string& g : ie::BackupNames("save.db")) backups[g] = ReadBytes(In(h, g));

    std::vector<std::pair<std::string, std::string>> cases = {
        {"empty", ""},
        {"one-byte", db.substr(0, 1)},
    };
    std::string header = db;
    header[47] = static_cast<char>(header[47] ^ 0x40); // the schema format: "unsupported file format"
    cases.emplace_back("header", header);
    const auto flips = QuietFlips(db, wal, dir_, 10);
    ASSERT_EQ(flips.size(), 10u) << "the save is too small to hold ten quiet flips";
    for (size_t at : flips) {
        std::string bytes = db;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
        cases.emplace_back("flip-at-" + std::to_string(at), bytes);
    }

    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const fs::path run = Copy(name, bytes);
        GameProcess game = Game(run);
        const std::string out = game.Play("frames 2\npref TestMoney\n", "Loading");
        EXPECT_EQ(game.Finish(), 0) << game.Errors();
        EXPECT_NE(out.find("TestMoney = 3 ("), std::string::npos) << "the start of the last run: " << out;
        EXPECT_NE(game.Errors().find("Your save file was damaged. The game continues from the last backup."),
                  std::string::npos)
            << game.Errors();
        const auto kept = store_test::FilesStartingWith(run.string(), "save.db.damaged-");
        ASSERT_EQ(kept.size(), 3u) << "the file, its log and the log's index";
        std::string keptDb;
        for (const std::string& k : kept)
            if (k.find("-wal") == std::string::npos && k.find("-shm") == std::string::npos) keptDb = k;
        EXPECT_EQ(ReadBytes(keptDb), bytes) << "kept as found";
        EXPECT_EQ(ReadBytes(keptDb + "-wal"), wal) << "the log kept as found, never replayed into it";
        EXPECT_EQ(ReadBytes(keptDb + "-shm"), shm);
        for (const auto& [g, content] : backups) EXPECT_EQ(ReadBytes(In(run, g)), content) << g << " kept its content";
    }
}

TEST_F(DamagedSave, ASecondGameOnTheSameFileUnderAnotherNameIsRefused) {
    const fs::path h = dir_ / "history";
    GameProcess first = Game(h);
    ASSERT_NE(first.Play("wait 1\n", "Loading").find("Loading"), std::string::npos) << first.Errors();
    fs::create_symlink(h / "save.db", dir_ / "link.db");
    fs::create_hard_link(h / "save.db", dir_ / "hard.db");
    for (const char* other : {"link.db", "hard.db"}) {
        SCOPED_TRACE(other);
        GameProcess second(In(dir_, other), In(dir_, "empty.json"), In(dir_, "second.txt"));
        EXPECT_EQ(second.Finish(), 4);
        EXPECT_NE(second.Errors().find("Another Inbox Empire is already using this save"), std::string::npos)
            << second.Errors();
    }
    EXPECT_EQ(first.Finish(), 0) << first.Errors();
}

} // namespace
