/*
 * Sells machines one at a time and keeps the racks, price and daily yield labels in step with the
 * number owned. MiningManager holds the real count; aktifmakine here is a copy that the label
 * methods read, so it must be refreshed before they run. Package charges UcretNew, raises and
 * stores the count, then works out the next price.
 */
#include "mining/MiningPacks.h"

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mining/MiningManager.h"
#include "platform/asset_names.h"

// From a base of 40000, the third machine (2 owned) costs 40000 + 40000 x 4 = 200000.
int MiningPacks::Price(int base, int owned) { return WrapAdd(base, WrapMul(base, WrapMul(owned, owned))); }

std::string MiningPacks::PriceText(int price) {
    const std::string dotted = ExtensionMethod::formatStringWithDot(price);
    if (price > 6000000) return "MAX";
    // The first five characters hold the millions and thousands: 1.480.000 becomes "1.480 M".
    // Exactly 1000000 is still written in full.
    if (price > 1000000) return dotted.substr(0, 5) + " M";
    return dotted;
}

void MiningPacks::Start() {
    if (button) button->onClick = [this] { Package(); };
    keys::MiningMachineRAM.Set(1);
    // The count must have been loaded from the store by now, since this only copies the static.
    aktifmakine = MiningManager::aktifmakine;
    UcretNew = Price(Ucreti, aktifmakine);
    Fiyatgoster();
    MakineKoyan();
    if (_upgbuttonu) _upgbuttonu->SetActive(aktifmakine > 0);
}

void MiningPacks::Update(float) {
    if (MiningManager::aktifmakine >= MiningManager::kMaxMachines && button) button->interactable = false;
}

void MiningPacks::Package() {
    // Money equal to the price is enough.
    if (GameManager::_Para < UcretNew || MiningManager::aktifmakine >= MiningManager::kMaxMachines) {
        if (button) button->interactable = false; // until the screen is opened again
        SoundManager::RandomizeSfx(SoundManager::Clip(std::string(ie::assets::kWarning)));
        return;
    }
    // Paid before the count rises, because UcretNew still holds the price the player saw.
    wallet::SpendMoney(UcretNew);
    MiningManager::aktifmakine += 1;
    aktifmakine = MiningManager::aktifmakine;
    keys::MiningMachine.Set(aktifmakine);
    MakineKoyan();
    if (button) button->interactable = true;
    SoundManager::RandomizeSfx(SoundManager::Clip(std::string(ie::assets::kBuy)));
    UcretNew = Price(Ucreti, aktifmakine);
    Fiyatgoster();
    if (_upgbuttonu) _upgbuttonu->SetActive(true);
    GrantReward(150, 150);
}

void MiningPacks::UpgradeAc() {
    if (MiningManager::aktifmakine <= 0) return;
    SoundManager::Click();
    if (_upgsayfasi) _upgsayfasi->SetActive(true);
    if (Makineler) Makineler->SetActive(false);
}

void MiningPacks::Makineleriac() {
    SoundManager::Click();
    if (Makineler) Makineler->SetActive(true);
    if (_upgsayfasi) _upgsayfasi->SetActive(false);
}

void MiningPacks::Fiyatgoster() {
    // The limit is tested first: with 7 owned the formula would still give 2000000, a price for a
    // machine that cannot be bought.
    if (_fiyat) _fiyat->text = aktifmakine >= MiningManager::kMaxMachines ? "MAX" : PriceText(UcretNew);
}

void MiningPacks::MakineKoyan() {
    for (size_t i = 0; i < machines.size(); ++i)
        if (machines[i]) machines[i]->SetActive(static_cast<int>(i) < aktifmakine);
    if (_dailyearn) _dailyearn->text = std::to_string(MiningManager::DailyYield(aktifmakine, keys::MakineXi.Get()));
    if (_aktifmakinem) _aktifmakinem->text = std::to_string(aktifmakine);
}
