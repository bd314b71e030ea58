#include "core/saatigoster.h"

#include <cmath>

#include "core/GunveSaat.h"
#include "platform/field_registry.h"

std::string saatigoster::SecondsLeftText() {
    return ie::FormatNumber(static_cast<double>(GunveSaat::maxSaat - static_cast<float>(GunveSaat::saat_int)));
}

void saatigoster::Start() {
    if (bar_) bar_->maxValue = GunveSaat::maxSaat;
}

void saatigoster::Update(float) {
    if (bar_) {
        // The day may get shorter after a speed upgrade: follow it.
        bar_->maxValue = GunveSaat::maxSaat;
        bar_->SetValue(GunveSaat::saat);
    }
    // The text changes once a second: format it only then.
    if (label_ && (GunveSaat::saat_int != shownInt_ || GunveSaat::maxSaat != shownMax_)) {
        shownInt_ = GunveSaat::saat_int;
        shownMax_ = GunveSaat::maxSaat;
        label_->text = SecondsLeftText();
    }
}
