// The real game on a save it cannot write: a full small disk and a read-only save file.
// The warning is on screen (in the tree and in a picture), play goes on, and once the save
// can be written again the warning goes and the state that was shown is what gets saved.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "crash/game_process.h"

namespace {

namespace fs = std::filesystem;
using crash_test::GameProcess;

constexpr const char* kFullText = "The disk is full. Your progress is kept";
constexpr const char* kReadOnlyText = "The save cannot be written. Your progress is kept";

class UnwritableSave : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ie_unwritable_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "save");
        std::ofstream(dir_ / "empty.json") << "{}";
    }
    void TearDown() override {
        if (mounted_) umount2((dir_ / "save").c_str(), MNT_DETACH);
        fs::remove_all(dir_);
    }
    std::string Save() const { return (dir_ / "save" / "save.db").string(); }
    GameProcess Game(uid_t user = 0) const {
        return GameProcess(Save(), (dir_ / "empty.json").string(), (dir_ / "stderr.txt").string(), user);
    }
    // One earlier run, so the save exists with a game in it.
    void FirstRun() {
        GameProcess game = Game();
        game.Play("wait 6\n");
        ASSERT_EQ(game.Finish(), 0) << game.Errors();
    }
    // The office after a frame with the new value: the tree as the driver prints it, and a
    // picture of the screen.
    std::string PlayAndLook(GameProcess& game, int money, const std::string& picture) {
        return game.Play("set-pref ShownMoney int " + std::to_string(money) + "\nframes 3\ntree\nscreenshot " +
                         (dir_ / picture).string() + "\n");
    }
    // What the save holds after a crash now: a new game reads it back.
    std::string SavedAfterACrash(GameProcess& game) {
        game.Kill();
        GameProcess next = Game();
        const std::string out = next.Play("pref ShownMoney\n", "Loading");
        EXPECT_EQ(next.Finish(), 0) << next.Errors();
        return out;
    }

    fs::path dir_;
    bool mounted_ = false;
};

TEST_F(UnwritableSave, FullDiskIsShownAndTheShownStateIsSavedOnceSpaceIsFreed) {
    if (mount("tmpfs", (dir_ / "save").c_str(), "tmpfs", 0, "size=2m") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here: " << std::strerror(errno);
    mounted_ = true;
    FirstRun();
    GameProcess game = Game();
    ASSERT_NE(game.Play("wait 6\n").find("Sahne"), std::string::npos) << game.Errors();
    {
        std::ofstream filler(dir_ / "save" / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {}
    }
    const std::string full = PlayAndLook(game, 777, "full.png");
    EXPECT_NE(full.find("SaveWarningBand"), std::string::npos) << full;
    EXPECT_NE(full.find(kFullText), std::string::npos) << "the cause is named";
    EXPECT_TRUE(fs::file_size(dir_ / "full.png") > 0);
    EXPECT_NE(game.Errors().find("the disk is full"), std::string::npos) << game.Errors();
    EXPECT_EQ(game.Errors().find("disk I/O error"), std::string::npos) << game.Errors();

    fs::remove(dir_ / "save" / "filler");
    const std::string freed = game.Play("frames 3\ntree\n");
    EXPECT_EQ(freed.find("SaveWarningBand"), std::string::npos) << "gone once a commit works";
    EXPECT_NE(SavedAfterACrash(game).find("ShownMoney = 777 ("), std::string::npos) << "the state that was shown";
}

// Root writes through file modes, so the game plays as an ordinary user here.
TEST_F(UnwritableSave, ReadOnlySaveIsShownAndWrittenOnceItIsWritableAgain) {
    FirstRun();
    const uid_t player = geteuid() == 0 ? 65534 : 0;
    if (player) {
        for (const auto& e : fs::recursive_directory_iterator(dir_)) ASSERT_EQ(chown(e.path().c_str(), player, player), 0);
        ASSERT_EQ(chown(dir_.c_str(), player, player), 0);
    }
    ASSERT_EQ(chmod(Save().c_str(), 0444), 0);
    GameProcess game = Game(player);
    ASSERT_NE(game.Play("wait 6\n").find("Sahne"), std::string::npos) << game.Errors();
    const std::string shown = PlayAndLook(game, 555, "readonly.png");
    EXPECT_NE(shown.find(kReadOnlyText), std::string::npos) << shown;
    EXPECT_TRUE(fs::file_size(dir_ / "readonly.png") > 0);

    ASSERT_EQ(chmod(Save().c_str(), 0644), 0);
    const std::string writable = game.Play("wait 2\ntree\n"); // the save is tried again within a second
    EXPECT_EQ(writable.find("SaveWarningBand"), std::string::npos) << writable;
    EXPECT_NE(SavedAfterACrash(game).find("ShownMoney = 555 ("), std::string::npos);
}

} // namespace
