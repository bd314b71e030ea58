/*
 * Spawns the stored character's worker under the node, at most once per number, because the name
 * given to the child is what the next call looks for.
 */
#include "ui/CharacterChooser.h"

#include <string>

#include "base/stored_keys.h"
#include "platform/engine.h"

IE_STATE_DEFINE(CharacterChooser, IE_CHARACTERCHOOSER_FIELDS);

void CharacterChooser::KarakterYarat() {
    const int n = keys::AktifChar.Get();
    const std::string name = "MainKarakter" + std::to_string(n);
    // Set before the early return, so it follows the store even when nothing is spawned.
    choosen = n;
    if (node()->FindChild(name)) return; // the office built its worker already
    if (ie::Node* c = ie::Engine::Current().Spawn("Karakter/MainKarakter" + std::to_string(n), node())) {
        c->setName(name);
        c->pos = {0, 30};
        c->scaleXY = {1.27f, 1.27f};
    }
}
