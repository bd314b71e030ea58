/*
 * Turns the button on whenever it is found inactive above level 1; nothing here hides it.
 */
#include "core/ButtonAutoLevelDiff.h"

#include "core/GameManager.h"

void ButtonAutoLevelDiff::Update(float) {
    if (ButtonAuto && GameManager::_Level > 1 && !ButtonAuto->activeSelf()) ButtonAuto->SetActive(true);
}

ButtonAutoLevelDiff* AddShowFromLevel2(ie::Node& host, ie::Node& button) {
    return host.AddBehaviour<ButtonAutoLevelDiff>(&button);
}
