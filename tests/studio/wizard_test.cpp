// The studio's entry in the office and the five-page wizard, driven by taps and frames.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "studio/FinalizeCheck.h"
#include "studio/GameDeviconsSub.h"
#include "kit/ui_kit.h"
#include "studio/studio_fixture.h"
#include "support/text_layout.h"

namespace studio_test {
namespace {

// Checks the way a game comes to be: the studio button in the office, the wizard's four choice
// pages and summary, development on the work area, the release and the portfolio. Tests mostly tap
// nodes by path and then read labels, GameManager statics and stored prefs, which must agree with
// each other. Where a button is disabled, some call its handler directly, to prove that the
// handler refuses as well. GameManager values are set before the scene opens unless a test is
// about a change during the visit. The content test needs no engine and stands outside the
// fixture.
class Studio : public StudioTest {};

TEST_F(Studio, TheStudioButtonUnlocksInTheSameVisitAtLevel30) {
    // The fixture seeds level 30, so the locked state has to be set here, before the office opens.
    GameManager::_Level = 29;
    OpenOffice();
    EXPECT_FALSE(CanTap("StudioButton")) << "locked at level 29";
    EXPECT_TRUE(Shown("LevelRequirement"));
    EXPECT_FALSE(Shown("CreateGameButton"));

    GameManager::_Level = 30; // reached while the office is open
    // The scene is not loaded again, so one frame must be enough for the button to follow the new
    // level.
    Frames(1);
    EXPECT_TRUE(CanTap("StudioButton"));
    EXPECT_FALSE(Shown("LevelRequirement"));
    Tap("StudioButton");
    EXPECT_TRUE(Shown("CreateGameButton"));
    EXPECT_TRUE(Shown("MyGamesButton"));
    Tap("StudioButton");
    EXPECT_FALSE(Shown("CreateGameButton")) << "a second press folds the sub-buttons away";
}

TEST_F(Studio, ThePortfolioStaysClosedUntilTheFirstRelease) {
    OpenOffice();
    Tap("StudioButton");
    EXPECT_FALSE(CanTap("MyGamesButton"));
    GameDeviconsSub* entry = Node("GameDeviconsSub")->GetBehaviour<GameDeviconsSub>();
    // The button cannot be tapped here, so its handler is called directly: it has to refuse by
    // itself and leave the scene as it is.
    entry->Portfolio();
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "Sahne") << "no portfolio without a game";

    // Slot 0 makes the counters 1, in the store and in the statics alike, which is what the open
    // office reads next.
    StoreReleased(0, "Tiny Farm", 5000);
    Commit();
    // The sub-buttons are still unfolded from the first tap, so this tap folds them and the next
    // one unfolds them again with the game counted.
    Tap("StudioButton");
    Tap("StudioButton");
    EXPECT_TRUE(CanTap("MyGamesButton"));
    EXPECT_EQ(LabelText("GameDeviconsSub/GameCount/Count"), "1");
    Tap("MyGamesButton");
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "Games");
}

TEST_F(Studio, NoNewGameWhileAnotherTaskRuns) {
    OpenOffice();
    Tap("StudioButton");
    EXPECT_TRUE(CanTap("CreateGameButton"));
    // A course stands in for the other task. The office stays open, so the create button has to
    // lock during the visit, not just when the scene loads.
    ASSERT_TRUE(activity::StartCourse("Design"));
    Frames(1);
    EXPECT_FALSE(CanTap("CreateGameButton"));
}

