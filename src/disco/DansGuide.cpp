/*
 * Two button handlers lead through the introduction: the first swaps pages, the second stores
 * GuideTaken5, which DansManager::Start checks.
 */
#include "disco/DansGuide.h"

#include "base/stored_keys.h"
#include "disco/SoundManagerDisco.h"
#include "platform/node.h"

void DansGuide::Guide1() {
    SoundManagerDisco::Click();
    if (_guide2) _guide2->SetActive(true);
    if (_guide1) _guide1->SetActive(false);
}

void DansGuide::Guide2() {
    SoundManagerDisco::Click();
    keys::GuideTaken5.Set(1);
    if (_Guides) _Guides->SetActive(false);
}
