// Money, BTC, coupons and reputation: every payment in the game goes through here. Each
// operation checks first and changes after, so a refused spend changes nothing, and it
// changes the field and its stored key together (GameManager::_Para and "YeniPara", ...).
//
//   if (!wallet::SpendBtc(price)) return;   // not enough: nothing happened
//   wallet::EarnMoney(pay);
//   GrantReward(20, 20);                     // the grant rule: reputation and pending coupons
#pragma once

#include <cstdint>

namespace wallet {

// When money is enough for a price: at least the price (the rule), or more than it (courses).
enum class Afford { AtLeast, MoreThan };

bool CanAffordMoney(double price, Afford rule = Afford::AtLeast);
bool SpendMoney(double price, Afford rule = Afford::AtLeast); ///< false, and no change, when short
void EarnMoney(double amount);
void LoseMoney(double amount); ///< taken whatever is left: an attack's or the jail's share
void SetMoney(double value);   ///< the first start and the save migrations

// BTC, a 32-bit count: sums wrap as the game's 32-bit arithmetic does.
bool SpendBtc(int price); ///< needs at least price
void EarnBtc(int amount);
void SetBtc(int value);   ///< corrections (the clock's ceiling) and migrations

// Coupons and reputation, 64-bit counters.
bool SpendCoupons(int64_t price); ///< needs at least price
void EarnCoupons(int64_t amount);
void EarnReputation(int64_t amount);

} // namespace wallet

// The grant rule: the reward of reputation base r and coupon base c, raised by the coupon
// upgrades: adds (CR * r) / 100 + r to GameManager::_Reputation ("KarmaRp") and
// (CC * c) / 100 + c to CouponShopUi::alinacakCoupon ("alinacakCouponSays"), in 32-bit
// arithmetic that wraps; CR and CC are the reputation and coupon upgrade percentages.
void GrantReward(int r, int c);

// The two amounts a grant adds, without applying them.
int GrantedReputation(int r);
int GrantedCoupons(int c);
