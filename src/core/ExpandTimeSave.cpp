/*
 * Adds up dt in the frames StepsFor admits, then stores experience and saat without its fraction.
 */
#include "core/ExpandTimeSave.h"

#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"

void ExpandTimeSave::Update(float dt) {
    if (!GunveSaat::StepsFor(*this)) return;
    timer += dt;
    if (timer > kInterval) {
        keys::Exp.Set(GameManager::_Exp);
        keys::SaatKac.Set(static_cast<int>(GunveSaat::saat));
        timer = 0.0f;
    }
}
