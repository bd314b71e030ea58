// The stored text form of money and 64-bit counters, and the reputation/coupon grant.
#pragma once

#include <cstdint>
#include <string>

#include "base/stored_keys.h"

// Money and 64-bit counters live in the checked store as decimal text. An empty, unparsable
// or tampered text reads as 0; a money text that is not a finite number reads as 0 too.
double ReadMoney(const std::string& key);
void WriteMoney(const std::string& key, double value);     ///< text that reads back exactly
int64_t ReadInt64(const std::string& key);
void WriteInt64(const std::string& key, int64_t value);

// An activity flag of GameManager and its key ("isAlindimi", ...), written together.
void StoreFlag(const keys::FlagKey& key, bool* field, bool value);

// Text to number, as the store readers above use them (exposed for the migrations).
double ParseMoneyText(const std::string& text);
int64_t ParseInt64Text(const std::string& text);

// The reward of reputation base r and coupon base c, raised by the coupon upgrades:
// adds (CR * r) / 100 + r to GameManager::_Reputation ("KarmaRp") and (CC * c) / 100 + c to
// CouponShopUi::alinacakCoupon ("alinacakCouponSays"), in 32-bit arithmetic that wraps.
void GrantReward(int r, int c);

// The two amounts a grant adds, without applying them.
int GrantedReputation(int r);
int GrantedCoupons(int c);
