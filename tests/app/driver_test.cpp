// The script driver against a real engine and save, with a small fixture scene in place of
// the game's: taps, holds, typing, checks, prefs, restarts, crashes and the clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/headless_run_fixture.h"
#include "platform/clock.h"
#include "platform/field_registry.h"
#include "platform/sqlite_store.h"

using namespace ie;
using namespace ie::app;

namespace {

// What the fixture's controls saw.
struct Seen {
    static inline int clicks = 0;
    static inline int downs = 0;
    static inline int ups = 0;
    static inline int closes = 0;
    static inline std::string ended;
};

Node* AddButton(Node* parent, const char* name, RectF r) {
    Node* n = parent->CreateChild(name);
    n->SetRect(r.x, r.y, r.w, r.h);
    n->SetWidget<Button>(Color{200, 200, 200, 255});
    return n;
}

void RegisterFixture(Engine& e) {
    e.RegisterScene("Test", [](Node& root) {
        Node* panel = root.CreateChild("Panel");
        panel->SetRect(0, 0, 720, 1280);
        auto* buy = AddButton(panel, "Buy", {100, 100, 200, 80})->As<Button>();
        buy->onClick = [] { ++Seen::clicks; };
        buy->onPointerDown = [] { ++Seen::downs; };
        buy->onPointerUp = [] { ++Seen::ups; };
        AddButton(panel, "Locked", {100, 200, 200, 80})->As<Button>()->interactable = false;
        AddButton(panel, "Hidden", {100, 300, 200, 80})->SetActive(false);
        Node* name = panel->CreateChild("Name");
        name->SetRect(100, 400, 400, 60);
        name->SetWidget<InputField>()->onEndEdit = [](const std::string& t) { Seen::ended = t; };
        AddButton(panel, "Go", {100, 500, 200, 80})->As<Button>()->onClick = [] { Engine::Current().LoadScene("Other"); };
        Node* popup = panel->CreateChild("Popup");
        popup->SetRect(50, 700, 600, 400);
        popup->SetWidget<Image>(Color{255, 255, 255, 255});
        AddButton(popup, "CloseButton", {520, 10, 70, 70})->As<Button>()->onClick = [popup] {
            ++Seen::closes;
            popup->SetActive(false);
        };
        Node* label = panel->CreateChild("Title");
        label->SetRect(0, 0, 720, 80);
        label->SetWidget<Label>("Hello \"there\"");
    });
    e.RegisterScene("Other", [](Node& root) { root.CreateChild("Nothing"); });
}

class Driver : public HeadlessRunTest {
protected:
    void SetUp() override {
        Seen::clicks = Seen::downs = Seen::ups = Seen::closes = 0;
        Seen::ended.clear();
        HeadlessRunTest::SetUp();
    }
    void Prepare(GameRun& run) override {
        run.registerScenes = RegisterFixture;
        run.firstScene = "Test";
    }

    int Run(const std::string& script) {
        out_.str("");
        err_.str("");
        return driver_->RunText(script);
    }

};

} // namespace

TEST_F(Driver, TapsByNameAndByChildPosition) {
    EXPECT_EQ(Run("tap Buy\ntap Panel/0\ntap Panel/Buy\n"), kExitOk) << err_.str();
    EXPECT_EQ(Seen::clicks, 3);
    EXPECT_EQ(run_->engine().frameCount(), 3u); // each tap runs its frame
}

TEST_F(Driver, RepeatRunsTheCommandThatManyTimes) {
    EXPECT_EQ(Run("repeat 4 tap Buy\nrepeat 2 frames 10\n"), kExitOk) << err_.str();
    EXPECT_EQ(Seen::clicks, 4);
    EXPECT_EQ(run_->engine().frameCount(), 24u);
    // A run that fails stops the repeat and the script, naming the line.
    EXPECT_EQ(Run("scene\nrepeat 3 tap Go\ntap Buy\n"), kExitCheckFailed);
    EXPECT_NE(err_.str().find("line 2: tap: no active node \"Go\""), std::string::npos) << err_.str();
    EXPECT_EQ(Seen::clicks, 4);
    EXPECT_EQ(run_->engine().sceneName(), "Other");
}

