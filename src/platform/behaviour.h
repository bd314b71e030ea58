// Behaviours: the controllers of the game. The engine calls the lifecycle hooks in a
// fixed order (see engine.h) and owns their routines.
//
// Lifecycle:
//   Awake      at once when the behaviour joins the engine's live tree (added to a live
//              node, or its subtree added under one), active or not
//   OnEnable   right after Awake when its node is active in the hierarchy, and each time
//              it becomes active again
//   Start      once, in the Start step of the first frame in which it is active and enabled
//   Update     every frame after that while active and enabled (not when marked destroyed)
//   OnDisable  when its node stops being active, leaves the live tree or is destroyed
//   OnDestroy  once, when its node is destroyed (or the scene is unloaded)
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
    // Like setting enabled, but also delivers OnEnable/OnDisable as the flag changes.
    // Routines keep running while disabled; only deactivating the node stops them.
    void SetEnabled(bool on);
    bool started() const { return started_; }
    bool IsActiveAndEnabled() const { return enabled && node_ && node_->activeInHierarchy(); }

    // Runs a routine until it ends, this behaviour is destroyed or its node deactivated.
    // Refused (the routine is dropped) when the node is not active in the live tree.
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
    bool destroyCalled_ = false; ///< OnDestroy delivered
};

} // namespace ie
