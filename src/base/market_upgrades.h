// What the black market's three upgrades add, read from the levels and percentages kept in
// GameManagerState (loaded at boot, raised by the market). The mail and llama upgrades raise
// their pay by the percentage they show; the Silicon level raises each Valley building's
// daily pay by about 3 % a level. Callers apply these where the money is made:
//
//   pay = market::MailPay(pay);                 // a job mail's pay
//   money = market::LlamaGiftMoney(money);      // the llama gift
//   daily = market::SiliconPay(daily);          // a Silicon Valley building's day
#pragma once

#include <cstdint>

namespace market {

// pay + pay x percent / 100 in 32-bit arithmetic that wraps (truncating toward zero).
int32_t MailPay(int32_t pay, int32_t percent);
int32_t MailPay(int32_t pay); ///< at GameManager::MarketMailBirim

// money + money x percent / 100, in 64 bits (the product saturates rather than overflow).
int64_t LlamaGiftMoney(int64_t money, int32_t percent);
int64_t LlamaGiftMoney(int64_t money); ///< at GameManager::MarketLamaBirim

// K + (K div 33) x level, held at the 32-bit range rather than wrapping.
int32_t SiliconPay(int32_t dailyEarning, int32_t level);
int32_t SiliconPay(int32_t dailyEarning); ///< at GameManager::MarketSliconUpgrade

} // namespace market
