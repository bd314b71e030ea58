// The small components: the task bar, the background particles and country, and the field
// that empties when hidden.
#include <gtest/gtest.h>

#include "hud/hud_fixture.h"
#include "kit/BackgroundAktif.h"
#include "kit/ui_kit.h"
#include "ui/ArkaplanAyarla.h"
#include "ui/ParticleBackground.h"
#include "ui/TopAreaText.h"
#include "ui/backgrounds.h"
#include "ui/inputfalse.h"

namespace hud_test {
namespace {

// The components are tried either alone, in a scene "Parts" that the test builds through Scene, or
// in the real office. A test changes a static that the component watches, such as
// GameManager::isAlindimi or BackgroundAktif::Aktif, runs a frame and reads the nodes. The
// Countries test needs neither, as it only reads the country tables.
class Components : public HudTest {
protected:
    // Builds a scene "Parts" with whatever the test puts in it.
    void Scene(std::function<void(ie::Node&)> build) {
        engine->RegisterScene("Parts", std::move(build));
        // The builder has run by the time Scene returns, so pointers that a test's lambda fills in
        // by reference can be used right after the call.
        engine->LoadSceneNow("Parts");
        Frames(1);
    }
};

TEST_F(Components, TopAreaShowsItsFirstChildOnlyWhileAnActivityRuns) {
    ie::Node* bar = nullptr;
    Scene([&](ie::Node& root) {
        ie::Node* top = ui::Group(root, "TopArea", 0, 180, 720, 120);
        bar = ui::Group(*top, "TaskBar", 0, 0, 720, 120);
        // TopAreaText works on the first child, so TaskBar has to be added before this one.
        ui::Group(*top, "Other", 0, 0, 10, 10);
        top->AddBehaviour<TopAreaText>();
    });
    EXPECT_FALSE(bar->activeSelf());
    GameManager::isAlindimi = true;
    Frames(1);
    EXPECT_TRUE(bar->activeSelf());
    TopAreaText::falseothers = true; // switched off: the bar is left as it is
    GameManager::isAlindimi = false;
    Frames(1);
    EXPECT_TRUE(bar->activeSelf());
    // Switched on again, the controller needs one frame to catch up with the activity that ended
    // meanwhile.
    TopAreaText::falseothers = false;
    Frames(1);
    EXPECT_FALSE(bar->activeSelf());
}

TEST_F(Components, OfficeTaskBarGetsItsController) {
    OpenOffice();
    ie::Node* top = Node("TopArea");
    ASSERT_NE(top, nullptr) << "the office has a task bar";
    EXPECT_NE(top->GetBehaviour<TopAreaText>(), nullptr);
    GameManager::isAlindimi = false;
    Frames(1);
    EXPECT_FALSE(top->child(0)->activeSelf());
}

TEST_F(Components, BackgroundParticlesRestWhileDimmed) {
    OpenOffice();
    ie::Node* p = Node("ParticleBackground");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->particles(), nullptr);
    EXPECT_TRUE(p->particles()->playing);
    BackgroundAktif::Aktif = true;
    Frames(1);
    EXPECT_FALSE(p->particles()->playing);
    // The same particles start again by themselves once the flag falls; the office is not
    // reloaded.
    BackgroundAktif::Aktif = false;
    Frames(1);
    EXPECT_TRUE(p->particles()->playing);
}

TEST_F(Components, OfficeShowsTheBackdropOfTheCurrentCountry) {
    // 0 and 9 are the ends of the range and 4 lies between. -1 and 12 lie outside it and are
    // clamped to 0 and 9.
    for (int place : {0, 4, 9, -1, 12}) {
        GameManager::_MapPlace = place;
        OpenOffice();
        ie::Node* back = Node("Background");
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->childCount(), static_cast<size_t>(ui::kCountryCount));
        int shown = -1, count = 0;
        for (size_t i = 0; i < back->childCount(); ++i)
            if (back->child(i)->activeSelf()) {
                shown = static_cast<int>(i);
                ++count;
            }
        // The count catches two backdrops shown at once, which the index alone would miss, as it
        // keeps only the last one found.
        EXPECT_EQ(count, 1) << "place " << place;
        EXPECT_EQ(shown, ArkaplanAyarla::ShownChild(place)) << "place " << place;
    }
    EXPECT_EQ(ArkaplanAyarla::ShownChild(-1), 0);
    EXPECT_EQ(ArkaplanAyarla::ShownChild(12), 9);
}

TEST(Countries, TenDistinctCountriesNamedInEachLanguage) {
    for (int p = 0; p < ui::kCountryCount; ++p) {
        for (int lang = 1; lang <= 4; ++lang) EXPECT_FALSE(ui::CountryName(p, lang).empty()) << p << " " << lang;
        // Starting at p + 1 compares each pair once and no country with itself.
        for (int q = p + 1; q < ui::kCountryCount; ++q) {
            EXPECT_NE(ui::CountryName(p, 1), ui::CountryName(q, 1));
            // Landmarks are C strings, so the text has to be compared; EXPECT_NE would compare
            // only the pointers.
            EXPECT_STRNE(ui::Country(p).landmark, ui::Country(q).landmark);
        }
    }
    EXPECT_EQ(ui::CountryName(1, 2), "Греция");
    EXPECT_EQ(ui::CountryName(4, 3), "Mısır");
    EXPECT_EQ(ui::CountryName(99, 9), ui::CountryName(9, 1)); // clamped, English
}

TEST_F(Components, AHiddenFieldStartsEmptyWhenShownAgain) {
    ie::InputField* field = nullptr;
    ie::Node* panel = nullptr;
    Scene([&](ie::Node& root) {
        panel = ui::Group(root, "Panel", 0, 0, 720, 1280);
        ie::Node* f = ui::Group(*panel, "Field", 0, 100, 400, 60);
        field = f->SetWidget<ie::InputField>();
        f->AddBehaviour<inputfalse>();
    });
    field->SetText("half a name");
    // Hiding the parent is enough: the field empties at once, without a frame and before it is
    // shown again.
    panel->SetActive(false);
    EXPECT_EQ(field->text, "");
}

} // namespace
} // namespace hud_test
