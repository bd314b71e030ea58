/*
 * Picks the match once, from the display's aspect; without a device, 720 / 1280 = 0.5625 gives
 * 0.9.
 */
#include "ui/CameraControl.h"

#include "platform/node.h"
#include "platform/services.h"

float CameraControl::MatchFor(float aspect) { return aspect <= 0.5f ? 0.6f : 0.9f; }

void CameraControl::Start() {
    const ie::IDevice* device = ie::services().device;
    float aspect = device ? device->AspectRatio() : 720.0f / 1280.0f;
    match = MatchFor(aspect);
}