TEST_F(Driver, TapRefusalsSayWhyAndWhere) {
    struct Case {
        const char* script;
        const char* mentions;
    } cases[] = {
        {"scene\ntap Hidden\n", "line 2: tap: \"Hidden\" is not active"},
        {"tap Locked\n", "not interactable"},
        {"tap Nope\n", "no active node \"Nope\""},
        {"tap Panel/9\n", "no active node \"Panel/9\""},
        {"tap Panel/2\n", "inactive"}, // a path reaches inactive children, which cannot be tapped
        {"tap Title\n", "nothing to tap"},
        {"type Buy text\n", "not an input field"},
        {"hold Locked 1\n", "not interactable"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), kExitCheckFailed) << c.script;
        EXPECT_NE(err_.str().find(c.mentions), std::string::npos) << c.script << " -> " << err_.str();
    }
    EXPECT_EQ(Seen::clicks, 0);
}

TEST_F(Driver, TapAtGoesThroughHitTesting) {
    EXPECT_EQ(Run("tap-at 200 140\ntap-at 200 240\ntap-at 700 20\n"), kExitOk) << err_.str();
    EXPECT_EQ(Seen::clicks, 1); // the locked button swallows its tap; empty space does nothing
    EXPECT_EQ(Run("tap-at 720 10\n"), kExitBadScript);
    EXPECT_NE(err_.str().find("line 1"), std::string::npos);
}

TEST_F(Driver, HoldPressesForTheTimeThenReleases) {
    uint64_t before = run_->engine().frameCount();
    EXPECT_EQ(Run("hold Buy 0.5\n"), kExitOk) << err_.str();
    EXPECT_EQ(Seen::downs, 1);
    EXPECT_EQ(Seen::ups, 1);
    EXPECT_EQ(Seen::clicks, 1); // released over the button, as a player's finger would
    EXPECT_EQ(run_->engine().frameCount() - before, 31u);
}

TEST_F(Driver, TypeReplacesTheTextAndEndsTheEdit) {
    Node* n = run_->engine().Find("Name");
    n->As<InputField>()->SetText("old");
    EXPECT_EQ(Run("type Name Ada Lovelace\n"), kExitOk) << err_.str();
    EXPECT_EQ(Seen::ended, "Ada Lovelace");
    EXPECT_EQ(n->As<InputField>()->text, "Ada Lovelace");
    EXPECT_FALSE(n->As<InputField>()->focused);
    EXPECT_EQ(run_->engine().focusedField(), nullptr);
}

TEST_F(Driver, FieldsSceneAndChecks) {
    static int64_t counter = 41;
    FieldRegistry::Instance().Add("Fixture.counter", &counter);
    EXPECT_EQ(Run("get Fixture.counter\nexpect Fixture.counter 41\nexpect Fixture.counter 41.0\nscene\n"), kExitOk)
        << err_.str();
    EXPECT_EQ(out_.str(), "Fixture.counter = 41\nTest\n");

    EXPECT_EQ(Run("\n\nexpect Fixture.counter 42\n"), kExitCheckFailed);
    EXPECT_NE(err_.str().find("line 3: expect: Fixture.counter is 41, expected 42"), std::string::npos) << err_.str();
    EXPECT_EQ(Run("get Fixture.nothing\n"), kExitBadScript);
    EXPECT_NE(err_.str().find("unknown field \"Fixture.nothing\""), std::string::npos);

    EXPECT_EQ(Run("tap Go\nexpect-scene Other\n"), kExitOk) << err_.str();
    EXPECT_EQ(Run("expect-scene Test\n"), kExitCheckFailed);
    EXPECT_NE(err_.str().find("the scene is \"Other\", expected \"Test\""), std::string::npos);
}

