#include "underworld/DeadManager.h"

#include <array>
#include <string>
#include <vector>

#include "base/save_wipe.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

void StartOverWipe() {
    save_wipe::RemoveKeptObjects();
    // Nothing is kept, not even BTC.
    save_wipe::WipeAndWriteBack({});
}

std::string DeadManager::DaysText(int days, int language) {
    const std::string n = std::to_string(days);
    switch (language) {
    case 2: return "Прожито дней: " + n;
    case 3: return n + " Gün Hayatta Kaldın";
    case 4: return n + " días sobrevividos";
    default: return n + " Day Survived";
    }
}

void DeadManager::Start() {
    day = keys::KacinciGun.Get();
    if (_Day) {
        // The language is read from the store without touching it (Lang::Get may write).
        int language = keys::Dilimiz.Get();
        if (language < 1 || language > 4) language = 1;
        _Day->text = DaysText(day, language);
    }
}

void DeadManager::Update(float) {
    if (payButton) payButton->interactable = !leaving_ && GameManager::_Crystal >= kPayPrice;
}

void DeadManager::PayandGo() {
    if (leaving_ || !wallet::SpendBtc(kPayPrice)) return;
    keys::PlayerSaglik.Set(100);
    keys::PlayerPsiko.Set(100);
    keys::isDead.Set(0);
    // The screen is reached from the jail: the BTC buy the way out, with a clean record.
    // Without this the boot would lead straight back into the cell.
    keys::inJail.Set(0);
    GameManager::injail = false;
    GameManager::HackStat = 0;
    keys::HackStat.Set(0);
    leaving_ = true;
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kCoin));
    StartRoutine(LeaveLater());
}

void DeadManager::Startover() {
    if (leaving_) return;
    leaving_ = true;
    SoundManager::StopMusic();
    StartOverWipe();
    StartRoutine(StartOverLater());
}

void DeadManager::isinla() { ie::Engine::Current().LoadScene("Loading"); }

ie::Routine DeadManager::LeaveLater() {
    co_await ie::Wait(kLeaveAfter);
    isinla();
}

ie::Routine DeadManager::StartOverLater() {
    // Three clears in all: the kept objects are gone after the first frame, and whatever
    // their teardown wrote goes with the second and third.
    co_await ie::Wait(kLeaveAfter / 2);
    StartOverWipe();
    co_await ie::Wait(kLeaveAfter / 2);
    StartOverWipe();
    isinla();
}
