// The game's scenes by name. The frontend registers them once per engine and starts in
// kFirstScene.
//
// Built here: "Loading" (the boot) and "Sahne" (the office; a placeholder until the office
// screen replaces it). Still to come: "CreateGames", "Games", "Freelancers", "invest",
// "Mining", "eShop", "BlackMarket", "Map", "MapBaloon", "Hapishane", "BaloonReset",
// "StartOver" and the disco's scene.
#pragma once

namespace ie {
class Engine;
}

constexpr const char* kFirstScene = "Loading";

void RegisterGameScenes(ie::Engine& engine);
