#include "core/ExpandTimeSave.h"

#include "base/EncryptedPlayerPrefs.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"

void ExpandTimeSave::Update(float dt) {
    if (!GunveSaat::StepsFor(*this)) return;
    timer += dt;
    if (timer > kInterval) {
        EncryptedPlayerPrefs::SetInt("Exp", GameManager::_Exp);
        EncryptedPlayerPrefs::SetInt("SaatKac", static_cast<int>(GunveSaat::saat));
        timer = 0.0f;
    }
}
