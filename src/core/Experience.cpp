#include "core/Experience.h"

#include "base/EncryptedPlayerPrefs.h"
#include "base/arith.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"

void Experience::Update(float) {
    if (!GunveSaat::StepsFor(*this)) return;
    Step();
}

void Experience::Step() {
    using P = EncryptedPlayerPrefs;
    if (GameManager::_MaxExp <= 1) return;
    if (GameManager::OyunailkGirismi) {
        P::SetInt("Level", GameManager::_Level);
        GameManager::_MaxExp = kExpPerLevel;
        P::SetInt("MaxExp", GameManager::_MaxExp);
        GameManager::_Exp = 0;
        P::SetInt("Exp", 0);
        P::SetInt("OyunailkGirismi", 1);
        GameManager::OyunailkGirismi = false;
        check = false;
        return;
    }
    if (GameManager::_Exp <= GameManager::_MaxExp || check) return;
    GameManager::_Level = WrapAdd(GameManager::_Level, 1);
    P::SetInt("Level", GameManager::_Level);
    GameManager::_MaxExp = WrapMul(GameManager::_Level, kExpPerLevel);
    P::SetInt("MaxExp", GameManager::_MaxExp);
    GameManager::_Exp = 0; // what lay beyond the threshold is dropped
    P::SetInt("Exp", 0);
    infoManager::information(kit::Notice::LevelUp);
    btcPending_ = true;
    check = true;
    StartRoutine(checkfalse());
    GunveSaat::hackday = WrapAdd(GunveSaat::hackday, 1);
    P::SetInt("HackDay", GunveSaat::hackday);
}

ie::Routine Experience::checkfalse() {
    co_await ie::Wait(kBtcDelay);
    PayLevelBtc();
    co_await ie::Wait(kCoolDown);
    check = false;
}

void Experience::PayLevelBtc() {
    if (!btcPending_) return;
    btcPending_ = false;
    GameManager::_Crystal = WrapAdd(GameManager::_Crystal, kLevelBtc);
    EncryptedPlayerPrefs::SetInt("CRYSTAL", GameManager::_Crystal);
}

void Experience::OnDestroy() {
    // Removed within the 0.2 s (the jail, a reset): the level's BTC is still owed.
    PayLevelBtc();
}
