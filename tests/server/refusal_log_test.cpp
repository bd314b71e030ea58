// The refusal log's budget per status and its summary of what it held back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/refusal_log.h"

namespace ies {
namespace {

struct Capture {
    std::vector<std::string> lines;
    RefusalLog log{RefusalLogLimits{/*linesPerSecond=*/2, /*burst=*/3, /*summaryEveryMs=*/10000},
                   [this](const std::string& line) { lines.push_back(line); }};
};

TEST(RefusalLog, AFloodWritesItsBurstThenItsRateAndOneSummary) {
    Capture c;
    for (int i = 0; i < 1000; ++i) c.log.Refusal(429, "429 line " + std::to_string(i), 0); // all in one moment
    ASSERT_EQ(c.lines.size(), 3u) << "the burst";
    EXPECT_EQ(c.lines[2], "429 line 2");
    for (int i = 0; i < 1000; ++i) c.log.Refusal(429, "later", 1000); // one second on: two more
    EXPECT_EQ(c.lines.size(), 5u);
    c.log.Tick(9999);
    EXPECT_EQ(c.lines.size(), 5u) << "no summary before its period";
    c.log.Tick(10000);
    ASSERT_EQ(c.lines.size(), 6u);
    EXPECT_EQ(c.lines.back(), "1995 more refusals in the last 10 s not logged one by one (429: 1995)");
    c.log.Tick(30000);
    EXPECT_EQ(c.lines.size(), 6u) << "nothing held back: no summary";
}

TEST(RefusalLog, OneStatusFloodingLeavesTheOthersTheirLines) {
    Capture c;
    for (int i = 0; i < 500; ++i) c.log.Refusal(429, "flood", 0);
    c.log.Refusal(403, "403 GET /gamedata/addscore.php from 10.0.0.1: bad hash", 0);
    c.log.Refusal(414, "414 GET /gamedata/addscore.php from 10.0.0.2: URI too long", 0);
    ASSERT_EQ(c.lines.size(), 5u);
    EXPECT_EQ(c.lines[3], "403 GET /gamedata/addscore.php from 10.0.0.1: bad hash");
    EXPECT_EQ(c.lines[4], "414 GET /gamedata/addscore.php from 10.0.0.2: URI too long");
}

TEST(RefusalLog, FlushSumsUpEveryStatusAtOnce) {
    Capture c;
    for (int i = 0; i < 13; ++i) c.log.Refusal(400, "bad", 0);
    for (int i = 0; i < 8; ++i) c.log.Refusal(429, "busy", 0);
    c.log.Flush(2400);
    ASSERT_FALSE(c.lines.empty());
    EXPECT_EQ(c.lines.back(), "15 more refusals in the last 2 s not logged one by one (400: 10, 429: 5)");
    const size_t before = c.lines.size();
    c.log.Flush(2500);
    EXPECT_EQ(c.lines.size(), before) << "a second flush has nothing to say";
}

TEST(RefusalLog, AQuietStatusRefillsToItsBurstOnly) {
    Capture c;
    for (int i = 0; i < 3; ++i) c.log.Refusal(404, "x", 0);
    for (int i = 0; i < 10; ++i) c.log.Refusal(404, "after an hour", 3600 * 1000);
    EXPECT_EQ(c.lines.size(), 6u) << "an hour of quiet is worth one burst, not thousands of lines";
}

} // namespace
} // namespace ies