TEST_F(Driver, PrefsThroughTheCheckedStoreAndRaw) {
    EXPECT_EQ(Run("set-pref Level int 5\npref Level\nexpect-pref Level 5\n"), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), "Level = 5 (raw: int 5)\n");

    // An edit outside the checked store reads as the default, and says so.
    EXPECT_EQ(Run("set-raw Level int 7\npref Level\nexpect-pref Level 0\n"), kExitOk) << err_.str();
    EXPECT_EQ(out_.str(), "Level = 0 (raw: int 7, check failed)\n");

    EXPECT_EQ(Run("set-pref Name string Ali Veli\nset-pref Rate float 1.5\npref Name\npref Rate\npref Missing\n"), kExitOk);
    EXPECT_EQ(out_.str(), "Name = Ali Veli (raw: string \"Ali Veli\")\nRate = 1.5 (raw: float 1.5)\n"
                          "Missing = (absent) (raw: absent)\n");

    EXPECT_EQ(Run("expect-pref Name Ali\n"), kExitCheckFailed);
    EXPECT_NE(err_.str().find("Name is Ali Veli (raw: string \"Ali Veli\"), expected Ali"), std::string::npos) << err_.str();
}

TEST_F(Driver, CrashLosesOnlyTheUnfinishedFrame) {
    EXPECT_EQ(Run("set-raw Kept int 1\nframes 1\nset-raw Lost int 2\ncrash\nexpect-scene Test\n"), kExitOk) << err_.str();
    EXPECT_NE(run_->store().table().Find("Kept"), nullptr);
    EXPECT_EQ(run_->store().table().Find("Lost"), nullptr);
    EXPECT_EQ(run_->engine().frameCount(), 0u); // a new engine

    // And what was committed is on disk: another process would see it.
    run_.reset();
    driver_.reset();
    OpenReport report;
    std::string err;
    auto store = SqliteStore::Open(options_.savePath, &report, &err);
    ASSERT_TRUE(store) << err;
    EXPECT_EQ(store->GetInt("Kept"), 1);
    EXPECT_FALSE(store->HasKey("Lost"));
}

TEST_F(Driver, RestartBuildsANewRunOnTheSameStore) {
    EXPECT_EQ(Run("set-pref Level int 3\ntap Go\nrestart\n"), kExitOk) << err_.str();
    EXPECT_EQ(run_->engine().sceneName(), "Test");
    EXPECT_EQ(Run("expect-pref Level 3\n"), kExitOk) << err_.str();
}

TEST_F(Driver, WaitAndClockMoveTheFakeClock) {
    FakeClock* c = run_->fakeClock();
    ASSERT_TRUE(c);
    int64_t start = c->NowUtc().unixSeconds;
    EXPECT_EQ(Run("wait 2\n"), kExitOk);
    EXPECT_EQ(run_->engine().frameCount(), 120u);
    EXPECT_EQ(c->NowUtc().unixSeconds - start, 2); // 120 frames of 1/60 s add up exactly
    EXPECT_EQ(Run("clock +1h\nclock +3d\nclock -30s\n"), kExitOk);
    EXPECT_EQ(c->NowUtc().unixSeconds - start, 2 + 3600 + 3 * 86400 - 30);
    EXPECT_EQ(run_->engine().frameCount(), 120u); // the wall clock alone moved
}

TEST_F(Driver, SeedMakesTheGameRandomRepeatable) {
    EXPECT_EQ(Run("seed 99\n"), kExitOk);
    int a = run_->services().random->Range(0, 1000000);
    EXPECT_EQ(Run("seed 99\n"), kExitOk);
    EXPECT_EQ(run_->services().random->Range(0, 1000000), a);
}

TEST_F(Driver, TreeListsActiveNodesWithTheirState) {
    EXPECT_EQ(Run("tree\n"), kExitOk);
    std::string t = out_.str();
    EXPECT_NE(t.find("[scene Test]\n  0 Panel\n    0 Buy [Button] interactable\n"), std::string::npos) << t;
    EXPECT_NE(t.find("    1 Locked [Button] not-interactable\n"), std::string::npos) << t;
    EXPECT_EQ(t.find("Hidden"), std::string::npos);
    EXPECT_NE(t.find("    3 Name [InputField] \"\" interactable\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Title [Label] \"Hello \\\"there\\\"\""), std::string::npos) << t;
}

