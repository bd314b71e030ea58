#include "shop/CouponBuyShop.h"

#include <array>

#include "base/CouponShopUi.h"
#include "base/EncryptedPlayerPrefs.h"
#include "base/arith.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/game_state.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "shop/shop_texts.h"

using EPP = EncryptedPlayerPrefs;

namespace {
struct KindRow {
    const char* levelKey;
    const char* percentKey;
    int* shared;
};
const std::array<KindRow, 6>& Kinds() {
    static const std::array<KindRow, 6> rows{{
        {"mailCouponEarnUpg", "mailCouponYuzde", &CouponShopUi::MailEarningCouponYuzde},
        {"freelancerCouponEarnUpg", "freelancerCouponYuzde", &CouponShopUi::FreelncrEarningCouponYuzde},
        {"investCouponEarnUpg", "investCouponYuzde", &CouponShopUi::investEarningCouponYuzde},
        {"reputationCouponEarnUpg", "reputationCouponYuzde", &CouponShopUi::reputationEarningCouponYuzde},
        {"couponCouponEarnUpg", "couponCouponYuzde", &CouponShopUi::couponEarningCouponYuzde},
        {"gameCouponEarnUpg", "gameCouponYuzde", &CouponShopUi::gameEarningCouponYuzde},
    }};
    return rows;
}
const KindRow& Row(CouponKind k) { return Kinds()[static_cast<size_t>(k) % Kinds().size()]; }
} // namespace

int64_t CouponBuyShop::OpeningPrice(int kupon, int level) { return int64_t{kupon} + int64_t{kupon} * level / 60; }
int64_t CouponBuyShop::NextPrice(int kupon, int level) { return int64_t{kupon} + int64_t{kupon} * level / 90; }

std::string CouponBuyShop::PriceText(int64_t price) {
    const std::string dotted = ExtensionMethod::formatStringWithDot(price);
    if (price > 1000000000000LL) return dotted.substr(0, 6) + " T Cp";
    if (price > 1000000000LL) return dotted.substr(0, 6) + " B Cp";
    if (price > 1000000LL) return dotted.substr(0, 6) + " M Cp";
    return dotted + " Cp";
}

const char* CouponBuyShop::LevelKey(CouponKind k) { return Row(k).levelKey; }
const char* CouponBuyShop::PercentKey(CouponKind k) { return Row(k).percentKey; }
int& CouponBuyShop::SharedPercent(CouponKind k) { return *Row(k).shared; }

void CouponBuyShop::Awake() {
    upgradekac = EPP::GetInt(LevelKey(kind));
    toplamyuzde = upgradekac != 0 ? EPP::GetInt(PercentKey(kind)) : 0;
    // Shown from the first frame; the settling routine sets the same opening price.
    upgradefiyati = OpeningPrice(kupon, upgradekac);
}

void CouponBuyShop::Start() {
    if (_upgbtn) _upgbtn->onClick = [this] { Upgrade(); };
    TextUpdate();
    StartRoutine(UpgradeKacCheck());
}

ie::Routine CouponBuyShop::UpgradeKacCheck() {
    co_await ie::Wait(0.3f);
    upgradefiyati = OpeningPrice(kupon, upgradekac);
    co_await ie::Wait(0.2f);
    TextUpdate();
    co_await ie::Wait(0.1f);
    ready = true;
}

void CouponBuyShop::Update(float dt) {
    const bool affordable = GameManager::_Coupon >= upgradefiyati;
    if (_upgbtn) _upgbtn->interactable = affordable;
    if (!affordable || !_upgbtn || !_upgbtn->pressed) {
        btntimer = btntimerCheck = 0.0f;
        return;
    }
    btntimer += dt;
    if (btntimer <= kHoldDelay) return;
    btntimerCheck += dt;
    if (btntimerCheck > kHoldStep) {
        btntimerCheck = 0.0f;
        Upgrade();
    }
}

void CouponBuyShop::Upgrade() {
    if (!ready || GameManager::_Coupon < upgradefiyati) return;
    GameManager::_Coupon = WrapSub64(GameManager::_Coupon, upgradefiyati);
    WriteInt64("tarlaQ", GameManager::_Coupon);
    upgradekac = WrapAdd(upgradekac, 1);
    EPP::SetInt(LevelKey(kind), upgradekac);
    toplamyuzde = WrapAdd(toplamyuzde, birim);
    upgradefiyati = NextPrice(kupon, upgradekac);
    SharedPercent(kind) = toplamyuzde;
    EPP::SetInt(PercentKey(kind), toplamyuzde);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kUpgrade));
    TextUpdate();
}

void CouponBuyShop::TextUpdate() {
    if (_upgkac) _upgkac->text = std::to_string(upgradekac);
    if (_birimkac) _birimkac->text = std::to_string(toplamyuzde) + "%";
    if (_yuzdekac) _yuzdekac->text = CouponDescription(kind) + std::to_string(birim);
    if (_nextyuzde) _nextyuzde->text = "> " + std::to_string(WrapAdd(toplamyuzde, birim)) + "%";
    if (_couponfiyati) _couponfiyati->text = PriceText(upgradefiyati);
}
