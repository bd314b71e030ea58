// The game binary's start-up failures and exit codes, run as a player or a script would.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/save_lock.h"

namespace {

// What one run left behind. The code stays -1 when the shell could not be started or did not exit
// normally, so it can't match an exit code a test expects.
struct Result {
    int code = -1;
    std::string output; ///< stdout and stderr together
};

// Gives each test its own folder and the helpers to run the game in it. Boots calls Headless and
// Headless calls Game, so every run ends in the same shell command.
class Binary : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("ie_binary_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a folder left by a killed run could still hold a save; it
        // goes before the new one is made.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        Write("empty.json", "{}");
        Write("none.txt", "");
    }
    void TearDown() override {
        // With an error code remove_all doesn't throw, so a failed clean-up doesn't fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // game started next reads it.
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }
    // A copy of the game's content folder under this test's folder, to damage.
    std::filesystem::path CopyOfContent(const std::string& name) const {
        std::filesystem::path copy = dir_ / name;
        std::filesystem::create_directories(copy);
        // Without an overwrite option copy throws on a file that already exists, so use each name
        // only once in a test.
        for (const auto& entry : std::filesystem::directory_iterator(IE_CONTENT_DIR))
            std::filesystem::copy(entry.path(), copy / entry.path().filename());
        return copy;
    }

    // Runs the game with args (each already safe for the shell: no spaces or quotes).
    // env: extra VAR=value settings put in front of the command.
    Result Game(const std::string& args, const std::string& env = "") const {
        // The cd comes first so that relative paths land in the test's folder. The settings stand
        // directly before the binary and so apply to the game alone, and args may carry its own
        // redirection or further shell commands.
        std::string cmd = "cd " + dir_.string() + " && " + env + " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " IE_GAME_BINARY " " +
                          args + " 2>&1";
        Result r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
        int status = pclose(p);
        // WEXITSTATUS means something only after a normal exit. A game killed by a signal gives
        // -1, or 128 plus the signal when the shell reports it, for example 139 for signal 11.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    // A headless run on this test's own save and (empty) user settings.
    Result Headless(const std::string& args) const {
        // The save path is the same for every call in a test, so a second run finds what the first
        // one stored.
        return Game("--headless --save " + Path("save.db") + " --config " + Path("empty.json") + " " + args);
    }
    // A headless run that only boots and ends.
    Result Boots(const std::string& args = "") const { return Headless("--script - " + args + " < " + Path("none.txt")); }

    std::filesystem::path dir_;
};

} // namespace

TEST_F(Binary, HelpAndBadArguments) {
    Result r = Game("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("--headless"), std::string::npos);
    r = Game("--frobnicate");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("unknown argument \"--frobnicate\""), std::string::npos) << r.output;
    r = Game("--script x.script");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("--headless"), std::string::npos) << r.output;
    // Headless without a script would open and write a save and play nothing.
    // The default save goes under this test's folder, should the refusal ever fail.
    const std::string home = "XDG_DATA_HOME=" + Path("data");
    // Once with the default save place, which XDG_DATA_HOME moves to "data", and once with a save
    // named; neither path may exist after the refusal.
    for (const std::string& args : {std::string("--headless"), "--headless --save " + Path("save.db")}) {
        r = Game(args, home);
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.output.find("--headless needs --script"), std::string::npos) << r.output;
        EXPECT_FALSE(std::filesystem::exists(Path("save.db"))) << args;
        EXPECT_FALSE(std::filesystem::exists(Path("data"))) << args;
    }
}

TEST_F(Binary, BadSettingsStopWithTheFileNamed) {
    // The JSON breaks off after the key, so the parser fails before any setting can be judged.
    Write("broken.json", "{ \"prefs\": ");
    Result r = Game("--headless --script - --save " + Path("save.db") + " --config " + Path("broken.json") + " < " + Path("none.txt"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find(Path("broken.json")), std::string::npos) << r.output;

    // A settings file named on the command line has to exist; its absence is an error, not a
    // reason to use defaults.
    r = Game("--headless --script - --save " + Path("save.db") + " --config " + Path("missing.json") + " < " + Path("none.txt"));
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("missing.json"), std::string::npos) << r.output;

    // A secret of the wrong form is named, its value never shown.
    r = Boots("--set prefs.privateKey=short");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("prefs.privateKey"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("short"), std::string::npos) << r.output;
}