TEST_F(Driver, DumpWritesFieldsAndStoreAsJson) {
    static double money = 1234.5;
    FieldRegistry::Instance().Add("Fixture.money", &money);
    std::string path = (dir_ / "state.json").string();
    EXPECT_EQ(Run("set-raw Name string Ay\xc5\x9f" "e\nset-raw Rate float 0.1\nset-pref Level int 2\ndump " + path + "\n"),
              kExitOk)
        << err_.str();
    std::ifstream f(path);
    auto j = nlohmann::json::parse(f);
    EXPECT_EQ(j["scene"], "Test");
    EXPECT_EQ(j["fields"]["Fixture.money"], 1234.5);
    EXPECT_EQ(j["store"]["Name"]["type"], "string");
    EXPECT_EQ(j["store"]["Name"]["value"], "Ay\xc5\x9f" "e");
    EXPECT_EQ(j["store"]["Rate"]["value"], 0.1); // the float's own digits
    EXPECT_EQ(j["store"]["Level"]["value"], 2);
    EXPECT_EQ(j["store"]["Level_used_key"]["type"], "int");

    EXPECT_EQ(Run("dump " + (dir_ / "no" / "such" / "dir.json").string() + "\n"), kExitCheckFailed);
    EXPECT_NE(err_.str().find("cannot write"), std::string::npos);
}

TEST_F(Driver, ScreenshotWritesAPng) {
    OffscreenScreen screen;
    driver_->screenshot = [&](const std::string& p, std::string* e) { return screen.Shoot(*run_, nullptr, "", p, e); };
    std::string path = (dir_ / "shot.png").string();
    EXPECT_EQ(Run("screenshot " + path + "\n"), kExitOk) << err_.str();
    std::ifstream f(path, std::ios::binary);
    char magic[8] = {};
    f.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(Driver, EscapeTapsTheTopCloseButton) {
    InputFrame in;
    in.keys.push_back({27});
    run_->Frame(1.0f / 60, in);
    EXPECT_EQ(Seen::closes, 1);
    run_->Frame(1.0f / 60, in); // the popup is gone: nothing left to close
    EXPECT_EQ(Seen::closes, 1);
}

TEST_F(Driver, StreamRunsLineByLineAndStopsAtABadOne) {
    std::istringstream in("scene\nfly\nscene\n");
    EXPECT_EQ(driver_->RunStream(in), kExitBadScript);
    EXPECT_EQ(out_.str(), "Test\n");
    EXPECT_NE(err_.str().find("line 2: unknown command \"fly\""), std::string::npos);
}

TEST_F(Driver, ASecondGameOnTheSameSaveIsRefused) {
    std::string err;
    int code = 0;
    auto second = GameRun::Create(options_, &err, &code);
    EXPECT_FALSE(second);
    EXPECT_EQ(code, kExitSaveUnavailable);
    EXPECT_FALSE(err.empty());
}

TEST(DriverValues, MatchingAndQuoting) {
    EXPECT_TRUE(ValuesMatch("1000", "1000"));
    EXPECT_TRUE(ValuesMatch("1000", "1000.0"));
    EXPECT_TRUE(ValuesMatch("0.1", "0.1"));
    EXPECT_FALSE(ValuesMatch("1000", "1001"));
    EXPECT_FALSE(ValuesMatch("abc", "abd"));
    EXPECT_FALSE(ValuesMatch("true", "1"));
    EXPECT_EQ(Quote("a\"b\\c\nd\x01"), "\"a\\\"b\\\\c\\nd\\x01\"");
}

TEST_F(Driver, ExpectShownTellsShownFromHiddenAndMissing) {
    struct Case { const char* line; int rc; };
    const Case cases[] = {
        {"expect-shown Buy yes", kExitOk},
        {"expect-shown Hidden no", kExitOk},
        {"expect-shown Panel/Hidden no", kExitOk},
        {"expect-shown Panel/Popup/CloseButton yes", kExitOk},
        {"expect-shown Hidden yes", kExitCheckFailed},
        {"expect-shown Buy no", kExitCheckFailed},
        {"expect-shown Nowhere no", kExitCheckFailed},      // a misspelt name never passes
        {"expect-shown Panel/Nowhere no", kExitCheckFailed},
        {"expect-shown Buy maybe", kExitBadScript},
        {"expect-shown Buy", kExitBadScript},
    };
    for (const Case& c : cases) EXPECT_EQ(Run(std::string(c.line) + "\n"), c.rc) << c.line << ": " << err_.str();
    EXPECT_EQ(Run("tap Popup/CloseButton\nexpect-shown Popup no\n"), kExitOk) << err_.str();
}