TEST_F(Studio, EveryPageWantsItsChoiceBeforeNext) {
    OpenWizard();
    struct Step {
        const char* next;
        std::function<void()> choose;
    };
    // One entry per choice page, in page order: the button that leads on, and the least that must
    // be chosen to enable it. The name page checks its two half-filled states on the way, since it
    // wants both a name and an icon.
    const Step steps[] = {
        {"setPlatform", [&] { Tap("Platform0"); }},
        {"setCategory", [&] { Tap("Category0"); }},
        {"setType_name",
         [&] {
             engine->FindPath("NameField")->As<ie::InputField>()->SetText("   ");
             Frames(1);
             EXPECT_FALSE(CanTap("setType_name")) << "a name of spaces is no name";
             engine->FindPath("NameField")->As<ie::InputField>()->SetText("Moon Rush");
             Frames(1);
             EXPECT_FALSE(CanTap("setType_name")) << "a name without an icon";
             Tap("Icon1");
         }},
        {"setDikkat", [&] { Tap("Focus0"); }},
    };
    // Pages count from 0, and the summary is page 4, so only pages 0 to 3 have a choice to make.
    for (int page = 0; page < 4; ++page) {
        const Step& s = steps[page];
        ASSERT_EQ(wizard->page(), page);
        EXPECT_FALSE(CanTap(s.next)) << s.next << " before a choice";
        s.choose();
        // Setting text is not a tap and runs no frame of its own, so a frame passes before the
        // button's state is read.
        Frames(1);
        ASSERT_TRUE(CanTap(s.next)) << s.next << " after the choice";
        Tap(s.next);
    }
    EXPECT_EQ(wizard->page(), 4);
    EXPECT_EQ(wizard->appname, "Moon Rush");
    EXPECT_EQ(wizard->appicon, "App/icons/1") << "the first icon";
    // The game keeps its icon as a numbered path, not as a sprite name; number 1 has to lead back
    // to the first entry of the content's icon list.
    EXPECT_EQ(studio::IconSprite(wizard->appicon), studio::Content().icons.front());
    Tap("PreviousButton");
    Frames(1);
    EXPECT_EQ(wizard->page(), 3) << "one page back";
    EXPECT_EQ(engine->sceneName(), "CreateGames") << "a page back stays in the wizard";
    Tap("BackButton");
    Frames(1);
    EXPECT_EQ(engine->sceneName(), "Sahne") << "the header's cross leaves for the office";
}

TEST_F(Studio, TheWayOutIsFarFromThePageBackButton) {
    OpenWizard();
    // Leaves the first page, so that there is a page to go back to when the two buttons are
    // measured.
    Tap("Platform0");
    Tap("setPlatform");
    Frames(1);
    const ie::Node* prev = engine->FindPath("PreviousButton");
    const ie::Node* leave = engine->FindPath("BackButton");
    ASSERT_TRUE(prev && leave && prev->activeInHierarchy());
    const ie::RectF a = prev->WorldRect(), b = leave->WorldRect();
    // The gap runs from the bottom edge of the leaving button to the top edge of the page-back
    // button. It is positive only when the header's button is the higher one, so the check covers
    // the order as well as the distance.
    EXPECT_GT(a.y - (b.y + b.h), 600) << "the way out sits in the header, the page back at the foot";
    EXPECT_EQ(leave->parent()->name(), "Header");
}

TEST_F(Studio, TheLastChoiceOnAPageCountsAndTheIconIsItsPositionPlusOne) {
    OpenWizard();
    Tap("Platform0");
    // A second choice replaces the first: the name and price must be those of position 2 alone,
    // not a sum of both, and only one check mark may stay on.
    Tap("Platform2");
    EXPECT_EQ(wizard->appplatform, studio::Content().platforms[2].name);
    EXPECT_EQ(wizard->PlatformMaliyet, studio::Content().platforms[2].price);
    EXPECT_FALSE(engine->FindPath("Platform0/Check")->As<ie::Toggle>()->isOn);
    EXPECT_TRUE(engine->FindPath("Platform2/Check")->As<ie::Toggle>()->isOn);
    Tap("setPlatform");
    wizard->Set_category(); // refused: no category yet
    EXPECT_EQ(wizard->page(), 1);
    Tap("Category0");
    Tap("setCategory");
    // The taps follow one another on the same page, so each must overwrite the last. The number in
    // the path is the one in the node's name, counted from 1.
    for (int k : {1, 5, 12}) {
        Tap("Icon" + std::to_string(k));
        EXPECT_EQ(wizard->appicon, "App/icons/" + std::to_string(k));
    }
}

// Whether the price at a path shows red.
bool Red(ie::Engine& e, const char* path) {
    const ie::Color c = e.FindPath(path)->As<ie::Label>()->color;
    // Compares the three colour channels and leaves alpha out, so a faded price still counts as
    // red.
    return c.r == ui::color::Bad.r && c.g == ui::color::Bad.g && c.b == ui::color::Bad.b;
}

TEST_F(Studio, PricesTheMoneyCannotPayForShowInRed) {
    GameManager::_Para = 8000;
    OpenWizard();
    Frames(1);
    EXPECT_FALSE(Red(*engine, "Platform0/Price"));
    EXPECT_TRUE(Red(*engine, "Platform4/Price"));
    Tap("Platform1"); // 4,500: a 6,000 category no longer fits in 8,000
    Tap("setPlatform");
    Frames(1);
    // With 4,500 spent on the platform, 3,500 of the 8,000 is left, and the first category still
    // fits in that.
    EXPECT_FALSE(Red(*engine, "Category0/Price"));
    EXPECT_TRUE(Red(*engine, "Category1/Price"));
}

