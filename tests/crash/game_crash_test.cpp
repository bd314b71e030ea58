// Kills the headless game with SIGKILL at random moments while it writes, then reopens the
// save: it must be readable and hold the state of the end of one frame, never a mix.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/EncryptedPlayerPrefs.h"
#include "crash/checked_save.h"
#include "crash/game_process.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

// Each step writes the same number to two checked keys and runs one frame, so the two
// always agree at the end of a frame and disagree only inside one.
void WriteWriterScript(const fs::path& file, int steps) {
    std::ofstream out(file);
    out << "wait 6\n"; // through the boot into the office, which writes keys of its own
    out << "scene\n";  // tells the test the writes begin now
    for (int i = 1; i <= steps; ++i) {
        out << "set-pref CrashA int " << i << "\n";
        out << "set-pref CrashB string n" << i << "\n";
        out << "frames 1\n";
    }
}

// Blocks until the game prints the scene line, so a kill lands among the writes however
// busy the machine is. False when the game ended first.
bool WaitForWrites(int fd) {
    std::string seen;
    char buf[256];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) {
        seen.append(buf, static_cast<size_t>(n));
        if (seen.find("Sahne") != std::string::npos) return true;
    }
    return false;
}

struct Seen {
    int a = 0;
    std::string b;
};

// Reads the two keys through the checked store, as the game would.
Seen ReadBack(const fs::path& save, std::string* problem) {
    Seen seen;
    crash_test::ReadCheckedSave(save, problem, [&] {
        seen.a = EncryptedPlayerPrefs::GetInt("CrashA", -1);
        seen.b = EncryptedPlayerPrefs::GetString("CrashB", "?");
        if (EncryptedPlayerPrefs::GetString("YeniPara", "?") == "?") *problem = "money entry fails its check";
    });
    return seen;
}

} // namespace

TEST(GameCrash, KilledGameAlwaysLeavesTheEndOfAFrame) {
    fs::path dir = fs::temp_directory_path() / ("ie_game_crash_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "empty.json") << "{}";
    fs::path script = dir / "writer.script";
    WriteWriterScript(script, 20000);

    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> delayMs(0, 150);
    int lastA = 0;
    int roundsWithWrites = 0;
    for (int round = 0; round < 25; ++round) {
        int out = -1;
        pid_t pid = crash_test::StartGame(dir.string(), script.string(), &out);
        ASSERT_GT(pid, 0);
        // Every fifth run dies during the boot; the others among the paired writes.
        if (round % 5 == 4) {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng) / 3));
        } else {
            ASSERT_TRUE(WaitForWrites(out)) << "round " << round << ": the game ended before the office";
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(out);

        std::string problem;
        Seen seen = ReadBack(dir / "save.db", &problem);
        ASSERT_TRUE(problem.empty()) << "round " << round << ": " << problem;
        if (seen.a == -1) {
            // Killed before the first write of this run; an earlier round's pair must still hold.
            EXPECT_EQ(lastA, 0) << "round " << round << ": the pair vanished";
            EXPECT_EQ(seen.b, "?");
            continue;
        }
        EXPECT_EQ(seen.b, "n" + std::to_string(seen.a)) << "round " << round << ": keys from two frames";
        ++roundsWithWrites;
        lastA = seen.a;
    }
    EXPECT_GE(roundsWithWrites, 15) << "the kills came too early to test anything";
    fs::remove_all(dir);
}

// SIGTERM or SIGINT ends the game the orderly way and at once, whether it was running frames
// or waiting for the next line of its script: what the script wrote is kept.
TEST(GameStop, ASignalEndsTheGameAndKeepsItsWrites) {
    struct Case {
        int signal;
        bool fromStandardInput;
    };
    const std::vector<Case> cases = {{SIGTERM, false}, {SIGINT, false}, {SIGTERM, true}, {SIGINT, true}};
    const std::string writes = "wait 6\nset-pref CrashA int 77\nset-pref CrashB string n77\nscene\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.fromStandardInput ? ", script on standard input" : ", script file"));
        fs::path dir = fs::temp_directory_path() / ("ie_game_stop_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "empty.json") << "{}";

        int out = -1, in[2] = {-1, -1};
        pid_t pid;
        if (c.fromStandardInput) {
            ASSERT_EQ(pipe(in), 0);
            pid = crash_test::StartGame(dir.string(), "-", &out, in[0]);
            close(in[0]);
            ASSERT_EQ(write(in[1], writes.data(), writes.size()), static_cast<ssize_t>(writes.size()));
            // The pipe stays open: the game waits for a line that never comes.
        } else {
            std::ofstream(dir / "long.script") << writes << "wait 31536000\n"; // a year of frames
            pid = crash_test::StartGame(dir.string(), (dir / "long.script").string(), &out);
        }
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitForWrites(out)) << "the game ended before the office";
        kill(pid, c.signal);

        int status = 0;
        bool ended = false;
        for (int i = 0; i < 600 && !ended; ++i) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        close(out);
        if (in[1] >= 0) close(in[1]);
        ASSERT_TRUE(ended) << "the game went on after the signal";
        ASSERT_TRUE(WIFEXITED(status)) << "the game was ended by the signal, not by itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal);

        std::string problem;
        Seen seen = ReadBack(dir / "save.db", &problem);
        EXPECT_TRUE(problem.empty()) << problem;
        EXPECT_EQ(seen.a, 77);
        EXPECT_EQ(seen.b, "n77");
        fs::remove_all(dir);
    }
}
