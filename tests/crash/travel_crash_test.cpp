// Kills the headless game with SIGKILL at random moments of a row of balloon trips, then
// reopens the save: it must hold the run before a trip or the new country after it, never a
// wiped save or a mix of the two.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "base/EncryptedPlayerPrefs.h"
#include "crash/checked_save.h"
#include "crash/game_process.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/sqlite_store.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTrips = 8;

// A run in country 0 with 120 coupons, 50 BTC and 900 reputation; each trip has 30 pending
// coupons and the balloon bought, so trip n leads to country n with 120 + 30 n coupons.
void WriteTripScript(const fs::path& file) {
    std::ofstream out(file);
    out << "wait 6\n"
           "set-pref isimyazildimi int 1\nset-pref PlayerName string Alice\nset-pref GuideTaken4 int 1\n"
           "set-pref OyunailkGirismi int 1\nset-pref GuncellemeProblemi2 int 1\nset-pref GuncellemeProblemi3 int 1\n"
           "set-pref tarlaQ string 120\nset-pref CRYSTAL int 50\nset-pref KarmaRp string 900\n"
           "set-pref MapPlacement int 0\nset-pref YeniPara string 5000\n"
           "restart\nwait 6\n";
    for (int n = 1; n <= kTrips; ++n) {
        out << "set-pref alinacakCouponSays string 30\nset-pref itemBalon int 1\nrestart\nwait 6\n"
            << "tap Balloon\nwait 0.2\ntap Pins/" << n << "/Pin\nframes 1\nscene\nwait 3\nscene\nwait 6\nexpect-scene Sahne\n";
    }
}

// Blocks until the game has started its n-th trip; false when it ended first.
bool WaitForTrip(int fd, int n) {
    std::string seen;
    char buf[512];
    ssize_t got;
    int trips = 0;
    size_t from = 0;
    while ((got = read(fd, buf, sizeof buf)) > 0) {
        seen.append(buf, static_cast<size_t>(got));
        for (size_t at; (at = seen.find("BaloonReset\n", from)) != std::string::npos; from = at + 1)
            if (++trips == n) return true;
    }
    return false;
}

struct Saved {
    bool started = false; ///< the script's set-up was written
    int place = 0;
    long long coupons = -1, reputation = -1;
    int btc = -1;
    std::string money, name;
};

// Reads the save through the checked store, as the game would; *problem when it cannot.
Saved ReadBack(const fs::path& save, std::string* problem) {
    Saved s;
    crash_test::ReadCheckedSave(save, problem, [&s] {
        using EPP = EncryptedPlayerPrefs;
        s.started = EPP::GetString("PlayerName", "") == "Alice" || EPP::HasKey("MapPlacement");
        s.place = EPP::GetInt("MapPlacement", -1);
        s.coupons = std::atoll(EPP::GetString("tarlaQ", "-1").c_str());
        s.reputation = std::atoll(EPP::GetString("KarmaRp", "-1").c_str());
        s.btc = EPP::GetInt("CRYSTAL", -1);
        s.money = EPP::GetString("YeniPara", "?");
        s.name = EPP::GetString("PlayerName", "?");
    });
    return s;
}

// A save is either one of the run's countries, whole, or the fresh one before the set-up.
std::string Inconsistency(const Saved& s) {
    if (!s.started) return "";
    if (s.place < 0 || s.place > kTrips) return "no country stored (" + std::to_string(s.place) + ")";
    const long long coupons = 120 + 30LL * s.place;
    const std::string money = s.place == 0 ? "5000" : std::to_string((s.place + 1) * 100000);
    std::string why;
    if (s.coupons != coupons) why += " coupons " + std::to_string(s.coupons) + " (want " + std::to_string(coupons) + ")";
    if (s.btc != 50) why += " BTC " + std::to_string(s.btc);
    if (s.reputation != 900) why += " reputation " + std::to_string(s.reputation);
    if (s.money != money) why += " money " + s.money + " (want " + money + ")";
    if (s.name != "Alice") why += " name \"" + s.name + "\"";
    return why.empty() ? "" : "country " + std::to_string(s.place) + ":" + why;
}

} // namespace

TEST(TravelCrash, AKilledTripLeavesTheOldSaveOrTheNewOneNeverAMix) {
    const fs::path dir = fs::temp_directory_path() / ("ie_travel_crash_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "empty.json") << "{}";
    const fs::path script = dir / "trips.script";
    WriteTripScript(script);

    // A whole run first: it reaches the last country, and tells how long a trip takes (from
    // its start to the boot after it, which prints "Loading").
    int out = -1;
    pid_t pid = crash_test::StartGame(dir.string(), script.string(), &out);
    ASSERT_GT(pid, 0);
    std::string seen;
    char buf[512];
    ssize_t got;
    std::chrono::steady_clock::time_point tripStart;
    std::chrono::microseconds longest{0};
    while ((got = read(out, buf, sizeof buf)) > 0) {
        const auto now = std::chrono::steady_clock::now();
        seen.append(buf, static_cast<size_t>(got));
        for (size_t at; (at = seen.find('\n')) != std::string::npos; seen.erase(0, at + 1)) {
            const std::string line = seen.substr(0, at);
            if (line == "BaloonReset") tripStart = now;
            if (line == "Loading")
                longest = std::max(longest, std::chrono::duration_cast<std::chrono::microseconds>(now - tripStart));
        }
    }
    close(out);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the trips did not play through";
    std::string problem;
    Saved last = ReadBack(dir / "save.db", &problem);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_EQ(last.place, kTrips);
    EXPECT_EQ(Inconsistency(last), "");

    // Each kill lands in a trip picked at random, somewhere between its start and the boot
    // that follows it. How far into a trip a delay reaches depends on how busy the machine is,
    // so the window follows the kills: it widens while they all land before the wipe and
    // narrows while they all land after it, until both sides have been hit a few times.
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> trip(1, kTrips);
    double window = std::max<double>(200.0, static_cast<double>(longest.count()));
    int before = 0, after = 0; // kills that left the old country, the new one
    constexpr int kEnough = 3, kRounds = 30, kMostRounds = 150;
    for (int round = 0; round < kMostRounds && (round < kRounds || before < kEnough || after < kEnough); ++round) {
        fs::remove_all(dir / "save.db");
        for (const char* extra : {"-wal", "-shm", ".lock", ".bak", ".bak.2", ".bak.3"}) fs::remove(dir / ("save.db" + std::string(extra)));
        pid = crash_test::StartGame(dir.string(), script.string(), &out);
        ASSERT_GT(pid, 0);
        const int n = trip(rng);
        ASSERT_TRUE(WaitForTrip(out, n)) << "round " << round << ": the game ended before trip " << n;
        std::uniform_int_distribution<long long> into(0, static_cast<long long>(window));
        std::this_thread::sleep_for(std::chrono::microseconds(into(rng)));
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        close(out);
        problem.clear();
        const Saved s = ReadBack(dir / "save.db", &problem);
        ASSERT_TRUE(problem.empty()) << "round " << round << ": " << problem;
        EXPECT_EQ(Inconsistency(s), "") << "round " << round;
        before += s.place == n - 1 ? 1 : 0;
        after += s.place == n ? 1 : 0;
        if (s.place == n - 1 && after < kEnough) window *= 1.5;
        if (s.place == n && before < kEnough) window = std::max(50.0, window / 1.5);
    }
    EXPECT_GE(before, kEnough) << "too few kills before a trip's wipe to test anything";
    EXPECT_GE(after, kEnough) << "too few kills after a trip's wipe to test anything";
    fs::remove_all(dir);
}
