// The game-over scene "GameOver" (DeadManager): the days survived, pay 500 BTC to go on, or
// start over from nothing. Reached from the jail's give-up button.
#pragma once

namespace ie {
class Engine;
class Node;
}
class DeadManager;

DeadManager* BuildGameOverScene(ie::Node& root);

void RegisterGameOverScene(ie::Engine& engine);