// A broken or missing game-data file stops the start with the file and the field named.
TEST_F(Binary, BadContentStopsWithTheFileAndFieldNamed) {
    namespace fs = std::filesystem;
    fs::path content = CopyOfContent("content");
    std::string env = "IE_CONTENT_DIR=" + content.string();
    // The environment variable points the game at the damaged copy, and each call starts it anew,
    // so it sees the files as they are at that moment.
    auto run = [&] { return Game("--headless --save " + Path("save.db") + " --script - < " + Path("none.txt"), env); };

    // Opening the stream empties the file, so this one field, text where a number belongs, becomes
    // its whole content.
    std::ofstream(content / "clock.json") << R"({"dayUpgradeBasePrice": "fifty"})";
    Result r = run();
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("clock.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("dayUpgradeBasePrice"), std::string::npos) << r.output;

    // The good clock.json goes back first, so that the missing mail.json is the only fault left to
    // report.
    fs::copy_file(fs::path(IE_CONTENT_DIR) / "clock.json", content / "clock.json", fs::copy_options::overwrite_existing);
    fs::remove(content / "mail.json");
    r = run();
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("mail.json"), std::string::npos) << r.output;
}

// Each bad setting, from a flag or a file, and a game file nested 100,000 deep stop the start
// with a message naming the setting or the file (exit 2); nothing is saved.
TEST_F(Binary, BadSettingsAndDeepFilesStopTheStart) {
    namespace fs = std::filesystem;
    std::string deep;
    // Two rounds would give {"a":{"a":1}}. The braces balance, so the text is valid JSON and only
    // its depth can be refused.
    for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(100000, '}');
    Write("deep.json", deep);
    Write("timeout.json", R"({"http": {"timeoutSeconds": -5}})");
    Write("unknown.json", R"({"leaderboard": {"hots": "x:1"}})");
    fs::path content = CopyOfContent("content");
    std::ofstream(content / "mail.json") << deep;
    // A second copy keeps the faults apart: one folder has only mail.json too deep, the other only
    // config.json.
    fs::path deepDefaults = CopyOfContent("defaults");
    std::ofstream(deepDefaults / "config.json") << deep;

    struct Case {
        std::string args, env, says;
    };
    // Many of the expected texts stop at "expected", which leaves the rest of the wording free to
    // change without breaking the test.
    const Case cases[] = {
        {"--set http.timeoutSeconds=abc", "", "--set http.timeoutSeconds=abc: expected a whole number"},
        {"--set http.timeoutSeconds=-5", "", "--set http.timeoutSeconds=-5: expected a whole number"},
        {"--set http.connectTimeoutSeconds=1e99", "", "--set http.connectTimeoutSeconds=1e99: expected"},
        {"--set ads.videoSeconds=nan", "", "--set ads.videoSeconds=nan: expected a number"},
        {"--set device.decimalMark=abc", "", "--set device.decimalMark=abc: expected"},
        {"--set device.thousandsSeparator=", "", "--set device.thousandsSeparator=: expected"},
        {"--set leaderboard.host=", "", "--set leaderboard.host=: expected"},
        {"--set leaderboard.caFile=/no/such/ca.pem", "", "leaderboard.caFile=/no/such/ca.pem: expected"},
        {"--set leaderboard.secretFile=/no/such/secret", "", "leaderboard.secretFile=/no/such/secret: expected"},
        {"--set nokey=1", "", "--set nokey=1: not a setting of this game"},
        {"--config " + Path("timeout.json"), "", Path("timeout.json") + ": http.timeoutSeconds: expected"},
        {"--config " + Path("unknown.json"), "", Path("unknown.json") + ": leaderboard.hots: not a setting"},
        {"--config " + Path("deep.json"), "", Path("deep.json") + ": nested more than"},
        {"", "IE_CONTENT_DIR=" + content.string(), "mail.json: nested more than"},
        {"", "IE_CONTENT_DIR=" + deepDefaults.string(), "config.json: nested more than"},
    };
    for (const Case& c : cases) {
        // A case that brings its own --config is used as it is; the others get empty.json, so the
        // settings of whoever runs the tests can't change the result. The rfind at position 0 asks
        // whether args starts with "--config".
        Result r = Game("--headless --script - --save " + Path("save.db") + " " +
                            (c.args.rfind("--config", 0) == 0 ? "" : "--config " + Path("empty.json") + " ") + c.args +
                            " < " + Path("none.txt"),
                        c.env);
        EXPECT_EQ(r.code, 2) << c.args << c.env << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << c.env << "\n" << r.output;
        // All cases share one save path, so checking inside the loop names the first case that
        // wrote a save.
        EXPECT_FALSE(fs::exists(Path("save.db"))) << c.args << c.env;
    }
}

