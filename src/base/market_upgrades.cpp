/*
 * Works out payouts raised by market upgrades. The overloads without a percent or level take it
 * from GameManagerState.
 */
#include "base/market_upgrades.h"

#include <algorithm>
#include <limits>

#include "base/GameManagerState.h"
#include "base/arith.h"

namespace market {

// The product is taken in 64 bits and the division drops the fraction: pay 250 at 15 percent adds
// 3750 / 100 = 37, giving 287.
int32_t MailPay(int32_t pay, int32_t percent) { return WrapAdd(pay, Wrap32(int64_t{pay} * percent / 100)); }
int32_t MailPay(int32_t pay) { return MailPay(pay, GameManagerState::MarketMailBirim); }

int64_t LlamaGiftMoney(int64_t money, int32_t percent) {
    // A 64-bit amount times a 32-bit percent can pass 64 bits, so the sum is made in 128 and then
    // clamped.
    const __int128 total = static_cast<__int128>(money) + static_cast<__int128>(money) * percent / 100;
    if (total > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
    if (total < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(total);
}
int64_t LlamaGiftMoney(int64_t money) { return LlamaGiftMoney(money, GameManagerState::MarketLamaBirim); }

int32_t SiliconPay(int32_t dailyEarning, int32_t level) {
    // Held at the 32-bit range: a day's pay that wrapped would take money away.
    const int64_t pay = int64_t{dailyEarning} + int64_t{WrapDiv(dailyEarning, 33)} * level;
    return static_cast<int32_t>(std::clamp<int64_t>(pay, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
int32_t SiliconPay(int32_t dailyEarning) { return SiliconPay(dailyEarning, GameManagerState::MarketSliconUpgrade); }

} // namespace market
