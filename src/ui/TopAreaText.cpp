#include "ui/TopAreaText.h"

#include "core/GameManager.h"
#include "platform/field_registry.h"
#include "platform/node.h"

bool TopAreaText::falseothers = false;

void TopAreaText::ResetStatics() { falseothers = false; }

void TopAreaText::Update(float) {
    if (falseothers) return;
    ie::Node* bar = node()->child(0);
    if (bar && bar->activeSelf() != GameManager::isAlindimi) bar->SetActive(GameManager::isAlindimi);
}

IE_FIELD(TopAreaText, falseothers);
