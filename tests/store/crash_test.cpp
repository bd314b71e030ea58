// Kills a process that writes frames into a save at random moments; after every kill the
// save must open cleanly and hold exactly the state at the end of one frame.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/sqlite_store.h"
#include "store/store_test_util.h"

namespace {

constexpr int kKeys = 12;

std::string Text(int frame, int i) { return "frame " + std::to_string(frame) + " key " + std::to_string(i) + std::string(static_cast<size_t>(50 + frame % 150), '.'); }

// One frame: every key is derived from the frame number; some are deleted and re-made, and
// every 64th frame wipes the store first, so a half-applied frame would show.
void WriteFrame(ie::IPrefsStore& s, int frame) {
    if (frame % 64 == 0) s.DeleteAll();
    s.SetInt("frame", frame);
    for (int i = 0; i < kKeys; ++i) {
        s.SetInt("i" + std::to_string(i), frame * 31 + i);
        s.SetString("s" + std::to_string(i), Text(frame, i));
    }
    s.SetFloat("f", static_cast<float>(frame) * 0.25f);
    s.DeleteKey("odd");
    if (frame % 2) s.SetInt("odd", frame);
}

// Empty when the store holds the end of one frame; otherwise what is wrong.
std::string CheckConsistent(const ie::SqliteStore& s) {
    if (!s.HasKey("frame")) return s.table().size() == 0 ? "" : "keys without a frame number";
    int frame = s.GetInt("frame");
    for (int i = 0; i < kKeys; ++i) {
        if (s.GetInt("i" + std::to_string(i), -1) != frame * 31 + i) return "int " + std::to_string(i) + " off";
        if (s.GetString("s" + std::to_string(i)) != Text(frame, i)) return "text " + std::to_string(i) + " off";
    }
    if (s.GetFloat("f", -1.0f) != static_cast<float>(frame) * 0.25f) return "float off";
    if (s.HasKey("odd") != (frame % 2 == 1) || (frame % 2 && s.GetInt("odd") != frame)) return "odd key off";
    size_t expected = 1 + 2 * kKeys + 1 + (frame % 2);
    if (s.table().size() != expected) return "stray keys: " + std::to_string(s.table().size());
    return "";
}

[[noreturn]] void RunWriter(const std::string& path) {
    std::string error;
    std::unique_ptr<ie::SqliteStore> s;
    for (int tries = 0; !s && tries < 200; ++tries) {
        s = ie::SqliteStore::Open(path, nullptr, &error);
        if (!s) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!s) _exit(3);
    for (int frame = s->GetInt("frame") + 1;; ++frame) {
        WriteFrame(*s, frame);
        if (!s->Commit()) _exit(4);
    }
}

} // namespace

TEST(SaveCrash, KilledWriterAlwaysLeavesTheEndOfAFrame) {
    store_test::TempDir dir;
    const std::string path = dir.File("save.db");
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> earlyDelay(0, 4000), lateDelay(5000, 100000); // microseconds
    int lastFrame = 0;
    for (int round = 0; round < 30; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) RunWriter(path);
        // Some kills land during open and the backup copy, most in the middle of frames.
        int delay = round % 4 == 0 ? earlyDelay(rng) : lateDelay(rng);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer stopped by itself, exit " << WEXITSTATUS(status);

        ie::OpenReport report;
        std::string error;
        auto s = ie::SqliteStore::Open(path, &report, &error);
        ASSERT_TRUE(s) << "round " << round << ": " << error;
        EXPECT_FALSE(report.recovered) << "round " << round << ": " << report.detail;
        std::string fault = CheckConsistent(*s);
        ASSERT_EQ(fault, "") << "round " << round << " at frame " << s->GetInt("frame");
        int frame = s->GetInt("frame");
        EXPECT_GE(frame, lastFrame) << "round " << round << ": committed frames were lost";
        lastFrame = frame;
    }
    EXPECT_GT(lastFrame, 30) << "the writer hardly ran; the test proved little";
}
