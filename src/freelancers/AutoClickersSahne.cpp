/*
 * Puts a robot for the machine in use beside the office desk and animates it with the task state.
 * RegisterRobotPrefabs must run before the office starts, because AutoClickersSahne::Start spawns
 * by the names registered there. Each spawned robot carries its own RobotCalistir, which polls
 * GameManager::isAlindimi every frame, so the spawner has nothing more to do after Start.
 */
#include "freelancers/AutoClickersSahne.h"

#include <string>

#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"

void AutoClickersSahne::Start() {
    const int machine = itemSahneAyarlamasi::Machines;
    // A variant the game does not know (a damaged save) shows no robot rather than a wrong one.
    if (machine <= 0 || machine > freelancers::kRobotVariants || !_robotalani) return;
    _robot = ie::Engine::Current().Spawn("robot/Robot" + std::to_string(machine), _robotalani);
    if (!_robot) return;
    _robot->pos = {0, 0};
    _robot->scale = 1;
}

// Acts only when isAlindimi and check differ, so the clip is set once per change and not every
// frame.
void RobotCalistir::Update(float) {
    ie::Animator* a = node()->animator();
    if (!a) return;
    if (GameManager::isAlindimi && !check) {
        a->SetBool("Working", true);
        a->state = "work";
        check = true;
    } else if (!GameManager::isAlindimi && check) {
        a->SetBool("Working", false);
        a->state = "idle";
        check = false;
    }
}

namespace freelancers {

namespace {

// Each machine its own colour and badge.
struct Look {
    ie::Color plate;
    const char* badge;
};
constexpr Look kLooks[kRobotVariants] = {
    {{120, 180, 240, 255}, "gear"},          {{250, 196, 40, 255}, "high-voltage"},
    {{120, 210, 150, 255}, "hammer-and-wrench"}, {{240, 120, 120, 255}, "rocket"},
    {{170, 130, 240, 255}, "gem-stone"},     {{250, 160, 60, 255}, "crown"},
    {{60, 60, 80, 255}, "fire"},
};

constexpr float kW = 130, kH = 160;

void BuildRobot(ie::Node& root, int variant) {
    // Variants count from 1 and the table from 0: variant 3 takes kLooks[2], the green plate with
    // the hammer-and-wrench badge.
    const Look& look = kLooks[variant - 1];
    root.SetRect(0, 0, kW, kH);
    ui::Group(root, "Shadow", 15, kH - 22, kW - 30, 18)->SetWidget<ie::Image>(ie::Color{0, 0, 0, 60}, 9);
    ui::Group(root, "Plate", 20, kH - 40, kW - 40, 22)->SetWidget<ie::Image>(look.plate, 11);
    ui::Icon(root, "Body", "robot", 5, 10, kW - 10, kW - 10);
    ui::Icon(root, "Badge", look.badge, kW - 48, 0, 44, 44);
    root.AddAnimator()->state = "idle";
    root.AddBehaviour<RobotCalistir>();
}

} // namespace

void RegisterRobotPrefabs(ie::Engine& engine) {
    for (int v = 1; v <= kRobotVariants; ++v)
        engine.RegisterPrefab("robot/Robot" + std::to_string(v), [v](ie::Node& n) { BuildRobot(n, v); });
}

AutoClickersSahne* BuildOfficeRobot(ie::Node& sceneRoot) {
    ie::Node* office = sceneRoot.FindDescendant("Office");
    // Without an Office node the area hangs on the scene root.
    ie::Node& parent = office ? *office : sceneRoot;
    ie::Node* area = ui::Group(parent, "RobotArea", 4, 600, kW, kH); // beside the desk, on the floor
    auto* clickers = area->AddBehaviour<AutoClickersSahne>();
    // Start leaves without a robot when this is null, so it is set before Start runs.
    clickers->_robotalani = area;
    return clickers;
}

} // namespace freelancers
