/*
 * Runs the office's two sale panels and the booster's countdown. A panel works out its price when
 * it is shown; its Buy checks the wallet, spends, changes the shared state and hides the panel.
 * The stored time level selects the pack on offer, so a purchase moves the panel on to the next
 * one. The countdown follows the flag and elapsed time that a booster purchase sets.
 */
#include "shop/office_sales.h"

#include <cmath>
#include <string>

#include "base/arith.h"
#include "base/game_state.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"

const ShopTimePacks::Pack* ShopTimePacks::PackAt(int level) {
    static constexpr Pack kPacks[] = {{"%20 SPEED", 5000000, 1500, 1, "2x"},
                                      {"%40 SPEED", 40000000, 4500, 2, "3x"},
                                      {"%60 SPEED", 100000000, 25000, 3, "4x"}};
    return level >= 0 && level < 3 ? &kPacks[level] : nullptr;
}

void ShopTimePacks::OnEnable() {
    if (button) button->onClick = [this] { Buy(); };
    // Buy sets this flag after a purchase. Without it a second call would grant the next pack at
    // the last one's prices, as fiyati and btcsi are loaded only here.
    mixed = false;
    const Pack* p = PackAt(keys::ZmnTommy.Get());
    if (baslik1) baslik1->text = "\xC4\xB1NCREASE T\xC4\xB1ME SPEED";
    if (buybutton) buybutton->text = "BUY";
    if (!p) return;
    fiyati = p->money;
    btcsi = p->btc;
    if (yuzde) yuzde->text = p->yuzde;
    if (Fiyat) Fiyat->text = "$" + ExtensionMethod::formatStringWithDot(fiyati);
    if (btc) btc->text = ExtensionMethod::formatStringWithDot(btcsi);
}

void ShopTimePacks::Buy() {
    const Pack* p = PackAt(keys::ZmnTommy.Get());
    // Both balances must exceed the price: exactly 1500 BTC doesn't buy the first pack. With no
    // pack left, or one just bought, the call ends without a notice.
    if (!p || mixed || !(GameManager::_Para > fiyati) || GameManager::_Crystal <= btcsi) {
        if (p && !mixed) infoManager::information(kit::Notice::NeedMoney);
        return;
    }
    // Both were checked above: more money and more BTC than the prices.
    wallet::SpendMoney(fiyati, wallet::Afford::MoreThan);
    wallet::SpendBtc(btcsi);
    keys::ZmnTommy.Set(p->next);
    GunUpgrade::Gunxnow = p->next;
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kUpgrade));
    if (_particle) _particle->SetActive(true);
    BackgroundAktif::Aktif = false;
    if (GunxDays) GunxDays->text = p->days;
    mixed = true;
    node()->SetActive(false);
}

// Level 10 costs 150 and level 11 costs 165.
int MailBoosterSatinAl::PriceAt(int level) { return level > 10 ? WrapMul(15, level) : 150; }

void MailBoosterSatinAl::OnEnable() {
    if (button) button->onClick = [this] { Buy(); };
    fiyat = PriceAt(GameManager::_Level);
    if (fiyatbtc) fiyatbtc->text = std::to_string(fiyat) + " btc";
}

void MailBoosterSatinAl::Buy() {
    // Worked out again, so the charge follows the level at the press and not at the opening.
    fiyat = PriceAt(GameManager::_Level);
    if (GameManager::_Crystal < fiyat) {
        infoManager::information(kit::Notice::NeedMoney);
        return;
    }
    GunveSaat::MailBoosterActive = true;
    // Buying during a running booster restarts its time; the remainder isn't added.
    GunveSaat::MailBoosterTime = 0.0f;
    wallet::SpendBtc(fiyat);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kBuy));
    if (_boostertimer) _boostertimer->SetActive(true);
    BackgroundAktif::Aktif = false;
    node()->SetActive(false);
}

void BoosterUi::Update(float) {
    const bool active = GunveSaat::MailBoosterActive;
    if (timeBack && timeBack->activeSelf() != active) timeBack->SetActive(active);
    if (active && _timer) {
        // The cast drops the fraction: with 60 seconds in all and 12.4 gone, 47.6 shows as "47 s".
        // The max keeps a late frame from showing a negative number.
        std::string t = std::to_string(static_cast<int>(std::max(0.0f, GunUpgrade::LoadedContent().boosterSeconds - GunveSaat::MailBoosterTime))) + " s";
        if (_timer->text != t) _timer->text = std::move(t);
    }
}
