/*
 * Clears the running game's kept objects and its saved state ahead of a new start.
 */
#include "base/save_wipe.h"

#include <vector>

#include "base/game_reset.h"
#include "platform/engine.h"
#include "platform/services.h"

namespace save_wipe {

void RemoveKeptObjects() {
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    if (!engine) return;
    std::vector<ie::Node*> kept;
    // Pointers are gathered first so that destroying does not disturb the list being walked.
    for (auto& c : engine->persistentRoot().children()) kept.push_back(c.get());
    for (ie::Node* n : kept) engine->Destroy(n);
}

void WipeAndWriteBack(const std::function<void()>& writeBack) {
    // writeBack follows both resets, or they would erase it.
    if (ie::IPrefsStore* prefs = ie::services().prefs) prefs->DeleteAll();
    ResetAllGameState();
    if (writeBack) writeBack();
}

} // namespace save_wipe
