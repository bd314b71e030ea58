// The two map screens: the city map "Map" (the places of the city that lead to their
// screens) and the world map "MapBaloon" (the balloon route through the ten countries).
//
// Node names: the city's places "HomeButton", "ShopButton", "InvestButton", "ClubButton",
// "ValleyButton", "CouponsButton" (a place whose screen is not in the game is left out);
// the world map's pins "Pins/0".."Pins/9", each with its button "Pin", "Star", route "Route"
// and marker "Here".
#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/node.h"
#include "platform/widgets.h"

namespace ie {
class Engine;
}

// The city map's place names, in the player's language.
class MapUiLang : public ie::Behaviour {
public:
    ie::Label* _home = nullptr;
    ie::Label* _shop = nullptr;
    ie::Label* _invest = nullptr;
    ie::Label* _club = nullptr;
    ie::Label* _valley = nullptr;
    ie::Label* _coupons = nullptr;
    void Start() override;
};

// One pin of the world map; its position among its siblings is the place it stands for.
class PinsMap : public ie::Behaviour {
public:
    ie::Button* _btn = nullptr;
    ie::Node* star = nullptr;
    ie::Image* _rotasyon = nullptr; ///< the route on from here: yellow at the current place
    ie::Animator* _anim = nullptr;  ///< of the pin's first child: on for the next place
    ie::Node* here = nullptr;       ///< the balloon over the current place
    int acikpin = 0;                ///< the next place, the only one that can be chosen

    static constexpr ie::Color kRouteDone{255, 206, 40, 255};
    static constexpr ie::Color kRouteAhead{255, 255, 255, 150};

    void Start() override;
    void NewLocation(); ///< the enabled pin: off to the next country

    // The place after p on the route (0 after the last).
    static int NextPlace(int place);
};

namespace maps {
void RegisterMapScenes(ie::Engine& engine); ///< "Map" and "MapBaloon"
void BuildCityMap(ie::Node& root);
void BuildWorldMap(ie::Node& root);
} // namespace maps
