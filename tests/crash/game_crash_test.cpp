// Kills the headless game with SIGKILL at random moments while it writes, then reopens the
// save: it must be readable and hold the state of the end of one frame, never a mix.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "base/EncryptedPlayerPrefs.h"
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

// Starts the game with its standard output on *out (read end of a pipe).
pid_t StartGame(const fs::path& dir, const fs::path& script, int* out) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(fds[1], 1);
        dup2(null, 2);
        close(fds[0]);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string save = (dir / "save.db").string();
        std::string config = (dir / "empty.json").string();
        execl(IE_GAME_BINARY, IE_GAME_BINARY, "--headless", "--save", save.c_str(), "--config", config.c_str(),
              "--script", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    *out = fds[0];
    return pid;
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
    std::string error;
    ie::OpenReport report;
    auto store = ie::SqliteStore::Open(save.string(), &report, &error);
    if (!store) {
        *problem = "save could not be opened: " + error;
        return seen;
    }
    if (report.recovered) *problem = "save was reported damaged: " + report.message;
    ie::Config config;
    if (!config.Load(ie::ContentDir() + "/config.json", "", &error)) {
        *problem = error;
        return seen;
    }
    ie::SeededRandom random(1);
    ie::Services services;
    services.prefs = store.get();
    services.random = &random;
    services.config = &config;
    ie::Engine engine(services);
    if (!EncryptedPlayerPrefs::Configure(config, &error)) *problem = error;
    seen.a = EncryptedPlayerPrefs::GetInt("CrashA", -1);
    seen.b = EncryptedPlayerPrefs::GetString("CrashB", "?");
    if (EncryptedPlayerPrefs::GetString("YeniPara", "?") == "?") *problem = "money entry fails its check";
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
        pid_t pid = StartGame(dir, script, &out);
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
