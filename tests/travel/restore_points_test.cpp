// Restore points on a real save file: one before every trip and every full restart, the last
// five kept, a restore bringing the save back exactly, and a broken copy refused with the
// save untouched.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "base/stored_keys.h"
#include "platform/sqlite_store.h"
#include "support/game_test.h"
#include "travel/restore_points.h"

namespace {

namespace fs = std::filesystem;

// Runs the game on a SQLite save in a temporary directory and checks that restore points are made,
// listed, read and put back. The constructor opens the store before SetUp runs, and MakeServices
// hands it to the engine. Tests then call SeedRun, NewRun and Boot in that order, so the game
// starts from the seeded save. Rows copies the whole save, which lets a restore or a refusal be
// compared entry for entry.
class RestorePoints : public game_test::GameFixture {
protected:
    RestorePoints() {
        // The process id and the test name keep tests that run at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() / ("ie_restore_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut off may have left files under the same name, and old restore points
        // would upset the counts.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::string error;
        ie::OpenReport report;
        // A constructor cannot use a fatal assertion, so a failed open leaves save null and each
        // test asserts on it before going further.
        save = ie::SqliteStore::Open((dir / "save.db").string(), &report, &error);
    }
    ~RestorePoints() override {
        // The order matters: the engine holds a plain pointer to the store, so it goes first, and
        // the store closes its file before the directory is deleted.
        engine.reset();
        save.reset();
        fs::remove_all(dir);
    }

    ie::Services MakeServices() override {
        ie::Services s = AsServices();
        // Only the pointer is passed on and the fixture keeps ownership, so save must outlive the
        // engine.
        s.prefs = save.get();
        return s;
    }

    // Level 37, country 3 and money 987654 are the values that later tests expect to read back
    // from a restore point. The commit puts them in the file before a new run starts.
    void SeedRun() {
        keys::isimyazildimi.Set(1);
        keys::OyunailkGirismi.Set(1);
        keys::GuncellemeProblemi2.Set(1);
        keys::GuncellemeProblemi3.Set(1);
        keys::GuideTaken4.Set(1);
        keys::PlayerName.Set("Alice");
        keys::Level.Set(37);
        keys::MaxExp.Set(90000);
        keys::YeniPara.Set(987654.0);
        keys::EskiParaYeniPara.Set(1);
        keys::tarlaQ.Set(120);
        keys::CRYSTAL.Set(50);
        keys::MapPlacement.Set(3);
        keys::itemBalon.Set(1);
        save->Commit();
    }

    // Every entry of the save, companions too.
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> rows;
        save->table().ForEach([&rows](const std::string& key, const ie::PrefsValue& v) {
            // The prefix keeps types apart: the text 37 becomes "s:37" and the number 37 becomes
            // "n:37", so a restore that changed a value's type would show.
            rows[key] = std::visit([](const auto& x) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) return "s:" + x;
                else return "n:" + std::to_string(x);
            }, v);
        });
        return rows;
    }

    void Reach(const char* scene, double seconds) {
        // The limit is in engine time, so a scene that never comes fails the assertion below
        // instead of looping for ever.
        const double end = engine->timeExact() + seconds;
        while (engine->sceneName() != scene && engine->timeExact() < end) engine->Frame(game_test::kFrame);
        ASSERT_EQ(engine->sceneName(), scene);
    }

    fs::path dir;
    std::unique_ptr<ie::SqliteStore> save;
};

TEST_F(RestorePoints, ATripKeepsOneAndRestoringItBringsTheSaveBackExactly) {
    ASSERT_NE(save, nullptr);
    SeedRun();
    NewRun();
    Boot();
    Frames(30);
    save->Commit();
    ASSERT_TRUE(Tap("Balloon"));
    Frames(2);
    // The store as the trip finds it, when its copy is made.
    const auto before = Rows();
    ASSERT_TRUE(Tap("Pins/4/Pin"));
    Reach("Loading", 6);
    Reach("Sahne", 10);
    // Proves that the trip changed the save; otherwise putting the point back would have nothing
    // to undo.
    ASSERT_EQ(keys::MapPlacement.Get(), 4);

    const std::vector<RestorePoint> points = ListRestorePoints();
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].kind, RestorePointKind::Trip);
    EXPECT_EQ(points[0].toCountry, 4);
    // The expected date can be written out because the time comes from the test's clock, not from
    // the machine's.
    EXPECT_EQ(RestorePointDate(points[0]), "2026-12-23 09:15");
    RestorePointFacts facts;
    ASSERT_TRUE(ReadRestorePoint(points[0], &facts));
    // The facts describe the save before departure, country 3, while toCountry names the
    // destination, 4.
    EXPECT_EQ(facts.country, 3);
    EXPECT_EQ(facts.level, 37);
    EXPECT_DOUBLE_EQ(facts.money, 987654.0);

    // Called directly and compared at once, with no frame in between in which the running game
    // could write to the save.
    ASSERT_TRUE(PutBackRestorePoint(points[0]));
    EXPECT_EQ(Rows(), before) << "the restore point is the save as it was, entry for entry";
}

