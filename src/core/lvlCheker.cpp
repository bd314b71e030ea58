#include "core/lvlCheker.h"

#include "core/GameManager.h"
#include "platform/widgets.h"

IE_STATE_DEFINE(lvlCheker, IE_LVLCHEKER_FIELDS);

void lvlCheker::SetLocked(bool locked) {
    if (leveltext) leveltext->SetActive(locked);
    if (auto* b = node()->As<ie::Button>()) b->interactable = !locked;
    unlocked_ = !locked;
}

void lvlCheker::Awake() { SetLocked(GameManager::_Level < level); }

void lvlCheker::Update(float) {
    // Each lock watches its own level: one shared flag would keep every other button
    // locked once the first of them opened.
    if (unlocked_ || GameManager::_Level < level) return;
    SetLocked(false);
    checker = true;
}

lvlCheker* AddLevelLock(ie::Node& button, int level, ie::Node* leveltext) {
    return button.AddBehaviour<lvlCheker>(level, leveltext);
}

