// Behaviour: routines and the enabled flag go through the engine that holds the node.
#include "platform/behaviour.h"

#include "platform/engine.h"

namespace ie {

void Behaviour::SetEnabled(bool on) {
    if (enabled == on) return;
    enabled = on;
    if (node_ && node_->engine()) node_->engine()->SyncEnabled(this);
}

void Behaviour::StartRoutine(Routine r) {
    Engine* e = node_ ? node_->engine() : nullptr;
    if (!e) return; // not in a live tree: nothing would ever resume it
    e->AddRoutine(this, std::move(r));
}

void Behaviour::StopAllRoutines() {
    if (Engine* e = node_ ? node_->engine() : nullptr) e->StopRoutines(this);
}

int Behaviour::RunningRoutines() const {
    Engine* e = node_ ? node_->engine() : nullptr;
    return e ? e->CountRoutines(this) : 0;
}

} // namespace ie
