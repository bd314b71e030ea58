/*
 * Sells one kind of percentage bonus for coupons, one level per purchase. Awake restores level and
 * total from the store, Start wires the button and launches a short settling routine, and
 * purchases are refused until that routine has set ready. Taps and the hold timer in Update both
 * end in Upgrade, which pays, raises the level and total, and writes them to the store and the
 * shared percentage.
 */
#include "shop/CouponBuyShop.h"

#include <array>

#include "base/CouponShopUi.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "shop/shop_format.h"
#include "shop/shop_texts.h"

namespace {
struct KindRow {
    const keys::IntKey* levelKey;
    const keys::IntKey* percentKey;
    int* shared;
};
// Rows stand in the order of CouponKind, because Row uses the enumerator as index. A new kind
// needs its row at the same position.
const std::array<KindRow, 6>& Kinds() {
    static const std::array<KindRow, 6> rows{{
        {&keys::mailCouponEarnUpg, &keys::mailCouponYuzde, &CouponShopUi::MailEarningCouponYuzde},
        {&keys::freelancerCouponEarnUpg, &keys::freelancerCouponYuzde, &CouponShopUi::FreelncrEarningCouponYuzde},
        {&keys::investCouponEarnUpg, &keys::investCouponYuzde, &CouponShopUi::investEarningCouponYuzde},
        {&keys::reputationCouponEarnUpg, &keys::reputationCouponYuzde, &CouponShopUi::reputationEarningCouponYuzde},
        {&keys::couponCouponEarnUpg, &keys::couponCouponYuzde, &CouponShopUi::couponEarningCouponYuzde},
        {&keys::gameCouponEarnUpg, &keys::gameCouponYuzde, &CouponShopUi::gameEarningCouponYuzde},
    }};
    return rows;
}
// The modulo keeps the index in range: CouponKind::Count, which is 6, lands on row 0.
const KindRow& Row(CouponKind k) { return Kinds()[static_cast<size_t>(k) % Kinds().size()]; }
} // namespace

// The base is widened before multiplying so the product is formed in 64 bits, and the division
// drops the remainder. With a base of 100 at level 3 this gives 100 + 300 / 60 = 105, while
// NextPrice gives 100 + 300 / 90 = 103.
int64_t CouponBuyShop::OpeningPrice(int kupon, int level) { return int64_t{kupon} + int64_t{kupon} * level / 60; }
int64_t CouponBuyShop::NextPrice(int kupon, int level) { return int64_t{kupon} + int64_t{kupon} * level / 90; }

std::string CouponBuyShop::PriceText(int64_t price) {
    return ScaledDotted(price, {6, 6, 6}, " Cp").value_or(ExtensionMethod::formatStringWithDot(price) + " Cp");
}

const keys::IntKey& CouponBuyShop::LevelKey(CouponKind k) { return *Row(k).levelKey; }
const keys::IntKey& CouponBuyShop::PercentKey(CouponKind k) { return *Row(k).percentKey; }
int& CouponBuyShop::SharedPercent(CouponKind k) { return *Row(k).shared; }

void CouponBuyShop::Awake() {
    upgradekac = LevelKey(kind).Get();
    // At level 0 the stored percentage is ignored and the total starts from 0.
    toplamyuzde = upgradekac != 0 ? PercentKey(kind).Get() : 0;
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

// Holding must pass kHoldDelay first; after that a purchase is tried whenever more than kHoldStep
// has built up. Releasing the button or running short of coupons clears both timers, so the next
// hold waits the full delay again.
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
    // The ready test comes first, so no coupons are taken while the row is settling.
    if (!ready || !wallet::SpendCoupons(upgradefiyati)) return;
    upgradekac = WrapAdd(upgradekac, 1);
    LevelKey(kind).Set(upgradekac);
    toplamyuzde = WrapAdd(toplamyuzde, birim);
    // The level has already been raised here, so the price is that of the level after the one just
    // bought.
    upgradefiyati = NextPrice(kupon, upgradekac);
    // The shared value is updated along with the stored one, so code reading it sees the new bonus
    // without a reload.
    SharedPercent(kind) = toplamyuzde;
    PercentKey(kind).Set(toplamyuzde);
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
