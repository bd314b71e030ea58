// Commits that fail (a full disk, a read-only save): the cause is named, nothing is lost,
// and the writes reach the file once it can take them again.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/sqlite_store.h"
#include "store/store_test_util.h"

using ie::SaveFailure;
using store_test::OpenOk;
using store_test::RawRows;
using store_test::TempDir;

namespace {

// A small tmpfs of its own, so the disk can be filled without touching the machine's.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& dir) : dir_(dir) {
        mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=1m") == 0;
        if (!mounted_) why_ = std::strerror(errno);
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& why() const { return why_; }

    // Writes a filler file until the disk is full.
    void Fill() {
        std::ofstream out(dir_ + "/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), block.size())) {}
    }
    void Free() { ::unlink((dir_ + "/filler").c_str()); }

private:
    std::string dir_, why_;
    bool mounted_ = false;
};

} // namespace

TEST(SaveFailure, FullDiskIsNamedAndTheFrameIsSavedOnceThereIsRoom) {
    TempDir dir;
    SmallDisk disk(dir.path());
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.why() << ")";
    const std::string path = dir.File("save.db");
    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    s->SetInt("money", 1);
    ASSERT_TRUE(s->Commit());
    EXPECT_EQ(s->LastCommitFailure(), SaveFailure::None);

    disk.Fill();
    s->SetInt("money", 2);
    s->SetString("big", std::string(300000, 'x')); // needs new pages
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(s->Commit()) << "frame " << frame;
        EXPECT_EQ(s->LastCommitFailure(), SaveFailure::DiskFull) << "a full disk is not an I/O error";
    }
    s->SetInt("later", 3); // play goes on meanwhile
    EXPECT_FALSE(s->Commit());
    EXPECT_EQ(s->GetInt("money"), 2) << "nothing is lost from memory";

    disk.Free();
    ASSERT_TRUE(s->Commit());
    EXPECT_EQ(s->LastCommitFailure(), SaveFailure::None);
    s.reset();
    auto rows = RawRows(path);
    EXPECT_EQ(rows["money"], "0:2");
    EXPECT_EQ(rows["later"], "0:3");
    EXPECT_EQ(rows["big"], "2:'" + std::string(300000, 'x') + "'");
}

// Frames handed to the writer while the disk is full: the game goes on at once, the cause is
// named, and once there is room the kept frames and the later ones land, the last one winning.
TEST(SaveFailure, FramesOnAFullDiskAreKeptUntilThereIsRoom) {
    TempDir dir;
    SmallDisk disk(dir.path());
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.why() << ")";
    const std::string path = dir.File("save.db");
    auto s = OpenOk(path);
    ASSERT_TRUE(s);
    s->SetInt("money", 1);
    ASSERT_TRUE(s->Commit());

    disk.Fill();
    s->SetString("big", std::string(300000, 'x')); // needs new pages
    s->SetInt("money", 2);
    s->CommitFrame();
    s->WaitForWrites();
    EXPECT_EQ(s->LastCommitFailure(), SaveFailure::DiskFull);
    EXPECT_FALSE(s->CommitFrame()) << "the failure is told at the next frame";
    s->SetInt("money", 3);
    s->SetInt("later", 4);
    s->CommitFrame();
    s->WaitForWrites();
    EXPECT_EQ(s->LastCommitFailure(), SaveFailure::DiskFull);

    disk.Free();
    s->SetInt("money", 5);
    s->CommitFrame();
    s->WaitForWrites();
    EXPECT_EQ(s->LastCommitFailure(), SaveFailure::None);
    s.reset();
    auto rows = RawRows(path);
    EXPECT_EQ(rows["money"], "0:5");
    EXPECT_EQ(rows["later"], "0:4");
    EXPECT_EQ(rows["big"], "2:'" + std::string(300000, 'x') + "'");
}

// The player's own save file made read-only. Root writes through file modes, so the child
// that plays drops to an ordinary user first.
TEST(SaveFailure, ReadOnlySaveIsNamedAndWrittenOnceItIsWritableAgain) {
    TempDir dir;
    const std::string path = dir.File("save.db");
    store_test::WriteSave(path, 1);
    const uid_t player = geteuid() == 0 ? 65534 : geteuid();
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) ASSERT_EQ(chown(e.path().c_str(), player, player), 0);
    ASSERT_EQ(chown(dir.path().c_str(), player, player), 0);
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);

    // The child's steps; its exit code is the first step that went wrong (0: all held).
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(player) != 0 || setuid(player) != 0)) _exit(10);
        std::string error;
        auto s = ie::SqliteStore::Open(path, nullptr, &error);
        if (!s) _exit(11);
        if (s->GetInt("money") != 1) _exit(12);
        s->SetInt("money", 2);
        if (s->Commit()) _exit(13);
        if (s->LastCommitFailure() != SaveFailure::CannotWrite) _exit(14);
        if (chmod(path.c_str(), 0644) != 0) _exit(15);
        if (!s->Commit()) _exit(16); // reopened for writing at this try
        if (s->LastCommitFailure() != SaveFailure::None) _exit(17);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the step of that number failed";
    EXPECT_EQ(RawRows(path)["money"], "0:2");
}
