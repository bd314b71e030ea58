/*
 * Sells the mining bonus for BTC. The number bought and the bonus live in stored keys; Cekilecek
 * reads them to set btcparasi and the labels, and Update enables the button by that price.
 * ButtonUpg pays first, then stores the new bonus and count and calls Cekilecek again for the next
 * price.
 */
#include "mining/UpgradeBtc.h"

#include "base/Lang.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mining/MiningManager.h"
#include "platform/asset_names.h"

namespace {
// Changes ASCII letters only; the bytes of multi-byte UTF-8 letters pass through whole and keep
// their case.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
} // namespace

int UpgradeBtc::PriceAt(int bought) { return bought >= 1 ? WrapMul(350, bought) : 350; }

// After the first purchase the old bonus no longer counts: with 3 bought, the next sets 30.
int UpgradeBtc::BonusAfter(int bought, int bonus) { return bought == 0 ? WrapAdd(bonus, 10) : WrapMul(bought, 10); }

void UpgradeBtc::Start() {
    if (button) button->onClick = [this] { ButtonUpg(); };
    if (_baslik) _baslik->text = Upper(Lang::Get().UpgradeText());
    if (buttonText) buttonText->text = Upper(Lang::Get().BuyandUpgrade());
    Cekilecek();
    if (gunlukaktifkazanc)
        gunlukaktifkazanc->text = std::to_string(MiningManager::DailyYield(MiningManager::aktifmakine, keys::MakineXi.Get()));
}

void UpgradeBtc::Update(float) {
    // A balance equal to the price is enough.
    if (button) button->interactable = btcparasi <= kPriceLimit && GameManager::_Crystal >= btcparasi;
}

void UpgradeBtc::Cekilecek() {
    const int bought = keys::upgsayisiBTC.Get();
    btcparasi = PriceAt(bought);
    if (BtcText) BtcText->text = ExtensionMethod::formatStringWithDot(btcparasi) + " BTC";
    if (kacx) kacx->text = "%" + std::to_string(WrapAdd(WrapMul(bought, 10), 10));
    if (subtitle) subtitle->text = Lang::Get().UpgradeMoreDaily();
    if (nextPercent) nextPercent->text = "%" + std::to_string(keys::MakineXi.Get()) + "  >  %" +
                                         std::to_string(BonusAfter(bought, keys::MakineXi.Get()));
}

void UpgradeBtc::ButtonUpg() {
    // The limit is tested first, so nothing is charged above it, and a failed payment changes
    // nothing.
    if (btcparasi > kPriceLimit || !wallet::SpendBtc(btcparasi)) return;
    const int bought = keys::upgsayisiBTC.Get();
    // Uses the count before this purchase, so it must be worked out before the count is stored.
    const int bonus = BonusAfter(bought, keys::MakineXi.Get());
    keys::MakineXi.Set(bonus);
    // Keeps the manager's copy equal to the stored bonus.
    MiningManager::upgliler = bonus;
    keys::upgsayisiBTC.Set(WrapAdd(bought, 1));
    Cekilecek();
    if (UpgEff) UpgEff->SetActive(true);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kUpgrade));
    if (gunlukaktifkazanc) gunlukaktifkazanc->text = std::to_string(MiningManager::DailyYield(MiningManager::aktifmakine, bonus));
}
