/*
 * Shows the coupons held and drives the preview of the pending ones. Start binds the words and
 * writes the pending amount once, while Update compares the held amount with the label and writes
 * it when it differs. Opening the preview stores a first-visit key, which keeps the button's pulse
 * off from then on.
 */
#include "shop/TotalCouponsText.h"

#include "base/CouponShopUi.h"
#include "base/Lang.h"
#include "base/stored_keys.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "shop/shop_format.h"

std::string TotalCouponsText::PendingText(int64_t pending) {
    // Up to 1,000,000 ScaledDotted returns nothing and the full dotted number is used; 2.345.678
    // becomes "2.345 M".
    return ScaledDotted(pending, {}).value_or(ExtensionMethod::formatStringWithDot(pending));
}

void TotalCouponsText::Start() {
    auto bind = [](ie::Label* l, LangId id) {
        if (l) kit::BindText(l, [id] { return Lang::Get()[id]; });
    };
    bind(_couponstitle, LangId::CouponsMap);
    bind(_couponssubtitle, LangId::CouponsSubtitle);
    bind(_clicktoview, LangId::CouponsPreviewClick);
    bind(_birikentitle, LangId::CouponsPreviewTitle);
    bind(_birikensubtitle, LangId::CouponsPreviewSubtitle);
    if (_couponsBirikmisOlan) _couponsBirikmisOlan->text = PendingText(CouponShopUi::alinacakCoupon);
    if (attention) attention->state = keys::CouponsFirstVisit.Get() == 0 ? "pulse" : "";
}

void TotalCouponsText::Update(float) {
    if (!_coupons) return;
    std::string text = std::to_string(GameManager::_Coupon) + " Cp";
    if (_coupons->text != text) _coupons->text = std::move(text);
}

void TotalCouponsText::OpenPreview() {
    SoundManager::Click();
    if (preview) preview->SetActive(true);
    if (attention) attention->state = "";
    keys::CouponsFirstVisit.Set(1);
}

void TotalCouponsText::ClosePreview() {
    SoundManager::Click();
    if (preview) preview->SetActive(false);
}
