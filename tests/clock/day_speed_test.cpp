// The day-speed upgrade: prices, the refused purchases, the panel and its content file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "clock_fixture.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"

using clock_test::ClockTest;
using EPP = EncryptedPlayerPrefs;

namespace {

class DaySpeed : public ClockTest {
protected:
    void SetUp() override {
        ClockTest::SetUp();
        onOffice = [](ie::Node& root) {
            BuildClock(root);
            BuildDaySpeedPanel(root);
        };
    }
    // Gives null if the node or its behaviour is absent, so a test that doesn't assert on it first
    // relies on the panel having been built.
    GunUpgrade* Upgrade() {
        ie::Node* n = engine->FindAny("GunUpgrade");
        return n ? n->GetBehaviour<GunUpgrade>() : nullptr;
    }
    bool PanelOpen() {
        ie::Node* n = engine->FindAny("DaySpeedPanel");
        // A missing panel also counts as closed, so a false result alone doesn't prove that the
        // panel exists.
        return n && n->activeInHierarchy();
    }
};

} // namespace

TEST_F(DaySpeed, LevelsCostFiftyHundredTwoFiftyFiveHundredAndTheFifthIsRefused) {
    GameManager::_Crystal = 1000;
    LoadScene("Sahne");
    engine->Frame(clock_test::kFrame);
    GunUpgrade* up = Upgrade();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->baslangicucreti, 50) << "the base price comes from content/clock.json";
    EXPECT_EQ(up->fiyat, 50);
    EXPECT_EQ(up->_fiyat->text, "50 Btc");
    // This label shows the bare level, unlike the clock's own speed label, which reads "1x" at
    // level 0.
    EXPECT_EQ(up->_gunX->text, "0x");

    // The state expected after one purchase; price is the label for the level after it.
    struct Step {
        int crystalAfter, level;
        const char* price;
    };
    // The prices 50, 100, 250 and 500 take 1000 down to 950, 850, 600 and 100. The fifth call
    // finds the top level and must leave everything as it was.
    const Step steps[] = {{950, 1, "100 Btc"}, {850, 2, "250 Btc"}, {600, 3, "500 Btc"}, {100, 4, "MAX"}, {100, 4, "MAX"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        up->DayUpgrade();
        EXPECT_EQ(GameManager::_Crystal, s.crystalAfter);
        EXPECT_EQ(EPP::GetInt("CRYSTAL"), s.crystalAfter);
        EXPECT_EQ(GunUpgrade::Gunxnow, s.level);
        EXPECT_EQ(EPP::GetInt("ZmnTommy"), s.level);
        EXPECT_EQ(up->_fiyat->text, s.price);
        EXPECT_EQ(up->_gunX->text, std::to_string(s.level) + "x");
    }
}

TEST_F(DaySpeed, TooFewBtcChangesNothing) {
    // One short of the price, the closest amount that must still be refused.
    GameManager::_Crystal = 99;
    GunUpgrade::Gunxnow = 1; // next level costs 100
    LoadScene("Sahne");
    engine->Frame(clock_test::kFrame);
    Upgrade()->DayUpgrade();
    EXPECT_EQ(GameManager::_Crystal, 99);
    EXPECT_EQ(GunUpgrade::Gunxnow, 1);
    // The level was set through the static alone, so a key in the store could only come from the
    // refused purchase. It must write nothing, not even unchanged values.
    EXPECT_FALSE(EPP::HasKey("ZmnTommy"));
    EXPECT_FALSE(EPP::HasKey("CRYSTAL"));
}

TEST_F(DaySpeed, PanelOpensFromTheClockAndBuysByTaps) {
    // Pays for the first level at 50 and leaves 10.
    GameManager::_Crystal = 60;
    LoadScene("Sahne");
    engine->Frame(clock_test::kFrame);
    EXPECT_FALSE(PanelOpen());
    ASSERT_TRUE(engine->Tap(engine->Find("DaySpeedButton")));
    EXPECT_TRUE(PanelOpen());
    EXPECT_EQ(LabelText("DaySpeedPanel/Card/DayLength/DayLengthValue"), "140 s");
    EXPECT_EQ(LabelText("DaySpeedPanel/Card/DayLength/DayLengthNext"), "100 s");

    ASSERT_TRUE(engine->Tap(engine->Find("DaySpeedBuy")));
    // One frame runs after the tap so that the labels are read after an update.
    engine->Frame(clock_test::kFrame);
    EXPECT_EQ(GunUpgrade::Gunxnow, 1);
    EXPECT_EQ(GameManager::_Crystal, 10);
    EXPECT_EQ(LabelText("DaySpeedPanel/Card/DayLength/DayLengthValue"), "100 s");
    EXPECT_EQ(LabelText("DaySpeedPanel/Card/DayLength/DayLengthNext"), "80 s");
    EXPECT_EQ(LabelText("DaySpeedButton/Text"), "2x") << "the clock's speed label follows the purchase";
    EXPECT_EQ(GunveSaat::maxSaat, 140.0f) << "the day under way keeps its length";

    ASSERT_TRUE(engine->Tap(engine->Find("DaySpeedClose")));
    EXPECT_FALSE(PanelOpen());
}

