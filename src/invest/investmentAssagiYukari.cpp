/*
 * Slides a panel between upY and downY: the two arrow handlers set target_, and Update moves
 * towards it at constant speed, clamped so it cannot overshoot. Going down, the list stays visible
 * until HideLater runs.
 */
#include "invest/investmentAssagiYukari.h"

#include <algorithm>
#include <cmath>

#include "kit/SoundManager.h"
#include "platform/node.h"

namespace {
using ie::Show;
} // namespace

void investmentAssagiYukari::Start() {
    Show(downArrow, false);
    Show(upArrow, true);
    Show(list, false);
    target_ = downY;
    node()->pos.y = downY;
}

void investmentAssagiYukari::YukariCik() {
    SoundManager::Click();
    ie::Animator* a = node()->AddAnimator();
    a->SetBool("Yukari", true);
    a->SetBool("Assagi", false);
    Show(downArrow, true);
    Show(upArrow, false);
    Show(list, true);
    target_ = upY;
    ++slide_;
}

void investmentAssagiYukari::Assagiin() {
    SoundManager::Click();
    ie::Animator* a = node()->AddAnimator();
    a->SetBool("Yukari", false);
    a->SetBool("Assagi", true);
    Show(downArrow, false);
    Show(upArrow, true);
    target_ = downY;
    StartRoutine(HideLater());
}

ie::Routine investmentAssagiYukari::HideLater() {
    // Going down takes number 1, say; going up within 1.1 seconds makes slide_ 2, so the waiting
    // routine sees a mismatch and leaves the reopened list visible.
    const int mine = ++slide_;
    co_await ie::Wait(kHideAfter);
    if (mine == slide_) Show(list, false);
}

void investmentAssagiYukari::Update(float dt) {
    float& y = node()->pos.y;
    const float step = std::fabs(downY - upY) / kSlideSeconds * dt;
    y = y < target_ ? std::min(target_, y + step) : std::max(target_, y - step);
}
