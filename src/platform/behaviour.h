// Behaviours: the controllers of the game. The engine calls the lifecycle hooks in a
// fixed order (see engine.h) and owns their routines.
#pragma once

#include <string>

#include "platform/node.h"
#include "platform/routine.h"

namespace ie {

class Behaviour {
public:
    virtual ~Behaviour() = default;

    virtual void Awake() {}     ///< once, when the behaviour joins a live tree
    virtual void OnEnable() {}  ///< each time its node becomes active in the hierarchy
    virtual void Start() {}     ///< once, before the first Update
    virtual void Update(float /*dt*/) {}
    virtual void OnDisable() {} ///< each time its node stops being active
    virtual void OnDestroy() {} ///< once, before the node is freed

    Node* node() const { return node_; }
    bool enabled = true;        ///< a disabled behaviour gets no Update
    bool started() const { return started_; }
    bool IsActiveAndEnabled() const { return enabled && node_ && node_->activeInHierarchy(); }

    // Runs a routine until it ends, this behaviour is destroyed or its node deactivated.
    void StartRoutine(Routine r);
    void StopAllRoutines();
    int RunningRoutines() const;

private:
    friend class Engine;
    friend class Node;
    Node* node_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false; ///< OnEnable delivered and no OnDisable since
};

} // namespace ie
