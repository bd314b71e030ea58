// Characters and themes on the real office: the theme panel's three choices, the decorations
// and music each brings, the Halloween broom's cycle and the chosen character.
#include <string>

#include "base/itemSahneAyarlamasi.h"
#include "base/stored_keys.h"
#include "platform/asset_names.h"
#include "support/game_test.h"
#include "ui/CharacterChooser.h"
#include "ui/themes.h"

namespace {

// Drives the office through its themes and checks what each leaves on screen, in the music
// channel, in the statics and in the store. The panel tests go through the menu and wait for the
// office to reopen, because the new theme is judged after that reload. The broom and cauldron
// tests store the Halloween theme directly before opening the office. The last test needs no
// office: it puts the character chooser on bare nodes.
class Themes : public game_test::GameFixture {
protected:
    void BeforeEngine() override { SeedReturningPlayer(); }

    void OpenOffice() {
        // Themes and items that a test has just written are committed here, before the office is
        // built from them.
        Commit();
        LoadScene("Sahne", 3);
    }

    // Through the menu's button, then the office opens again a second later.
    void Choose(const char* button) {
        ASSERT_TRUE(Tap("MenuGear"));
        ASSERT_TRUE(Tap("Menu/Card/ThemesButton"));
        ASSERT_TRUE(Shown("ThemePanel"));
        ASSERT_TRUE(Tap(Node(button)));
        // The office reopens about a second after the choice; the extra 0.2 s gets past that, and
        // the frames after it let the new scene settle.
        Wait(1.2);
        Frames(3);
    }

    std::string Music() const { return audio.CurrentPath(ie::AudioChannel::Music); }
};

TEST_F(Themes, EachChoiceStoresItsCharacterAndShowsItsDecorationsAndMusicAfterTheReload) {
    struct Case {
        const char* button;
        int theme, character;
        const char* shownSet;
        std::string_view music;
    } cases[] = {
        {"HalloweenButton", 1, 3, "HallowenTheme", ie::assets::kHalloweenMusic},
        {"ChristmasButton", 2, 4, "ChristmasTheme", ie::assets::kChristmasMusic},
        {"BasicButton", 0, 0, "BasicTheme", ie::assets::kSahneMusic},
    };
    OpenOffice();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The same office runs through all cases, so each choice also has to clear away the set
        // and music of the one before.
        Choose(c.button);
        EXPECT_EQ(engine->sceneName(), "Sahne");
        EXPECT_FALSE(Shown("ThemePanel")) << "the office was opened again";
        EXPECT_EQ(keys::GameTheme.Get(), c.theme);
        EXPECT_EQ(keys::AktifChar.Get(), c.character);
        EXPECT_EQ(CharacterChooser::choosen, c.character);
        EXPECT_TRUE(Shown("MainKarakter" + std::to_string(c.character)));
        // Goes over all three sets, so exactly one of them may be visible.
        for (const char* set : {"BasicTheme", "HallowenTheme", "ChristmasTheme"})
            EXPECT_EQ(Shown(set), std::string(set) == c.shownSet) << set;
        EXPECT_EQ(Music(), std::string(c.music));
        EXPECT_EQ(Shown("MuzikKutusu"), c.theme == 0) << "the music box belongs to the basic office";
    }
}

TEST_F(Themes, ChoosingBasicAgainRemovesTheSpaceDecorationToo) {
    // The decoration is held twice, in a static and under a stored key. Both are set before the
    // office opens, and both have to be back at 0 at the end.
    itemSahneAyarlamasi::uzaytemasi = 1;
    keys::itemUzayTema.Set(1);
    OpenOffice();
    Choose("HalloweenButton");
    EXPECT_EQ(keys::itemUzayTema.Get(), 1) << "only the basic theme takes it away";
    Choose("BasicButton");
    EXPECT_EQ(itemSahneAyarlamasi::uzaytemasi, 0);
    EXPECT_EQ(keys::itemUzayTema.Get(), 0);
}

TEST_F(Themes, TheBroomFliesFromFortyToFiftyTwoAndAHalfSecondsOfEachCycle) {
    keys::GameTheme.Set(1);
    OpenOffice();
    auto* controls = Node("HallowenTheme")->GetBehaviour<HalloweenControls>();
    ASSERT_NE(controls, nullptr);
    // Seconds since the office opened, twice round the cycle.
    struct Case {
        double at;
        bool flying;
    } cases[] = {{1, false}, {39.5, false}, {40.5, true}, {52, true}, {53, false}, {92, false}, {93.5, true}, {104.5, true}, {106, false}};
    // Opening the office has already run a few frames, so the start is worked back from the
    // behaviour's own timer.
    const double start = engine->timeExact() - controls->timer;
    for (const Case& c : cases) {
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        RunUntil(start + c.at);
        EXPECT_EQ(Shown("supurge"), c.flying);
    }
}

TEST_F(Themes, TheCauldronBubblesOnlyWhileATaskRuns) {
    keys::GameTheme.Set(1);
    OpenOffice();
    EXPECT_FALSE(Shown("kazan"));
    // The task flag is set directly, without starting a real task; the cauldron has to follow it
    // both ways while the office stays open.
    GameManager::isAlindimi = true;
    Frames(2);
    EXPECT_TRUE(Shown("kazan"));
    GameManager::isAlindimi = false;
    Frames(2);
    EXPECT_FALSE(Shown("kazan"));
}

TEST_F(Themes, TheChooserSpawnsTheStoredCharacterUnderItsName) {
    for (int character : {0, 3, 4}) {
        SCOPED_TRACE(character);
        // Stored before the chooser is added, since the chooser takes its character from this key.
        keys::AktifChar.Set(character);
        // Holders of earlier rounds stay in the scene, so each gets its own name and the spawned
        // character is looked for under its own holder.
        ie::Node* holder = engine->sceneRoot().CreateChild("Holder" + std::to_string(character));
        holder->AddBehaviour<CharacterChooser>();
        Frames(1);
        EXPECT_EQ(CharacterChooser::choosen, character);
        ie::Node* spawned = holder->FindChild("MainKarakter" + std::to_string(character));
        ASSERT_NE(spawned, nullptr);
        EXPECT_FLOAT_EQ(spawned->scaleXY.x, 1.27f);
    }
}

} // namespace
