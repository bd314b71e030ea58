// Service arguments read from the settings, including the shipped defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/config.h"
#include "platform/services_config.h"

namespace ie {
namespace {

// Turns JSON text into a Config and checks what the service option readers make of it, first for
// the shipped config.json and then for small hand-written settings. Load reports a parse failure
// with EXPECT because a fatal assertion cannot be used in a function that returns a value; the
// test then carries on with whatever was loaded.
Config Load(const std::string& json) {
    Config c;
    std::string error;
    EXPECT_TRUE(c.LoadText(json, "test", &error)) << error;
    return c;
}

TEST(ServicesConfig, ShippedDefaultsGiveUsableServices) {
    std::ifstream in(std::string(IE_CONTENT_DIR) + "/config.json");
    std::stringstream ss;
    ss << in.rdbuf();
    const Config c = Load(ss.str());
    const HttpOptions http = HttpOptionsFromConfig(c);
    EXPECT_GT(http.connectTimeoutSeconds, 0);
    // A total limit below the connect limit would cut off a connection attempt that is still
    // within its own allowance.
    EXPECT_GE(http.timeoutSeconds, http.connectTimeoutSeconds);
    EXPECT_EQ(http.maxBodyBytes, 1024u * 1024u);
    EXPECT_TRUE(LoopbackAllowed(c)); // the default server runs on this machine
    EXPECT_GT(VideoSecondsFromConfig(c), 0.0f);
    const StorePageUrls urls = StorePageUrlsFromConfig(c);
    EXPECT_NE(StorePageUrl(urls, "game"), "");
    EXPECT_NE(StorePageUrl(urls, "other"), "");
    const DeviceOptions d = DeviceOptionsFromConfig(c);
    EXPECT_EQ(d.thousandsSeparator, ",");
    EXPECT_EQ(d.decimalMark, ".");
}

TEST(ServicesConfig, CaFilePrecedenceAndBadValues) {
    const Config c = Load(R"({"leaderboard": {"host": "scores.example.com", "caFile": "/lb.pem"},
                              "timeService": {"host": "time.example.com", "caFile": "/ts.pem"},
                              "http": {"connectTimeoutSeconds": -4, "timeoutSeconds": 0},
                              "ads": {"videoSeconds": -1}})");
    const HttpOptions o = HttpOptionsFromConfig(c);
    // The leaderboard's file wins over the time service's when both are set.
    EXPECT_EQ(o.caFile, "/lb.pem");
    // Values that are zero or negative are replaced, not clamped: -4 becomes 5, 0 becomes 10, and
    // the video length of -1 becomes 3.0.
    EXPECT_EQ(o.connectTimeoutSeconds, 5);
    EXPECT_EQ(o.timeoutSeconds, 10);
    EXPECT_FALSE(LoopbackAllowed(c));
    EXPECT_EQ(VideoSecondsFromConfig(c), 3.0f);

    const Config general = Load(R"({"http": {"caFile": "/all.pem"}, "timeService": {"caFile": "/ts.pem"}})");
    // The general http entry also outranks the time service's.
    EXPECT_EQ(HttpOptionsFromConfig(general).caFile, "/all.pem");
    const Config timeOnly = Load(R"({"timeService": {"host": "localhost:8443", "caFile": "/ts.pem"}})");
    // With neither of the others set, the time service's file is used.
    EXPECT_EQ(HttpOptionsFromConfig(timeOnly).caFile, "/ts.pem");
    // One loopback host is enough, even with a port attached and no leaderboard host given.
    EXPECT_TRUE(LoopbackAllowed(timeOnly));
}

} // namespace
} // namespace ie
