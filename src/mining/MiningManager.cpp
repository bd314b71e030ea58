/*
 * Counts seconds while at least one machine is owned and pays the yield when the game clock starts
 * a new day. The count only feeds the progress bar; the payment depends on the clock and on the
 * stored paid day. Start loads the static values once per run, and Save writes the count back.
 */
#include "mining/MiningManager.h"

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "kit/notice.h"
#include "platform/engine.h"

IE_STATE_DEFINE(MiningManager, IE_MININGMANAGER_FIELDS, instance = nullptr;);

MiningManager* MiningManager::instance = nullptr;

// Multiplies before dividing so that small percentages survive: 3 machines at 20 give 150 + 3000 /
// 100 = 180.
int MiningManager::DailyYield(int machines, int bonusPercent) {
    const int base = WrapMul(50, machines);
    return WrapAdd(base, WrapDiv(WrapMul(base, bonusPercent), 100));
}

MiningManager* MiningManager::Create(ie::Node& parent) {
    if (instance) return instance;
    ie::Node* bar = parent.CreateChild("TopCanvasStatic");
    bar->size = {0, 0};
    auto* manager = bar->AddBehaviour<MiningManager>();
    // The fallback covers a manager whose Awake has not filled instance yet.
    return instance ? instance : manager;
}

void MiningManager::Awake() { ie::KeepSingleInstance(this, instance); }

void MiningManager::OnDestroy() {
    // A duplicate being removed must neither save nor clear the pointer to the kept manager.
    if (instance != this) return;
    Save(); // the quit save: the counted seconds outlive the bar
    instance = nullptr;
}

void MiningManager::Start() {
    // Read once per run: a rebuilt bar would otherwise replace the running count with its older,
    // whole-second copy.
    if (!oyunbasiCheck) {
        Miningartici = static_cast<float>(keys::MiningArticiSave.Get());
        aktifmakine = keys::MiningMachine.Get();
        upgliler = keys::MakineXi.Get();
        oyunbasiCheck = true;
    }
    makineRam = keys::MiningMachineRAM.Get();
    GameManager::_Crystal = keys::CRYSTAL.Get();
    if (keys::MiningToplamaZaman.Get() == 0) keys::MiningToplamaZaman.Set(100);
    // A stored 100 less a makineRam of 1 makes a maximum of 99.
    toplamazamani = static_cast<float>(WrapSub(keys::MiningToplamaZaman.Get(), makineRam));
}

void MiningManager::Update(float dt) {
    if (aktifmakine > 0) {
        Miningartici += dt;
        if (GunveSaat::saat < 1.0f && !topladimi) {
            // Once a day, also when the game restarts within the day's first second.
            if (keys::MiningPaidDay.Get() != GunveSaat::DailyGun) {
                MiningTopla();
                keys::MiningPaidDay.Set(GunveSaat::DailyGun);
                Miningartici = 0.0f;
                keys::MiningArticiSave.Set(0);
            }
            // Set even when the day was already paid, so the stored day is not read again each
            // frame; passing 1.0 rearms it.
            topladimi = true;
        }
        if (GunveSaat::saat > 1.0f) topladimi = false;
    }
    // The flag turns each hour into one save instead of one per frame.
    if (GunveSaat::saat_int == 0 && !check) {
        check = true;
        Save();
    } else if (GunveSaat::saat_int == 5 && check) {
        check = false;
        Save();
    }
}

void MiningManager::MiningTopla() {
    GameManager::_Crystal = keys::CRYSTAL.Get();
    const int yield = DailyYield(aktifmakine, keys::MakineXi.Get());
    wallet::EarnBtc(yield);
    // Set before the notice, which shows it.
    lastcollectedbtc = yield;
    infoManager::information(kit::Notice::BitcoinCollected);
}

void MiningManager::Save() const { keys::MiningArticiSave.Set(SaturateToInt32(Miningartici)); }
