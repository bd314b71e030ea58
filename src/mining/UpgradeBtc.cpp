#include "mining/UpgradeBtc.h"

#include "base/EncryptedPlayerPrefs.h"
#include "base/Lang.h"
#include "base/arith.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mining/MiningManager.h"
#include "platform/asset_names.h"

using EPP = EncryptedPlayerPrefs;

namespace {
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}
} // namespace

int UpgradeBtc::PriceAt(int bought) { return bought >= 1 ? WrapMul(350, bought) : 350; }

int UpgradeBtc::BonusAfter(int bought, int bonus) { return bought == 0 ? WrapAdd(bonus, 10) : WrapMul(bought, 10); }

void UpgradeBtc::Start() {
    if (button) button->onClick = [this] { ButtonUpg(); };
    if (_baslik) _baslik->text = Upper(Lang::Get().UpgradeText());
    if (buttonText) buttonText->text = Upper(Lang::Get().BuyandUpgrade());
    Cekilecek();
    if (gunlukaktifkazanc)
        gunlukaktifkazanc->text = std::to_string(MiningManager::DailyYield(MiningManager::aktifmakine, EPP::GetInt("MakineXi")));
}

void UpgradeBtc::Update(float) {
    if (button) button->interactable = btcparasi <= kPriceLimit && GameManager::_Crystal >= btcparasi;
}

void UpgradeBtc::Cekilecek() {
    const int bought = EPP::GetInt("upgsayisiBTC");
    btcparasi = PriceAt(bought);
    if (BtcText) BtcText->text = ExtensionMethod::formatStringWithDot(btcparasi) + " BTC";
    if (kacx) kacx->text = "%" + std::to_string(WrapAdd(WrapMul(bought, 10), 10));
    if (subtitle) subtitle->text = Lang::Get().UpgradeMoreDaily();
    if (nextPercent) nextPercent->text = "%" + std::to_string(EPP::GetInt("MakineXi")) + "  >  %" +
                                         std::to_string(BonusAfter(bought, EPP::GetInt("MakineXi")));
}

void UpgradeBtc::ButtonUpg() {
    if (btcparasi > kPriceLimit || GameManager::_Crystal < btcparasi) return;
    const int bought = EPP::GetInt("upgsayisiBTC");
    const int bonus = BonusAfter(bought, EPP::GetInt("MakineXi"));
    EPP::SetInt("MakineXi", bonus);
    MiningManager::upgliler = bonus;
    GameManager::_Crystal = WrapSub(GameManager::_Crystal, btcparasi);
    EPP::SetInt("CRYSTAL", GameManager::_Crystal);
    EPP::SetInt("upgsayisiBTC", WrapAdd(bought, 1));
    Cekilecek();
    if (UpgEff) UpgEff->SetActive(true);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kUpgrade));
    if (gunlukaktifkazanc) gunlukaktifkazanc->text = std::to_string(MiningManager::DailyYield(MiningManager::aktifmakine, bonus));
}
