/*
 * Registers the jail's prefabs and then its scene, whose building is left entirely to BuildJail.
 */
#include "scenes/jail_scene.h"

#include "platform/engine.h"
#include "underworld/jail_view.h"

void BuildHapishaneScene(ie::Node& root) { BuildJail(root); }

void RegisterJailScene(ie::Engine& engine) {
    RegisterJailPrefabs(engine);
    engine.RegisterScene("Hapishane", BuildHapishaneScene);
}
