/*
 * Drives levelling from one per-frame step: either the first-start set-up or a test of experience
 * against the threshold. A level-up writes the new values with their keys, then starts a routine
 * that pays the BTC and later reopens the gate. Meanwhile check blocks further level-ups, and
 * btcPending_ makes the payment happen once, whether the routine or OnDestroy gets there first.
 */
#include "core/Experience.h"

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "core/office_view.h"

void Experience::Update(float) {
    if (!GunveSaat::StepsFor(*this)) return;
    Step();
}

void Experience::Step() {
    if (GameManager::_MaxExp <= 1) return;
    if (GameManager::OyunailkGirismi) {
        keys::Level.Set(GameManager::_Level);
        GameManager::_MaxExp = kExpPerLevel;
        keys::MaxExp.Set(GameManager::_MaxExp);
        GameManager::_Exp = 0;
        keys::Exp.Set(0);
        keys::OyunailkGirismi.Set(1);
        GameManager::OyunailkGirismi = false;
        check = false;
        return;
    }
    if (GameManager::_Exp <= GameManager::_MaxExp || check) return;
    GameManager::_Level = WrapAdd(GameManager::_Level, 1);
    keys::Level.Set(GameManager::_Level);
    // Reaching level 3 sets 3 * 550 = 1650; exactly 1650 experience does not yet level up.
    GameManager::_MaxExp = WrapMul(GameManager::_Level, kExpPerLevel);
    keys::MaxExp.Set(GameManager::_MaxExp);
    GameManager::_Exp = 0; // what lay beyond the threshold is dropped
    keys::Exp.Set(0);
    infoManager::information(kit::Notice::LevelUp);
    CelebrateLevelUp(GameManager::_Level, kLevelBtc);
    btcPending_ = true;
    check = true;
    StartRoutine(checkfalse());
    GunveSaat::hackday = WrapAdd(GunveSaat::hackday, 1);
    keys::HackDay.Set(GunveSaat::hackday);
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
    wallet::EarnBtc(kLevelBtc);
}

void Experience::OnDestroy() {
    // Removed within the 0.2 s (the jail, a reset): the level's BTC is still owed.
    PayLevelBtc();
}
