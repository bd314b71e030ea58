// Settings -> service constructor arguments.
#include "platform/services_config.h"

#include "platform/config.h"
#include "platform/network.h"

namespace ie {

// A key missing from the settings keeps the value HttpOptions starts with, while a zero or
// negative timeout that was set falls back to 5 or 10 seconds.
HttpOptions HttpOptionsFromConfig(const Config& cfg) {
    HttpOptions o;
    o.connectTimeoutSeconds = cfg.GetInt("http.connectTimeoutSeconds", o.connectTimeoutSeconds);
    o.timeoutSeconds = cfg.GetInt("http.timeoutSeconds", o.timeoutSeconds);
    if (o.connectTimeoutSeconds <= 0) o.connectTimeoutSeconds = 5;
    if (o.timeoutSeconds <= 0) o.timeoutSeconds = 10;
    const int maxBody = cfg.GetInt("http.maxBodyBytes", 0);
    // Zero stands for not set and keeps the built-in limit. The test also stops a negative number,
    // which the cast to size_t would turn into a huge limit.
    if (maxBody > 0) o.maxBodyBytes = static_cast<size_t>(maxBody);
    for (const char* key : {"http.caFile", "leaderboard.caFile", "timeService.caFile"}) {
        o.caFile = cfg.GetString(key);
        if (!o.caFile.empty()) break;
    }
    return o;
}

bool LoopbackAllowed(const Config& cfg) {
    return IsLoopbackHost(cfg.GetString("leaderboard.host")) || IsLoopbackHost(cfg.GetString("timeService.host"));
}

float VideoSecondsFromConfig(const Config& cfg) {
    const double s = cfg.GetDouble("ads.videoSeconds", 3.0);
    // NaN fails both comparisons, so it too gives 3.
    return s > 0.0 && s < 600.0 ? static_cast<float>(s) : 3.0f;
}

StorePageUrls StorePageUrlsFromConfig(const Config& cfg) {
    // The braces fill StorePageUrls by position, so the order of the two reads matters.
    return {cfg.GetString("store.gamePage"), cfg.GetString("store.otherGamePage")};
}

DeviceOptions DeviceOptionsFromConfig(const Config& cfg) {
    DeviceOptions o;
    o.language = cfg.GetString("device.language");
    o.thousandsSeparator = cfg.GetString("device.thousandsSeparator", ",");
    o.decimalMark = cfg.GetString("device.decimalMark", ".");
    return o;
}

} // namespace ie