TEST_F(Studio, MoneyEqualToTheCostBuildsAndADollarShortDoesNot) {
    const int cost = CheapestCost();
    struct Case {
        // Money is a double in GameManager while prices are whole numbers, so the exact match is
        // cast and the short case is one dollar less: 4,999 against 5,000 with the shipped
        // options.
        double money;
        bool builds;
    } cases[] = {{cost - 1.0, false}, {static_cast<double>(cost), true}};
    for (const Case& c : cases) {
        // Each case starts from an empty store and fresh statics, so nothing built in one can show
        // in the other. This also seeds $100,000 again, which is why the case's money is set
        // afterwards.
        Fresh();
        GameManager::_Para = c.money;
        if (!c.builds) {
            OpenWizard();
            Tap("Platform0");
            Tap("setPlatform"); // the platform alone is affordable
            Tap("Category0");
            EXPECT_FALSE(CanTap("setCategory")) << "the category page waits for the money";
            // Reaching the summary another way still builds nothing without the money.
            wizard->Maliyet = wizard->TotalCost();
            // With a cost and a name filled in by hand, the missing dollar is what is left to keep
            // the final button off.
            wizard->appname = "Tiny Farm";
            Frames(1);
            EXPECT_FALSE(wizard->setfinalize->interactable);
            // Called past the disabled button: the handler has to check the money itself, taking
            // nothing and starting no task.
            wizard->Set_finalize();
            Frames(1);
            EXPECT_EQ(GameManager::_Para, c.money);
            EXPECT_FALSE(GameManager::isAlindimi);
            continue;
        }
        DesignGame("Tiny Farm", 0, 0, 0, 0);
        ASSERT_EQ(wizard->page(), 4);
        EXPECT_TRUE(CanTap("setfinalize"));
        Tap("setfinalize");
        Frames(1);
        EXPECT_EQ(engine->sceneName(), "Sahne");
        // The whole cost is taken at once: 5,000 - 5,000 leaves exactly 0, so an equal amount has
        // to be accepted.
        EXPECT_EQ(GameManager::_Para, 0.0);
        EXPECT_EQ(EPP::GetInt("SonOyunMaliyeti"), cost);
        EXPECT_TRUE(GameManager::isAlindimi);
        EXPECT_TRUE(GameManager::OyunYapiliyor);
        // The running game is kept in the store as well as in the statics; a restart resets the
        // statics and has only the stored values to resume from.
        EXPECT_EQ(EPP::GetInt("OyunYapiliyor"), 1);
        EXPECT_EQ(EPP::GetString("SonBaslik"), "Tiny Farm");
        EXPECT_EQ(EPP::GetString("SonOyunicon"), "App/icons/1");
        EXPECT_EQ(GameManager::appplatform, studio::Content().platforms[0].name);
    }
}

TEST_F(Studio, TheSummaryShowsTwiceTheCostWhileTheBarNeeds1Point2Times) {
    GameManager::_Para = 8000;
    DesignGame("Tiny Farm", 0, 0, 0, 0);
    const int cost = CheapestCost();
    // The literal figures below rest on this sum, so a change to the shipped prices stops the test
    // here first.
    ASSERT_EQ(cost, 5000) << "the shipped cheapest game";
    EXPECT_EQ(LabelText("AppName"), "Tiny Farm");
    EXPECT_EQ(LabelText("Cost"), "Cost : 5000");
    // 2 x 5,000. This is the figure shown to the player, not the length of the progress bar.
    EXPECT_EQ(LabelText("Units"), "10000 Click Unit");
    EXPECT_EQ(LabelText("AppKind"), "Phone/Puzzle");
    EXPECT_EQ(engine->FindPath("IconTile/Icon")->As<ie::Image>()->sprite, studio::Content().icons.front());
    Tap("setfinalize");
    Frames(2);
    ASSERT_EQ(engine->sceneName(), "Sahne");
    // The bar's length is read after work has been done on the game, hence one tap first.
    Tap("WorkArea");
    // 1.2 x 5,000 = 6,000, against the 10,000 units on the summary.
    EXPECT_FLOAT_EQ(GameManager::current->isilerleme->maxValue, 6000.0f);
}

