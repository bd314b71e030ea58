/*
 * Saves the UTC time under the key timesaved while the day clock reads exactly 0, once after it
 * passes 2 and once after it passes 49; the two flags prevent repeats until the clock reads 0
 * again.
 */
#include "core/TimeSave.h"

#include "base/stored_keys.h"
#include "core/GunveSaat.h"
#include "platform/datetime.h"
#include "platform/services.h"

IE_STATE_DEFINE(TimeSave, IE_TIMESAVE_FIELDS);

void TimeSave::SaveTimer() {
    ie::IClock* clock = ie::services().clock;
    if (!clock) return;
    keys::timesaved.Set(ie::FormatIsoUtc(clock->NowUtc()));
}

void TimeSave::Step() {
    const float saat = GunveSaat::saat;
    if (saat == 0.0f) {
        SaveTimer();
        checker1 = false;
        checker2 = false;
    }
    if (saat > 2.0f && !checker1) {
        SaveTimer();
        checker1 = true;
    }
    if (saat > 49.0f && !checker2) {
        SaveTimer();
        checker2 = true;
    }
}

void TimeSave::Update(float) {
    if (!GunveSaat::StepsFor(*this)) return;
    Step();
}

