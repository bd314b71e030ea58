#include "core/FalseSecondsLater.h"

void FalseSecondsLater::OnEnable() {
    // Hiding the object stops the routine, so showing it again restarts the count.
    StartRoutine(HideLater());
}

ie::Routine FalseSecondsLater::HideLater() {
    co_await ie::Wait(seconds);
    node()->SetActive(false);
}