TEST_F(DaySpeed, PanelDoesNotOpenAtTheTopLevel) {
    GunUpgrade::Gunxnow = 4;
    LoadScene("Sahne");
    engine->Frame(clock_test::kFrame);
    EXPECT_EQ(Upgrade()->_fiyat->text, "MAX");
    // Called directly, without the clock's button, so the refusal is shown to lie in OpenNow
    // itself.
    Upgrade()->OpenNow();
    EXPECT_FALSE(PanelOpen());
}

TEST(DaySpeedContent, BadFilesAreRefusedNamingTheFileAndField) {
    // A valid booster part, so that a case built with it has the price as its only fault.
    const std::string booster = R"("mailBooster": {"seconds": 120, "tapBonus": 10, "tapBonusPerLevel": 2})";
    // The price goes in as raw JSON text, which lets a case pass a fraction, a quoted string or a
    // number out of range.
    auto file = [&booster](const std::string& price) { return "{\"dayUpgradeBasePrice\": " + price + ", " + booster + "}"; };
    const std::pair<std::string, const char*> bad[] = {
        {file("0"), "dayUpgradeBasePrice"},
        {file("-50"), "dayUpgradeBasePrice"},
        {file("12.5"), "dayUpgradeBasePrice"},
        {file("\"50\""), "dayUpgradeBasePrice"},
        {file("2000000"), "dayUpgradeBasePrice"},
        {"{" + booster + "}", "dayUpgradeBasePrice"},
        {R"({"dayUpgradeBasePrice": 50})", "mailBooster"},
        {R"({"dayUpgradeBasePrice": 50, "mailBooster": {"seconds": 0, "tapBonus": 1, "tapBonusPerLevel": 1}})",
         "mailBooster.seconds"},
        {R"({"dayUpgradeBasePrice": 50, "mailBooster": {"seconds": 120, "tapBonusPerLevel": 1}})", "tapBonus"},
        {R"({"dayUpgradeBasePrice": 50)", "clock.json"},
        {R"([50])", "clock.json"},
    };
    // Each message must name the file and the field at fault; broken JSON and a root that is no
    // object have no field, so there the file name is enough. The price must already be 50 before
    // the first case for the unchanged check to hold.
    for (const auto& [json, field] : bad) {
        SCOPED_TRACE(json);
        std::string error;
        EXPECT_FALSE(GunUpgrade::LoadContentText(json, "clock.json", &error));
        EXPECT_NE(error.find("clock.json"), std::string::npos) << error;
        EXPECT_NE(error.find(field), std::string::npos) << error;
        EXPECT_EQ(GunUpgrade::ContentBasePrice(), 50) << "a refused file changes nothing";
        EXPECT_EQ(GunUpgrade::LoadedContent().boosterSeconds, 120.0f);
    }
    std::string error;
    ASSERT_TRUE(GunUpgrade::LoadContentText(file("75"), "clock.json", &error)) << error;
    EXPECT_EQ(GunUpgrade::ContentBasePrice(), 75);
    // The third level costs five times the base: 75 * 5 = 375, as 50 * 5 = 250 with the shipped
    // price.
    EXPECT_EQ(GunUpgrade::Price(75, 2), 375);
    // The loaded content is static and outlives this test, so the shipped values are put back at
    // the end.
    ASSERT_TRUE(GunUpgrade::LoadContent(&error)) << error; // the shipped file
    EXPECT_EQ(GunUpgrade::ContentBasePrice(), 50);
}

TEST(DaySpeedContent, TheGameDoesNotStartWithABadClockFile) {
    namespace fs = std::filesystem;
    // The process id keeps runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ie_clock_content_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "content");
    // The real config is copied in so that the clock file is the bad one.
    fs::copy_file(fs::path(IE_TEST_DIR) / "../content/config.json", dir / "content/config.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(dir / "content/clock.json") << R"({"dayUpgradeBasePrice": "cheap"})";
    std::ofstream(dir / "empty.json") << "{}";
    // IE_GAME_BINARY must be a string literal, as it is joined to its neighbours at compile time.
    // The dummy drivers spare the run a screen and a sound device, and 2>&1 is needed because
    // popen reads only standard output.
    const std::string cmd = "cd " + dir.string() + " && IE_CONTENT_DIR=" + (dir / "content").string() +
                            " SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy " IE_GAME_BINARY " --headless --save " +
                            (dir / "save.db").string() + " --config " + (dir / "empty.json").string() +
                            " --script /dev/null 2>&1";
    std::string output;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    // pclose waits for the game to end, so the folder is removed only after that, and before the
    // asserts, which could leave the test early.
    const int status = pclose(p);
    fs::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    // The exact code matters: a shell that can't find the binary gives 127, which a check for any
    // failure would accept.
    EXPECT_EQ(WEXITSTATUS(status), 2) << output;
    EXPECT_NE(output.find("clock.json"), std::string::npos) << output;
    EXPECT_NE(output.find("dayUpgradeBasePrice"), std::string::npos) << output;
}
