#include "core/DestroyAfter.h"

#include "platform/engine.h"

void DestroyAfter::Awake() {
    // Game time: a paused or slowed game keeps its effects for as long as it shows them.
    if (ie::Engine* e = ie::Engine::CurrentOrNull()) e->Destroy(node(), seconds);
}
