// The damaged-save notice: in the language of the game it continues (the backup's), or in
// the device's language when a new game starts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/app_options.h"
#include "app/game_run.h"
#include "app/script_driver.h"
#include "base/game_reset.h"
#include "platform/save_files.h"

namespace {

namespace fs = std::filesystem;

// Plays whole headless games one after another against a single save path in a temporary
// directory, then checks the notice the last one reports about a save that was emptied in between.
// Each call to Run is a complete session: create, boot, script, quit, reset. What passes from one
// session to the next is the files in dir_ and the shared options_, so the order of runs matters:
// the first makes a save, the second leaves a backup of it by starting, the third meets the
// damaged file.
class SaveNotice : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads these when its subsystems start, so they must be set before a run is created;
        // the dummy drivers need no sound device or display.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        dir_ = fs::temp_directory_path() / ("ie_notice_" + std::to_string(getpid()));
        // The process id keeps parallel test processes apart; clearing first removes leftovers if
        // an id comes round again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "config.json") << "{}";
        options_.headless = true;
        options_.savePath = (dir_ / "save.db").string();
        options_.configPath = (dir_ / "config.json").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // One run: boots, plays the script, quits; returns the notice it showed.
    std::string Run(const std::string& script) {
        std::string error;
        int code = 0;
        auto run = ie::app::GameRun::Create(options_, &error, &code);
        EXPECT_TRUE(run) << error;
        if (!run) return "";
        run->Boot();
        std::ostringstream out, err;
        ie::app::ScriptDriver driver(*run, out, err);
        EXPECT_EQ(driver.RunText(script), 0) << err.str();
        // Copied out while the run still exists, because it is destroyed two steps later.
        const std::string notice = run->saveNotice();
        run->Quit();
        run.reset();
        ResetAllGameState();
        return notice;
    }

    fs::path dir_;
    ie::app::AppOptions options_;
};

TEST_F(SaveNotice, SpeaksThePlayersLanguage) {
    struct Case {
        const char* name;
        int language;          ///< "Dilimiz" of the game played
        bool keepBackups;
        const char* device;    ///< the device's language setting
        const char* opening;
    };
    const Case cases[] = {
        {"from the backup, Russian", 2, true, "en", "Файл сохранения был повреждён. Игра продолжается с последней"},
        {"from the backup, Turkish", 3, true, "en", "Kayıt dosyan bozulmuştu. Oyun son yedekten devam ediyor."},
        {"new game, the device's Spanish", 3, false, "es", "Tu partida guardada estaba dañada y no había"},
        {"new game, English", 2, false, "en", "Your save file was damaged and no usable backup was found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options_.overrides = {{"device.language", c.device}};
        EXPECT_EQ(Run("wait 6\nset-pref OyunailkGirismi int 1\nset-pref Dilimiz int " + std::to_string(c.language) +
                      "\nframes 2\n"),
                  "");
        EXPECT_EQ(Run("frames 2\n"), "") << "this run's start becomes the backup";
        // Without backups the stored language is lost too: the third case played with Dilimiz 3
        // but must be answered in the device's Spanish.
        if (!c.keepBackups)
            for (const std::string& g : ie::BackupNames(options_.savePath)) fs::remove(g);
        std::ofstream(options_.savePath, std::ios::trunc).flush(); // emptied outside the game
        const std::string notice = Run("frames 1\n");
        // Searching backwards from position 0 can match only at 0, so this is a prefix test.
        EXPECT_EQ(notice.rfind(c.opening, 0), 0u) << notice;
        EXPECT_NE(notice.find(options_.savePath + ".damaged-"), std::string::npos) << "names where the file is kept";
        // The next case must not find this one's save or backups; config.json goes with the
        // directory and is written again.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "config.json") << "{}";
    }
}

} // namespace