TEST_F(Studio, ARestartInTheMiddleOfDevelopmentResumesTheSameGame) {
    // Four different positions, so a mix-up between the options would show after the restart. Icon
    // position 3 is the node Icon4 and the path App/icons/4.
    DesignGame("Moon Rush", 1, 2, 3, 1);
    Tap("setfinalize");
    Frames(2);
    for (int i = 0; i < 30; ++i) Tap("WorkArea");
    // Copied as a number, because the restart destroys the engine and the bar with it.
    const float progress = GameManager::current->isilerleme->value();
    ASSERT_GT(progress, 0.0f);
    Commit();

    // Resets every static and makes a new engine on the same store, so what is found after the
    // boot can come only from what was saved.
    NewRun();
    Boot();
    Frames(30);
    EXPECT_TRUE(GameManager::OyunYapiliyor);
    EXPECT_EQ(GameManager::appname, "Moon Rush");
    EXPECT_EQ(GameManager::appicon, "App/icons/4");
    EXPECT_EQ(GameManager::appplatform, studio::Content().platforms[1].name);
    // The half second of frames after the boot must not move the bar.
    EXPECT_FLOAT_EQ(GameManager::current->isilerleme->value(), progress);
    EXPECT_EQ(engine->FindPath("KindIcon")->As<ie::Image>()->sprite, studio::Content().icons[3])
        << "the task bar keeps the game's own icon";
    TapUntilReleased();
    EXPECT_EQ(EPP::GetString("ApplicationName0"), "Moon Rush");
    EXPECT_EQ(EPP::GetString("Applicationicon0"), "App/icons/4");
    // The cost of the released game is stored as text and has to survive the restart too, as the
    // sum of the chosen platform and category.
    EXPECT_EQ(EPP::GetString("GiderlerApp0"), std::to_string(studio::Content().platforms[1].price +
                                                              studio::Content().categories[2].price));
}

TEST_F(Studio, TheTaskBarShowsTheChosenIconOfEachGameInDevelopment) {
    GameManager::_Para = 1000000;
    // The positions neither rise steadily nor match the order of the games, so an icon left over
    // from the game before, or picked by game number, would be caught.
    for (int icon : {3, 0, 7}) {
        DesignGame("Game " + std::to_string(icon), 0, 0, icon, 0);
        Tap("setfinalize");
        Frames(2);
        ASSERT_EQ(engine->sceneName(), "Sahne");
        Tap("WorkArea");
        Frames(1);
        EXPECT_EQ(engine->FindPath("KindIcon")->As<ie::Image>()->sprite, studio::Content().icons[static_cast<size_t>(icon)])
            << "icon " << icon + 1;
        TapUntilReleased();
        // The tapping helper gives up quietly after its limit, so the release is confirmed before
        // the next game is designed.
        ASSERT_FALSE(GameManager::OyunYapiliyor);
    }
}

TEST_F(Studio, AReleaseDuringTheVisitCelebratesAndCountsOnTheButton) {
    GameManager::_Para = 8000;
    DesignGame("Tiny Farm", 0, 0, 0, 0);
    Tap("setfinalize");
    Frames(2);
    // The count is read before and after the release within one visit, so the button has to update
    // without the scene being loaded again.
    EXPECT_EQ(LabelText("GameDeviconsSub/GameCount/Count"), "0");
    TapUntilReleased();
    // The first game takes slot 0, which leaves 1 as the next free number.
    EXPECT_EQ(EPP::GetInt("SonAppid"), 1);
    ASSERT_TRUE(Shown("Launch")) << "the launch card";
    EXPECT_EQ(LabelText("Launch/Card/Name"), "Tiny Farm");
    EXPECT_EQ(LabelText("GameDeviconsSub/GameCount/Count"), "1");
    // This is the engine's time, passed in frames; the fake wall clock does not move.
    Wait(4);
    EXPECT_FALSE(Shown("Launch")) << "the card goes by itself";
}

