// The coupon screen's totals: the coupons held, and a preview of the pending coupons the
// next trip will turn into coupons.
#pragma once

#include <cstdint>
#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class TotalCouponsText : public ie::Behaviour {
public:
    ie::Label* _couponstitle = nullptr;
    ie::Label* _couponssubtitle = nullptr;
    ie::Label* _clicktoview = nullptr;
    ie::Label* _birikentitle = nullptr;
    ie::Label* _birikensubtitle = nullptr;
    ie::Label* _couponsBirikmisOlan = nullptr;
    ie::Label* _coupons = nullptr;
    ie::Node* preview = nullptr;     ///< the pending-coupon panel
    ie::Animator* attention = nullptr; ///< runs until the preview was opened once

    // Dotted up to a million, then the first five characters and " M", or four and " B"/" T".
    static std::string PendingText(int64_t pending);

    void Start() override;
    void Update(float dt) override;
    void OpenPreview();
    void ClosePreview();
};
