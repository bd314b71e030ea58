/*
 * Keeps a row of revenue simulators under a container in the persistent root, where a child's
 * position is the game's number. Update spawns children until their count reaches G::sonappid, and
 * AppSystem::Start takes its appid from that position, so children must not be removed or
 * reordered.
 */
#include "studio/AppSysteminsta.h"

#include "base/GameManagerState.h"
#include "base/stored_keys.h"
#include "platform/engine.h"
#include "studio/AppSystem.h"
#include "studio/launch_view.h"

using G = GameManagerState;

void AppSysteminsta::Update(float) {
    if (known_ < 0) known_ = G::sonappid;
    ie::Engine& engine = ie::Engine::Current();
    while (static_cast<int>(node()->childCount()) < G::sonappid) {
        const int n = static_cast<int>(node()->childCount());
        // Only games whose release is stored (the field's start value is not a game).
        if (keys::SonAppid.Get() <= n || !engine.Spawn(kPrefab, node())) break;
        // If three games were out at the first Update, children 0 to 2 appear silently, while
        // child 3 is celebrated and raises known_ to 4.
        if (n >= known_) {
            known_ = n + 1;
            studio::CelebrateLaunch(n);
        }
    }
}

ie::Node* AppSysteminsta::Keep() {
    ie::Engine& engine = ie::Engine::Current();
    if (ie::Node* kept = engine.persistentRoot().FindChild(kNodeName)) return kept;
    ie::Node* box = engine.persistentRoot().CreateChild(kNodeName);
    box->AddBehaviour<AppSysteminsta>();
    return box;
}

AppSystem* AppSysteminsta::Simulator(int n) {
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    ie::Node* box = engine ? engine->persistentRoot().FindChild(kNodeName) : nullptr;
    // n is tested before the cast, since -1 would turn into a huge index.
    ie::Node* sim = box && n >= 0 ? box->child(static_cast<size_t>(n)) : nullptr;
    return sim ? sim->GetBehaviour<AppSystem>() : nullptr;
}

void AppSysteminsta::RegisterPrefab(ie::Engine& engine) {
    engine.RegisterPrefab(kPrefab, [](ie::Node& n) { n.AddBehaviour<AppSystem>(); });
}
