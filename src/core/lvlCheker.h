// Locks a button until the player reaches a level; a label (the lock badge) tells the
// level needed while it is locked.
//
//   AddLevelLock(*button, 30, lockBadge); // pressable from level 30 on
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/node.h"

#define IE_LVLCHEKER_FIELDS(X)                                             \
    X(bool, checker, false) /* some button was unlocked during this run */

class lvlCheker : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_LVLCHEKER_FIELDS)

    lvlCheker(int requiredLevel, ie::Node* levelText) : level(requiredLevel), leveltext(levelText) {}

    int level = 0;                 ///< level needed
    ie::Node* leveltext = nullptr; ///< shown while locked (may be null)

    bool unlocked() const { return unlocked_; }

    void Awake() override;
    void Update(float dt) override;

private:
    void SetLocked(bool locked);
    bool unlocked_ = false;
};

// Puts a level lock on button (a node with a Button widget). Returns the lock.
lvlCheker* AddLevelLock(ie::Node& button, int level, ie::Node* leveltext);
