#include "mining/MiningManager.h"

#include "base/EncryptedPlayerPrefs.h"
#include "base/arith.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "kit/notice.h"
#include "platform/engine.h"

using EPP = EncryptedPlayerPrefs;

IE_STATE_DEFINE(MiningManager, IE_MININGMANAGER_FIELDS, instance = nullptr;);

MiningManager* MiningManager::instance = nullptr;

int MiningManager::DailyYield(int machines, int bonusPercent) {
    const int base = WrapMul(50, machines);
    return WrapAdd(base, WrapDiv(WrapMul(base, bonusPercent), 100));
}

MiningManager* MiningManager::Create(ie::Node& parent) {
    if (instance) return instance;
    ie::Node* bar = parent.CreateChild("TopCanvasStatic");
    bar->size = {0, 0};
    auto* manager = bar->AddBehaviour<MiningManager>();
    return instance ? instance : manager;
}

void MiningManager::Awake() { ie::KeepSingleInstance(this, instance); }

void MiningManager::OnDestroy() {
    if (instance != this) return;
    Save(); // the quit save: the counted seconds outlive the bar
    instance = nullptr;
}

void MiningManager::Start() {
    if (!oyunbasiCheck) {
        Miningartici = static_cast<float>(EPP::GetInt("MiningArticiSave"));
        aktifmakine = EPP::GetInt("MiningMachine");
        upgliler = EPP::GetInt("MakineXi");
        oyunbasiCheck = true;
    }
    makineRam = EPP::GetInt("MiningMachineRAM");
    GameManager::_Crystal = EPP::GetInt("CRYSTAL");
    if (EPP::GetInt("MiningToplamaZaman") == 0) EPP::SetInt("MiningToplamaZaman", 100);
    toplamazamani = static_cast<float>(WrapSub(EPP::GetInt("MiningToplamaZaman"), makineRam));
}

void MiningManager::Update(float dt) {
    if (aktifmakine > 0) {
        Miningartici += dt;
        if (GunveSaat::saat < 1.0f && !topladimi) {
            MiningTopla();
            Miningartici = 0.0f;
            topladimi = true;
            EPP::SetInt("MiningArticiSave", 0);
        }
        if (GunveSaat::saat > 1.0f) topladimi = false;
    }
    if (GunveSaat::saat_int == 0 && !check) {
        check = true;
        Save();
    } else if (GunveSaat::saat_int == 5 && check) {
        check = false;
        Save();
    }
}

void MiningManager::MiningTopla() {
    GameManager::_Crystal = EPP::GetInt("CRYSTAL");
    const int yield = DailyYield(aktifmakine, EPP::GetInt("MakineXi"));
    GameManager::_Crystal = WrapAdd(GameManager::_Crystal, yield);
    EPP::SetInt("CRYSTAL", GameManager::_Crystal);
    lastcollectedbtc = yield;
    infoManager::information(kit::Notice::BitcoinCollected);
}

void MiningManager::Save() const { EPP::SetInt("MiningArticiSave", SaturateToInt32(Miningartici)); }
