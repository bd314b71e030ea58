/*
 * Rescales two nodes once at start; without a device both keep their scale.
 */
#include "ui/EkranBoyutuAyarlayicisi.h"

#include "platform/node.h"
#include "platform/services.h"

bool EkranBoyutuAyarlayicisi::VeryLong(float aspect) {
    if (!(aspect > 0)) return false; // no screen shape known
    // The second test catches upright screens: 0.45 gives 1 / 0.45 = 2.22, which counts as very
    // long.
    return aspect >= 2.0f || 1.0f / aspect >= 2.0f;
}

void EkranBoyutuAyarlayicisi::Start() {
    const ie::IDevice* device = ie::services().device;
    if (!device || !VeryLong(device->AspectRatio())) return;
    if (_rect) _rect->scale = 0.78f;
    if (_dunyalar) _dunyalar->scale = 1.29f;
}
