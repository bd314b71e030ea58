// The game's scenes by name. The frontend registers them once per engine and starts in
// kFirstScene.
//
// Built here: "Loading" (the boot) and "Sahne" (the office); the subsystems register their own
// ("Hapishane", "Freelancers", "invest", "Mining", "eShop", "Coupons", "CreateGames",
// "BlackMarket", "Games"). Still placeholders (placeholder_scenes.cpp): "Map", "MapBaloon",
// "BaloonReset", "StartOver"; the disco's scene is still to come.
#pragma once

namespace ie {
class Engine;
}

constexpr const char* kFirstScene = "Loading";

void RegisterGameScenes(ie::Engine& engine);
