#include "scenes/scenes.h"

#include "platform/engine.h"
#include "scenes/gameover_scene.h"
#include "scenes/jail_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/sahne_scene.h"
#include "scenes/subsystems.h"

void RegisterGameScenes(ie::Engine& engine) {
    RegisterSubsystemParts(engine); // each subsystem's prefabs and scenes (scenes/subsystems.cpp)
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("Sahne", BuildSahneScene);
    RegisterJailScene(engine); // "Hapishane" and its tap effect
    RegisterGameOverScene(engine); // "GameOver", reached from the jail's give-up button
}
