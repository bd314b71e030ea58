// The office robot: the clicker machine in use stands beside the desk and works while a
// task runs.
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Engine;
class Node;
}

// Puts the robot of the chosen machine in its area when the office starts.
class AutoClickersSahne : public ie::Behaviour {
public:
    void Start() override;
    ie::Node* _robotalani = nullptr; ///< the area that holds the robot
    ie::Node* _robot = nullptr;      ///< the robot made, if any
};

// On the robot: its "Working" flag follows the task in progress.
class RobotCalistir : public ie::Behaviour {
public:
    void Update(float dt) override;
    bool check = false; ///< the working state last applied
};

namespace freelancers {
constexpr int kRobotVariants = 7;
void RegisterRobotPrefabs(ie::Engine& engine); ///< "robot/Robot1" .. "robot/Robot7"
// The robot's area beside the desk of the office under sceneRoot, with its controller.
AutoClickersSahne* BuildOfficeRobot(ie::Node& sceneRoot);
} // namespace freelancers
