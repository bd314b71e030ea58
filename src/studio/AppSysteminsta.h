// The kept container "AppSystems": one revenue simulator per released game, in release
// order, so simulator k stands at position k and runs every game day in every scene. A
// game released while the program runs gets its simulator in the next frame and a launch
// celebration.
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Engine;
class Node;
}

class AppSystem;

class AppSysteminsta : public ie::Behaviour {
public:
    static constexpr const char* kNodeName = "AppSystems";
    static constexpr const char* kPrefab = "App/Created/AppSystem";

    void Update(float dt) override;

    static ie::Node* Keep();          ///< the kept container, made on first use
    static AppSystem* Simulator(int n); ///< game n's simulator, or null
    static void RegisterPrefab(ie::Engine& engine);

private:
    int known_ = -1; ///< games already out when the container started
};