TEST_F(Binary, ScriptFailuresGiveTheirExitCodes) {
    // The first line is good and the second is not. "Loading" is what a running "scene" prints, so
    // its absence shows that the whole script is checked before any line runs.
    Write("bad.script", "scene\nwait soon\n");
    Result r = Headless("--script " + Path("bad.script"));
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.output.find("line 2: wait"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Loading"), std::string::npos) << "a bad script runs nothing";

    // A count of zero, a negative one, one that is no number, and a count with no command after
    // it.
    for (const char* line : {"repeat 0 tap WorkArea", "repeat -2 wait 1", "repeat x wait 1", "repeat 5"}) {
        Write("repeat.script", std::string("scene\n") + line + "\n");
        r = Headless("--script " + Path("repeat.script"));
        EXPECT_EQ(r.code, 3) << line;
        EXPECT_NE(r.output.find("line 2: repeat: expects"), std::string::npos) << line << " -> " << r.output;
        EXPECT_EQ(r.output.find("Loading"), std::string::npos) << line << ": a bad script runs nothing";
    }

    // This line is well formed and fails only when it runs, which gives 1 instead of the 3 for a
    // script that can't be read or parsed.
    Write("check.script", "expect-scene Nowhere\n");
    r = Headless("--script " + Path("check.script"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("line 1: expect-scene"), std::string::npos) << r.output;

    r = Headless("--script " + Path("none.script"));
    EXPECT_EQ(r.code, 3);
    EXPECT_NE(r.output.find("none.script"), std::string::npos) << r.output;
}

TEST_F(Binary, ScriptFromStandardInputAndScreenshotOnExit) {
    Write("in.txt", "scene\n");
    Result r = Headless("--script - --screenshot-on-exit " + Path("last.png") + " < " + Path("in.txt"));
    EXPECT_EQ(r.code, 0) << r.output;
    // Found at position 0, so nothing, not even a warning, is printed before the script's own
    // output.
    EXPECT_EQ(r.output.rfind("Loading\n", 0), 0u) << r.output;
    EXPECT_TRUE(std::filesystem::exists(Path("last.png")));
}

TEST_F(Binary, ADamagedSaveIsKeptAsideAndThePlayerIsTold) {
    Write("save.db", std::string(8192, '\x5a'));
    Result r = Boots("--screenshot-on-exit " + Path("told.png"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("damaged"), std::string::npos) << r.output;
    bool keptAside = false;
    // Only the start of the name is compared, so whatever follows "save.db.damaged" may vary.
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        keptAside = keptAside || e.path().filename().string().rfind("save.db.damaged", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(std::filesystem::exists(Path("told.png")));
}

// The shell starts the game in the background, signals it after two seconds and waits for it; the
// status from wait becomes the shell's own, which Game returns. Dying from the signal would give
// 143, so 0 shows an orderly quit.
TEST_F(Binary, TheWindowedGameRunsAndQuitsCleanly) {
    // SDL's dummy video driver gives a window without a display; a TERM signal is a quit.
    Result r = Game("--save " + Path("save.db") + " --config " + Path("empty.json") + " --screenshot-on-exit " +
                    Path("window.png") + " & pid=$!; sleep 2; kill -TERM $pid; wait $pid");
    EXPECT_EQ(r.code, 0) << r.output;
    ASSERT_TRUE(std::filesystem::exists(Path("window.png"))) << r.output;
    std::ifstream f(Path("window.png"), std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's length and type at 4 bytes
    // each. Width follows at byte 16 and height at byte 20, so 24 bytes are enough.
    char head[24] = {};
    f.read(head, sizeof head);
    // PNG numbers have their highest byte first: 0, 0, 2, 208 gives 2 * 256 + 208 = 720. The casts
    // keep a byte of 128 or more from turning negative where char is signed.
    auto be32 = [&](int at) {
        return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
               (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    int w = be32(16), h = be32(20); // the PNG header's size
    EXPECT_GT(w, 100);
    EXPECT_GT(h, w); // portrait
}

TEST_F(Binary, OneGamePerSave) {
    std::string err;
    // The test process itself holds the lock, on the same path that Boots passes to the game.
    auto lock = ie::SaveLock::Acquire(Path("save.db"), Path("save.db"), &err);
    ASSERT_TRUE(lock) << err;
    Result r = Boots();
    EXPECT_EQ(r.code, 4);
    EXPECT_FALSE(r.output.empty());
    // With the lock released the same command succeeds, which shows that the lock alone caused the
    // refusal.
    lock.reset();
    EXPECT_EQ(Boots().code, 0);
}

TEST_F(Binary, WritesAfterTheLastFrameSurviveTheEndOfTheScript) {
    // A script's last lines run no frame after them; the end of the game still keeps them.
    Write("write.script", "set-raw ie.test.raw int 5\nset-pref ie.test.checked int 7\n");
    Result r = Headless("--script " + Path("write.script"));
    ASSERT_EQ(r.code, 0) << r.output;
    // The second run is a new process on the same save, so it can know these values only from
    // disk. A wrong checked value fails through the exit code; the raw one is looked for in the
    // printed line.
    Write("read.script", "pref ie.test.raw\nexpect-pref ie.test.checked 7\n");
    r = Headless("--script " + Path("read.script"));
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("(raw: int 5"), std::string::npos) << r.output;
}
