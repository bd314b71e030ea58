/*
 * Keeps the four balances in step with their stored keys. A spend tests the balance first and
 * returns false before touching anything; earning makes no test. Money and BTC are written through
 * SetMoney and SetBtc, while coupons and reputation write field and key directly. A grant credits
 * its reputation at once but adds its coupons to a separate pending counter.
 */
#include "base/wallet.h"

#include "base/CouponShopUi.h"
#include "base/GameManagerState.h"
#include "base/arith.h"
#include "base/stored_keys.h"

using G = GameManagerState;

namespace wallet {

bool CanAffordMoney(double price, Afford rule) {
    // With a balance of 100 and a price of 100, AtLeast accepts and MoreThan refuses.
    return rule == Afford::MoreThan ? G::_Para > price : G::_Para >= price;
}

bool SpendMoney(double price, Afford rule) {
    if (!CanAffordMoney(price, rule)) return false;
    SetMoney(G::_Para - price);
    return true;
}

void EarnMoney(double amount) { SetMoney(G::_Para + amount); }
void LoseMoney(double amount) { SetMoney(G::_Para - amount); }

void SetMoney(double value) {
    G::_Para = value;
    keys::YeniPara.Set(G::_Para);
}

bool SpendBtc(int price) {
    if (G::_Crystal < price) return false;
    SetBtc(WrapSub(G::_Crystal, price));
    return true;
}

void EarnBtc(int amount) { SetBtc(WrapAdd(G::_Crystal, amount)); }

void SetBtc(int value) {
    G::_Crystal = value;
    keys::CRYSTAL.Set(G::_Crystal);
}

bool SpendCoupons(int64_t price) {
    if (G::_Coupon < price) return false;
    G::_Coupon = WrapSub64(G::_Coupon, price);
    keys::tarlaQ.Set(G::_Coupon);
    return true;
}

void EarnCoupons(int64_t amount) {
    G::_Coupon = WrapAdd64(G::_Coupon, amount);
    keys::tarlaQ.Set(G::_Coupon);
}

void EarnReputation(int64_t amount) {
    G::_Reputation = WrapAdd64(G::_Reputation, amount);
    keys::KarmaRp.Set(G::_Reputation);
}

} // namespace wallet

int GrantedReputation(int r) {
    // With a percentage of 25 and r = 20: 500 / 100 = 5, plus 20 gives 25.
    return WrapAdd(WrapDiv(WrapMul(CouponShopUi::reputationEarningCouponYuzde, r), 100), r);
}

int GrantedCoupons(int c) {
    return WrapAdd(WrapDiv(WrapMul(CouponShopUi::couponEarningCouponYuzde, c), 100), c);
}

void GrantReward(int r, int c) {
    wallet::EarnReputation(GrantedReputation(r));
    CouponShopUi::alinacakCoupon = WrapAdd64(CouponShopUi::alinacakCoupon, GrantedCoupons(c));
    keys::alinacakCouponSays.Set(CouponShopUi::alinacakCoupon);
}
