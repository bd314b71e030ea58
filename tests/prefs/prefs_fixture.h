// A memory store, a scripted random and a test configuration, served through ie::services()
// by an engine that lives for the duration of the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/services.h"

namespace prefs_test {

// Hands out the queued whole numbers in order (then the minimum) and records each range asked.
class ScriptedRandom : public ie::IRandom {
public:
    std::deque<int> next;
    std::vector<std::pair<int, int>> asked;
    void Seed(uint64_t) override {}
    int Range(int lo, int hi) override {
        asked.emplace_back(lo, hi);
        if (next.empty()) return lo;
        int v = next.front();
        next.pop_front();
        return v;
    }
    float Value() override { return 0.0f; }
    float Range(float lo, float) override { return lo; }
};

inline const char* kTestPrivateKey = "TestPrivateKey000001";
inline const std::vector<std::string> kTestKeys = {"KeyZero0", "KeyOne11", "KeyTwo22", "KeyThree", "KeyFour4"};

inline std::string TestConfigJson() {
    return R"({"prefs": {"privateKey": "TestPrivateKey000001",
               "keys": ["KeyZero0", "KeyOne11", "KeyTwo22", "KeyThree", "KeyFour4"]}})";
}

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(config.LoadText(TestConfigJson(), "test config", &error)) << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ie::Services s;
        s.prefs = &store;
        s.random = &random;
        s.config = &config;
        engine = std::make_unique<ie::Engine>(s);
    }
    void TearDown() override { engine.reset(); }

    ie::Config config;
    ie::MemoryStore store;
    ScriptedRandom random;
    std::unique_ptr<ie::Engine> engine; ///< ie::services() is the current engine's
};

} // namespace prefs_test
