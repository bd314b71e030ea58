// The two maps: the city's places lead to their screens (a place without a screen is left
// out), and the world map's pins follow the route: stars behind, the next place the only
// choice, the wrap after the last country.
#include <string>

#include "core/GameManager.h"
#include "invest/maps.h"
#include "support/game_test.h"

namespace {

class Maps : public game_test::GameFixture {
protected:
    void BeforeEngine() override { SeedReturningPlayer(); }
};

TEST_F(Maps, TheCityMapShowsExactlyThePlacesWhoseScreensExist) {
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {{"HomeButton", "Sahne"}, {"ShopButton", "eShop"}, {"InvestButton", "invest"},
                 {"ClubButton", "Disco"}, {"ValleyButton", "Valley"}, {"CouponsButton", "Coupons"}};
    LoadScene("Map", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Both sides are compared, so the test holds whichever of these scenes the fixture's
        // engine registers: a button for a scene it has, none for one it lacks.
        EXPECT_EQ(Node(c.button) != nullptr, engine->HasScene(c.scene));
    }
    EXPECT_EQ(LabelText("ShopButton/Text"), "Shop");
    EXPECT_EQ(LabelText("ClubButton/Text"), "Club");
    ASSERT_TRUE(Tap("InvestButton"));
    Frames(2);
    EXPECT_EQ(engine->sceneName(), "invest");
}

TEST_F(Maps, APlaceWithoutItsScreenIsLeftOutRatherThanLeadingNowhere) {
    // A second engine of the test's own that knows only the map and the home scene, so the other
    // five buttons have no screen to lead to.
    ie::Engine bare(MakeServices());
    bare.RegisterScene("Map", maps::BuildCityMap);
    // An empty builder is enough, since the map only has to find the scene registered.
    bare.RegisterScene("Sahne", [](ie::Node&) {});
    bare.LoadSceneNow("Map");
    bare.Frame(game_test::kFrame);
    EXPECT_NE(bare.FindAny("HomeButton"), nullptr);
    for (const char* gone : {"ShopButton", "InvestButton", "ClubButton", "ValleyButton", "CouponsButton"})
        EXPECT_EQ(bare.FindAny(gone), nullptr) << gone;
}

TEST_F(Maps, ThePinsFollowTheRouteFromEveryPlace) {
    for (int place = 0; place < 10; ++place) {
        SCOPED_TRACE("at place " + std::to_string(place));
        GameManager::_MapPlace = place;
        LoadScene("MapBaloon", 2);
        // From place 4 the next pin is 5 and pins 0 to 4 carry stars. From the last place, 9, it
        // is 0, and since no p is below 0 the stars are gone: the route begins afresh.
        const int next = place == 9 ? 0 : place + 1;
        for (int p = 0; p < 10; ++p) {
            SCOPED_TRACE("pin " + std::to_string(p));
            const std::string pin = "Pins/" + std::to_string(p);
            EXPECT_EQ(CanTap(pin + "/Pin"), p == next);
            ie::Node* star = engine->FindPath(pin + "/Star");
            ASSERT_NE(star, nullptr);
            EXPECT_EQ(star->activeInHierarchy(), p < next);
            EXPECT_EQ(engine->FindPath(pin + "/Here")->activeInHierarchy(), p == place);
        }
    }
}

TEST_F(Maps, ThePlaceReachedAndItsRouteTurnYellow) {
    GameManager::_MapPlace = 0;
    LoadScene("MapBaloon", 2);
    auto* here = engine->FindPath("Pins/0")->GetBehaviour<PinsMap>();
    auto* ahead = engine->FindPath("Pins/1")->GetBehaviour<PinsMap>();
    ASSERT_NE(here->_rotasyon, nullptr);
    // Takes the first dot of the pin's route as the sample of its colour.
    auto dot = [](PinsMap* pin) { return pin->_rotasyon->node->child(0)->As<ie::Image>()->color; };
    // The channels are compared exactly, as the colour is expected to be the constant itself and
    // not a blend.
    EXPECT_EQ(dot(here).g, PinsMap::kRouteDone.g);
    EXPECT_EQ(dot(here).b, PinsMap::kRouteDone.b);
    EXPECT_EQ(dot(ahead).b, PinsMap::kRouteAhead.b);
    EXPECT_EQ(dot(ahead).a, PinsMap::kRouteAhead.a);
    EXPECT_EQ(ahead->acikpin, 1);
}

TEST_F(Maps, TheNextPinStartsTheTripAndAfterTheLastPlaceTheRouteStartsAgain) {
    struct Case {
        // The place kept on leaving is one before the pin tapped: 0 for pin 1, 4 for pin 5, and so
        // -1 for pin 0 after the last place.
        int place, pin, placeOnLeaving;
    } cases[] = {{0, 1, 0}, {4, 5, 4}, {9, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("at place " + std::to_string(c.place));
        GameManager::_MapPlace = c.place;
        LoadScene("MapBaloon", 2);
        // The trip's scene itself is not under test here.
        engine->RegisterScene("BaloonReset", [](ie::Node&) {});
        ASSERT_TRUE(Tap("Pins/" + std::to_string(c.pin) + "/Pin"));
        Frames(2);
        EXPECT_EQ(engine->sceneName(), "BaloonReset");
        EXPECT_EQ(GameManager::_MapPlace, c.placeOnLeaving);
        NewRun();
    }
}

} // namespace
