// The scene "CreateGames", the game wizard.
#pragma once

namespace ie {
class Engine;
}

namespace studio {
void RegisterWizardScene(ie::Engine& engine);
}