TEST_F(RestorePoints, TheSettingsShowWhatAPointHoldsAndGoBackToIt) {
    ASSERT_NE(save, nullptr);
    SeedRun();
    NewRun();
    Boot();
    Frames(30);
    ASSERT_TRUE(KeepRestorePoint(RestorePointKind::Trip, 4));
    // The game is moved away from the kept point, so the values shown and restored below cannot be
    // mistaken for the current ones.
    keys::Level.Set(1);
    keys::MapPlacement.Set(4);
    keys::YeniPara.Set(500000.0);
    ASSERT_TRUE(Tap("MenuGear"));
    ASSERT_TRUE(Tap("Menu/Card/RestoreButton"));
    ASSERT_TRUE(Shown("RestorePoints"));
    EXPECT_EQ(LabelText("RestorePoints/Card/Point0/Text"), "Before the trip to Egypt");
    EXPECT_FALSE(Shown("Point1"));
    ASSERT_TRUE(Tap("RestorePoints/Card/Point0"));
    ASSERT_TRUE(Shown("RestoreConfirm"));
    // These come from the point, not from the current level 1 and 500000. Money is grouped with
    // dots here, so 987654 reads as $987.654.
    EXPECT_EQ(LabelText("RestoreConfirm/Card/Facts"), "Country: Russia\nLevel: 37\nMoney: $987.654\nSaved: 2026-12-23 09:15");
    ASSERT_TRUE(Tap("RestoreConfirm/Card/RestoreButton"));
    // Waiting for "Loading" first is needed because the game is still in "Sahne" when the button
    // is tapped, and waiting for "Sahne" alone would succeed at once.
    Reach("Loading", 2);
    Reach("Sahne", 10);
    Frames(10);
    // The statics are checked, not the keys, to show that the restarted game has taken up the
    // restored save.
    EXPECT_EQ(GameManager::_Level, 37);
    EXPECT_EQ(GameManager::_MapPlace, 3);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 987654.0);
}

// The list's card fits what it shows: every row inside it, no tall empty box under a short
// list, and with none yet just the note.
TEST_F(RestorePoints, TheListsCardFitsItsRows) {
    ASSERT_NE(save, nullptr);
    SeedRun();
    NewRun();
    Boot();
    Frames(10);
    constexpr float kMostSpaceBelow = 40;
    int kept = 0;
    // The counts must rise, since points are only added: kept carries over, and the rounds add 0,
    // 1, 2 and 2.
    for (int count : {0, 1, 3, 5}) {
        for (; kept < count; ++kept) {
            clock.Advance(60);
            ASSERT_TRUE(KeepRestorePoint(RestorePointKind::Trip, kept));
        }
        ASSERT_TRUE(Tap("MenuGear"));
        ASSERT_TRUE(Tap("Menu/Card/RestoreButton"));
        Frames(1);
        const ie::RectF card = engine->FindPath("RestorePoints/Card")->WorldRect();
        // Y grows downwards, so a row's bottom edge is y + h and the lowest row has the largest
        // value.
        float lowest = 0;
        for (int i = 0; i < 5; ++i) {
            ie::Node* row = engine->FindPath("RestorePoints/Card/Point" + std::to_string(i));
            ASSERT_NE(row, nullptr);
            // All five row nodes exist whatever the count; those at or past the count are only
            // inactive, and are left out of the measurement.
            EXPECT_EQ(row->activeInHierarchy(), i < count) << count << " " << i;
            if (!row->activeInHierarchy()) continue;
            const ie::RectF r = row->WorldRect();
            EXPECT_TRUE(r.y >= card.y && r.y + r.h <= card.y + card.h) << count << ": row " << i << " outside the card";
            lowest = std::max(lowest, r.y + r.h);
        }
        // With no rows lowest would remain 0, so the note's bottom edge is used for the space
        // check.
        if (count == 0) {
            const ie::RectF note = engine->FindPath("RestorePoints/Card/Empty")->WorldRect();
            EXPECT_TRUE(engine->FindPath("RestorePoints/Card/Empty")->activeInHierarchy());
            EXPECT_LE(note.y + note.h, card.y + card.h);
            lowest = note.y + note.h;
        }
        EXPECT_LE(card.y + card.h - lowest, kMostSpaceBelow) << count << " points";
        ASSERT_TRUE(Tap("RestorePoints/Card/Close"));
    }
}