TEST(StudioContent, ABadFileNamesTheFieldAndTheShippedOneLoads) {
    std::string error;
    EXPECT_TRUE(studio::LoadContent(&error)) << error;
    // The smallest content that loads: one entry in each list, four texts per entry, and no price
    // on a focus. Each case below breaks one thing in it.
    const std::string good = R"({"platforms":[{"name":"A","icon":"x","price":5,"texts":["a","b","c","d"]}],
        "categories":[{"name":"B","icon":"y","price":7,"texts":["a","b","c","d"]}],
        "focuses":[{"name":"C","icon":"z","texts":["a","b","c","d"]}], "icons":["q"]})";
    ASSERT_TRUE(studio::LoadContentText(good, "studio.json", &error)) << error;
    // The text to find, what replaces it, and the field the message must name. All entries share
    // the same four texts, so the focus case includes the start of the icons list to hit the last
    // of them.
    struct Case {
        std::string from, to, field;
    } cases[] = {
        {R"("price":5)", R"("price":0)", "platforms[0].price"},
        {R"("price":7)", R"("price":"7")", "categories[0].price"},
        {R"(["a","b","c","d"]}], "icons")", R"(["a","b"]}], "icons")", "focuses[0]"},
        {R"("icons":["q"])", R"("icons":[])", "icons"},
        {R"("name":"B")", R"("name":"")", "categories[0].name"},
    };
    for (const Case& c : cases) {
        // A new copy each time, so that a case carries its own fault only.
        std::string bad = good;
        // A pattern that no longer occurs would make the replace below throw; this stops with the
        // pattern's name instead.
        ASSERT_NE(bad.find(c.from), std::string::npos) << c.from;
        bad.replace(bad.find(c.from), c.from.size(), c.to);
        // Emptied so that a message left by the previous case cannot satisfy the checks.
        error.clear();
        EXPECT_FALSE(studio::LoadContentText(bad, "studio.json", &error)) << c.to;
        EXPECT_NE(error.find("studio.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
    ASSERT_TRUE(studio::LoadContent(&error)) << error; // the shipped options back for the other tests
}

} // namespace
} // namespace studio_test

namespace studio_test {
namespace {

// The headers' titles, as drawn in each language, stop short of the header's button: on
// every page of the wizard, and on the games list open and locked.
TEST_F(Studio, TheHeaderTitlesStopShortOfTheirButtonsInEveryLanguage) {
    constexpr int kMinGap = 16; // a big title wants more room than a card's line
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    auto rightOf = [&](const ie::Label& l) {
        const float right = layout.DrawnRight(l);
        // Text that is not drawn gives -1, which would pass any check for ending early enough, so
        // it has to fail here.
        EXPECT_GT(right, 0) << l.text;
        return right;
    };
    layout.InEveryLanguage([&](int language) {
        // The language has just been written to the store; opening the wizard commits it and
        // builds the scene anew, so the labels are made in that language.
        OpenWizard();
        const char* next[] = {"setPlatform", "setCategory", "setType_name", "setDikkat"};
        for (int page = 0; page < 4; ++page) {
            Frames(1);
            ie::Node* header = engine->FindPath("Header");
            // The cross and both labels are children of the header, so their positions can be
            // compared directly. A cross at 600 would want the text to end by 584.
            const float cross = header->FindChild("BackButton")->pos.x;
            for (const char* part : {"Title", "Line"}) {
                const ie::Label* l = header->FindChild(part)->As<ie::Label>();
                EXPECT_LE(rightOf(*l), cross - kMinGap) << language << " page " << page << ": " << l->text;
            }
            if (page == 0) Tap("Platform0");
            if (page == 1) Tap("Category0");
            if (page == 2) {
                engine->FindPath("NameField")->As<ie::InputField>()->SetText("Moon Rush");
                Tap("Icon1");
            }
            if (page == 3) Tap("Focus0");
            Frames(1);
            Tap(next[page]);
        }
        // Level 30 opens the games list and level 1 shows it locked, two states with texts of
        // their own.
        for (int level : {30, 1}) {
            GameManager::_Level = level;
            Commit();
            LoadScene("Games", 2);
            ie::Node* header = engine->FindPath("Header");
            ie::Node* button = header->FindChild("NewGameButton");
            const ie::Label* title = header->FindChild("Title")->As<ie::Label>();
            EXPECT_LE(rightOf(*title), button->pos.x - kMinGap) << language << " level " << level << ": " << title->text;
            const ie::Label* caption = button->FindChild("Text")->As<ie::Label>();
            // The caption is a child of the button, so its end is measured from the button's left
            // edge and must stay 8 short of the button's width.
            EXPECT_LE(rightOf(*caption), button->size.x - 8) << language << " level " << level << ": " << caption->text;
        }
        // The statics last from one language to the next within this test, so the level goes back
        // up before the wizard opens again.
        GameManager::_Level = 30;
    });
}

} // namespace
} // namespace studio_test
