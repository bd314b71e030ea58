/*
 * Polls GameManager::isAlindimi every frame and copies it to the first child's active state,
 * unless falseothers is set.
 */
#include "ui/TopAreaText.h"

#include "core/GameManager.h"
#include "platform/node.h"

IE_STATE_DEFINE(TopAreaText, IE_TOPAREATEXT_FIELDS);

void TopAreaText::Update(float) {
    if (falseothers) return;
    ie::Node* bar = node()->child(0);
    if (bar && bar->activeSelf() != GameManager::isAlindimi) bar->SetActive(GameManager::isAlindimi);
}