TEST_F(RestorePoints, AFullRestartKeepsOneAndOnlyTheNewestFiveStay) {
    ASSERT_NE(save, nullptr);
    SeedRun();
    NewRun();
    Boot();
    Frames(10);
    // Six trips and the restart make seven points, so the two oldest, trips 0 and 1, must go.
    for (int i = 0; i < 6; ++i) {
        // A minute between points gives each its own time, which the strict newest-first check
        // below relies on.
        clock.Advance(60);
        ASSERT_TRUE(KeepRestorePoint(RestorePointKind::Trip, i));
    }
    clock.Advance(60);
    ASSERT_TRUE(Tap("MenuGear"));
    ASSERT_TRUE(Tap("Menu/Card/ResetGame"));
    ASSERT_TRUE(Tap("areusure/Card/Yes"));
    Reach("StartOver", 5);
    const std::vector<RestorePoint> points = ListRestorePoints();
    ASSERT_EQ(points.size(), 5u);
    EXPECT_EQ(points[0].kind, RestorePointKind::Restart) << "newest first";
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i - 1].unixTime, points[i].unixTime);
        // After the restart at index 0 come trips 5, 4, 3 and 2: index 1 gives 6 - 1 = 5 and index
        // 4 gives 2.
        EXPECT_EQ(points[i].toCountry, static_cast<int>(6 - i));
    }
    RestorePointFacts facts;
    ASSERT_TRUE(ReadRestorePoint(points[0], &facts));
    EXPECT_EQ(facts.level, 37) << "the restart's point holds the game before it";
}

TEST_F(RestorePoints, ABrokenPointIsRefusedWithAMessageAndTheSaveStaysUntouched) {
    ASSERT_NE(save, nullptr);
    SeedRun();
    NewRun();
    Boot();
    Frames(10);
    ASSERT_TRUE(KeepRestorePoint(RestorePointKind::Trip, 4));
    // A copy, so the path stays known after the file is spoiled or removed.
    const RestorePoint point = ListRestorePoints().at(0);
    struct Case {
        // Three kinds of damage: a file of ordinary size with no database header, one that ends
        // after the header text, and one that does not exist.
        const char* what;
        std::string bytes; ///< empty: the file is gone
    } cases[] = {{"garbage", std::string(5000, 'x')}, {"cut short", "SQLite format 3"}, {"gone", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty()) {
            fs::remove(point.file);
        } else {
            // The stream is a temporary, so the file is closed at the end of this statement and
            // the bytes are in place before the point is read.
            std::ofstream(point.file, std::ios::binary | std::ios::trunc) << c.bytes;
        }
        save->Commit();
        const auto before = Rows();
        RestorePointFacts facts;
        EXPECT_FALSE(ReadRestorePoint(point, &facts));
        EXPECT_FALSE(PutBackRestorePoint(point));
        EXPECT_EQ(Rows(), before);
    }
    // Through the settings: the message, and no way to restore.
    std::ofstream(point.file, std::ios::binary | std::ios::trunc) << std::string(5000, 'x');
    ASSERT_TRUE(Tap("MenuGear"));
    ASSERT_TRUE(Tap("Menu/Card/RestoreButton"));
    // The spoiled point is still listed and can be chosen; the refusal appears only in the
    // confirmation.
    ASSERT_TRUE(Tap("RestorePoints/Card/Point0"));
    EXPECT_EQ(LabelText("RestoreConfirm/Card/Facts"), "This restore point cannot be read. Your game stays as it is.");
    EXPECT_FALSE(Shown("RestoreButton"));
    EXPECT_EQ(keys::Level.Get(), 37);
}

} // namespace
