// The scene "Games", the portfolio, with its entry and release-panel prefabs.
#pragma once

namespace ie {
class Engine;
}

namespace studio {
void RegisterGamesScene(ie::Engine& engine);
}
