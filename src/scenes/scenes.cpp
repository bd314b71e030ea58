#include "scenes/scenes.h"

#include "platform/engine.h"
#include "scenes/loading_scene.h"
#include "scenes/sahne_scene.h"

void RegisterGameScenes(ie::Engine& engine) {
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("Sahne", BuildSahneScene);
}
