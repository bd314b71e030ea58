/*
 * Hands the reset to each class in turn, so a new class with shared state needs its own line here.
 * Clearing baslangic and previousTimesavedRead makes the next run read the store again.
 */
#include "base/base.h"

#include "base/CouponShopUi.h"
#include "base/GuideCreator.h"
#include "base/Lang.h"
#include "base/OfflineinvestEarnings.h"
#include "base/Player.h"
#include "base/RewardBonuses.h"
#include "base/VideoRewardManager.h"
#include "base/itemSahneAyarlamasi.h"

namespace base {

void ResetStatics() {
    Player::ResetStatics();
    CouponShopUi::ResetStatics();
    RewardBonuses::ResetStatics();
    itemSahneAyarlamasi::ResetStatics();
    OfflineinvestEarnings::ResetStatics();
    VideoRewardManager::ResetStatics();
    GuideCreator::ResetStatics();
    Lang::ResetStatics();
}

} // namespace base
