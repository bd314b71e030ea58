#include "scenes/scenes.h"

#include "core/clock_view.h"
#include "platform/engine.h"
#include "scenes/loading_scene.h"
#include "scenes/sahne_scene.h"

void RegisterGameScenes(ie::Engine& engine) {
    RegisterClockParts(engine); // the clock content and the toast prefab
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("Sahne", BuildSahneScene);
}
