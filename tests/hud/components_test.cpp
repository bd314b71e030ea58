// The small components: the task bar, the background particles and country, the controls
// that reset when hidden, the long-screen fit and the screen match.
#include <gtest/gtest.h>

#include "hud/hud_fixture.h"
#include "kit/BackgroundAktif.h"
#include "kit/ui_kit.h"
#include "ui/ArkaplanAyarla.h"
#include "ui/CameraControl.h"
#include "ui/EkranBoyutuAyarlayicisi.h"
#include "ui/ParticleBackground.h"
#include "ui/ToogleFalse.h"
#include "ui/TopAreaText.h"
#include "ui/backgrounds.h"
#include "ui/inputfalse.h"

namespace hud_test {
namespace {

class Components : public HudTest {
protected:
    // Builds a scene "Parts" with whatever the test puts in it.
    void Scene(std::function<void(ie::Node&)> build) {
        engine->RegisterScene("Parts", std::move(build));
        engine->LoadSceneNow("Parts");
        Frames(1);
    }
};

TEST_F(Components, TopAreaShowsItsFirstChildOnlyWhileAnActivityRuns) {
    ie::Node* bar = nullptr;
    Scene([&](ie::Node& root) {
        ie::Node* top = ui::Group(root, "TopArea", 0, 180, 720, 120);
        bar = ui::Group(*top, "TaskBar", 0, 0, 720, 120);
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
    BackgroundAktif::Aktif = false;
    Frames(1);
    EXPECT_TRUE(p->particles()->playing);
}

TEST_F(Components, OfficeShowsTheBackdropOfTheCurrentCountry) {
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
        EXPECT_EQ(count, 1) << "place " << place;
        EXPECT_EQ(shown, ArkaplanAyarla::ShownChild(place)) << "place " << place;
    }
    EXPECT_EQ(ArkaplanAyarla::ShownChild(-1), 0);
    EXPECT_EQ(ArkaplanAyarla::ShownChild(12), 9);
}

TEST(Countries, TenDistinctCountriesNamedInEachLanguage) {
    for (int p = 0; p < ui::kCountryCount; ++p) {
        for (int lang = 1; lang <= 4; ++lang) EXPECT_FALSE(ui::CountryName(p, lang).empty()) << p << " " << lang;
        for (int q = p + 1; q < ui::kCountryCount; ++q) {
            EXPECT_NE(ui::CountryName(p, 1), ui::CountryName(q, 1));
            EXPECT_STRNE(ui::Country(p).landmark, ui::Country(q).landmark);
        }
    }
    EXPECT_EQ(ui::CountryName(1, 2), "Греция");
    EXPECT_EQ(ui::CountryName(4, 3), "Mısır");
    EXPECT_EQ(ui::CountryName(99, 9), ui::CountryName(9, 1)); // clamped, English
}

TEST_F(Components, HiddenControlsStartFreshWhenShownAgain) {
    ie::Toggle* toggle = nullptr;
    ie::InputField* field = nullptr;
    ie::Node* panel = nullptr;
    Scene([&](ie::Node& root) {
        panel = ui::Group(root, "Panel", 0, 0, 720, 1280);
        ie::Node* t = ui::Group(*panel, "Toggle", 0, 0, 60, 60);
        toggle = t->SetWidget<ie::Toggle>();
        t->AddBehaviour<ToogleFalse>();
        ie::Node* f = ui::Group(*panel, "Field", 0, 100, 400, 60);
        field = f->SetWidget<ie::InputField>();
        f->AddBehaviour<inputfalse>();
    });
    toggle->SetIsOn(true);
    field->SetText("half a name");
    panel->SetActive(false);
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(field->text, "");
}

TEST(ScreenShape, VeryLongScreensEitherWayRound) {
    EXPECT_FALSE(EkranBoyutuAyarlayicisi::VeryLong(720.0f / 1280.0f)); // 16:9
    EXPECT_TRUE(EkranBoyutuAyarlayicisi::VeryLong(0.5f));              // 2:1 portrait
    EXPECT_TRUE(EkranBoyutuAyarlayicisi::VeryLong(9.0f / 19.5f));
    EXPECT_TRUE(EkranBoyutuAyarlayicisi::VeryLong(2.0f));
    EXPECT_FALSE(EkranBoyutuAyarlayicisi::VeryLong(1.9f));
    EXPECT_FALSE(EkranBoyutuAyarlayicisi::VeryLong(0.0f));
    EXPECT_FLOAT_EQ(CameraControl::MatchFor(0.5f), 0.6f);
    EXPECT_FLOAT_EQ(CameraControl::MatchFor(0.46f), 0.6f);
    EXPECT_FLOAT_EQ(CameraControl::MatchFor(0.5625f), 0.9f);
}

TEST_F(Components, LongScreenFitScalesTheNamedNodesAtStart) {
    ie::Node* rect = nullptr;
    ie::Node* worlds = nullptr;
    CameraControl* camera = nullptr;
    device.aspect = 9.0f / 20.0f;
    Scene([&](ie::Node& root) {
        rect = ui::Group(root, "Rect", 0, 0, 720, 1000);
        worlds = ui::Group(root, "Worlds", 0, 0, 500, 500);
        auto* fit = root.CreateChild("Fit")->AddBehaviour<EkranBoyutuAyarlayicisi>();
        fit->_rect = rect;
        fit->_dunyalar = worlds;
        camera = root.CreateChild("Camera")->AddBehaviour<CameraControl>();
    });
    EXPECT_FLOAT_EQ(rect->scale, 0.78f);
    EXPECT_FLOAT_EQ(worlds->scale, 1.29f);
    EXPECT_FLOAT_EQ(camera->match, 0.6f);

    device.aspect = 720.0f / 1280.0f;
    engine->LoadSceneNow("Parts");
    Frames(1);
    EXPECT_FLOAT_EQ(rect->scale, 1.0f);
    EXPECT_FLOAT_EQ(camera->match, 0.9f);
}

} // namespace
} // namespace hud_test
