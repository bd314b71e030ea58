// The portfolio list "CreatedApp" of the scene "Games": one entry per released game, in
// release order, 170 design pixels each.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class AppOptimizationChoose : public ie::Behaviour {
public:
    static constexpr const char* kPrefab = "App/Created/App1";
    static constexpr float kEntryHeight = 170;
    static constexpr float kEntryGap = 10; ///< between two cards

    ie::ScrollList* list = nullptr;
    ie::Label* title = nullptr;
    ie::Node* empty = nullptr; ///< shown while no game is out

    void Start() override;
    static void RegisterPrefab(ie::Engine& engine);
};

// A label that shows the number of games released each time it is shown.
class appcounter : public ie::Behaviour {
public:
    void OnEnable() override;
};
