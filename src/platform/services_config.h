// Reads the constructor arguments of the real services from the settings, so the frontend
// wires them in a few lines:
//   CurlHttp http(HttpOptionsFromConfig(cfg));
//   SystemNetwork net(LoopbackAllowed(cfg));
//   LocalRewardedVideo ads(VideoSecondsFromConfig(cfg));
//   DesktopStorePages store(StorePageUrlsFromConfig(cfg));
//   SystemDevice device(DeviceOptionsFromConfig(cfg));
#pragma once

#include "platform/device.h"
#include "platform/http_curl.h"
#include "platform/store_pages.h"

namespace ie {

class Config;

// "http.connectTimeoutSeconds", "http.timeoutSeconds", "http.maxBodyBytes" and the CA file:
// "http.caFile", else "leaderboard.caFile", else "timeService.caFile" (one client serves both).
HttpOptions HttpOptionsFromConfig(const Config& cfg);
// True when the leaderboard or the time service lives on this machine.
bool LoopbackAllowed(const Config& cfg);
float VideoSecondsFromConfig(const Config& cfg); ///< "ads.videoSeconds", default 3
StorePageUrls StorePageUrlsFromConfig(const Config& cfg);
DeviceOptions DeviceOptionsFromConfig(const Config& cfg);

} // namespace ie
