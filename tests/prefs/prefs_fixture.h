// A memory store, a scripted random and a test configuration installed in ie::services()
// for the duration of a test; the previous services come back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/EncryptedPlayerPrefs.h"
#include "platform/config.h"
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
        saved_ = ie::services();
        std::string error;
        ASSERT_TRUE(config.LoadText(TestConfigJson(), "test config", &error)) << error;
        ASSERT_TRUE(EncryptedPlayerPrefs::Configure(config, &error)) << error;
        ie::services().prefs = &store;
        ie::services().random = &random;
        ie::services().config = &config;
    }
    void TearDown() override { ie::services() = saved_; }

    ie::Config config;
    ie::MemoryStore store;
    ScriptedRandom random;

private:
    ie::Services saved_;
};

} // namespace prefs_test
