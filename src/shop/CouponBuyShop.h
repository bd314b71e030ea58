// One row of the coupon screen: coupons buy a permanent percentage bonus of one kind,
// level by level. A tap buys one level; holding the button keeps buying.
#pragma once

#include <cstdint>
#include <string>

#include "base/stored_keys.h"
#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

enum class CouponKind { MailEarnings, FreelncrEarnings, investEarnings, reputationEarnings, couponEarnings, gameEarnings, Count };

class CouponBuyShop : public ie::Behaviour {
public:
    CouponKind kind = CouponKind::MailEarnings;
    int birim = 5;   ///< percentage points per level (content)
    int kupon = 100; ///< base price in coupons (content)

    int upgradekac = 0;       ///< level L
    int toplamyuzde = 0;      ///< the kind's total percentage
    int64_t upgradefiyati = 0; ///< price of the next level
    bool ready = false;       ///< purchases wait until the row has settled (0.6 s)
    float btntimer = 0.0f, btntimerCheck = 0.0f;

    ie::Label* _upgkac = nullptr;
    ie::Label* _birimkac = nullptr;
    ie::Label* _yuzdekac = nullptr;
    ie::Label* _couponfiyati = nullptr;
    ie::Label* _nextyuzde = nullptr; ///< the percentage after the next level
    ie::Button* _upgbtn = nullptr;

    static constexpr float kHoldDelay = 0.3f;
    static constexpr float kHoldStep = 0.1f;

    // The price shown when the screen opens (divisor 60) and after a purchase (divisor 90).
    static int64_t OpeningPrice(int kupon, int level);
    static int64_t NextPrice(int kupon, int level);
    // "1.234 Cp" up to a million, then the first six characters of the dotted price and
    // " M Cp", " B Cp" or " T Cp".
    static std::string PriceText(int64_t price);
    static const keys::IntKey& LevelKey(CouponKind k);
    static const keys::IntKey& PercentKey(CouponKind k);
    static int& SharedPercent(CouponKind k);

    void Awake() override; ///< the row's load: level and total from the store
    void Start() override;
    void Update(float dt) override;
    void Upgrade();
    void TextUpdate();

private:
    ie::Routine UpgradeKacCheck();
};
