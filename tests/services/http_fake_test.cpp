// Scripted HTTP: longest prefix wins, answers only from Poll, delays counted in polls.
#include <gtest/gtest.h>

#include <vector>

#include "platform/http_fake.h"

namespace ie {
namespace {

// Each test runs one FakeHttp through the same cycle: register answers by URL prefix, queue
// requests with Get, then call Poll to hand results to the callbacks. The callbacks write into
// locals captured by reference, so the expectations after each Poll show which answers had arrived
// by then. Get alone only raises Pending, so an expectation placed before Poll must still see the
// old values.
TEST(FakeHttp, AnswersByLongestPrefixOnlyInPoll) {
    FakeHttp http;
    http.RespondOk("https://h/", "root");
    http.RespondOk("https://h/gamedata/display.php", "ranking");
    std::vector<std::string> got;
    http.Get("https://h/gamedata/display.php?x=1", [&](const HttpResult& r) { got.push_back(r.body); });
    http.Get("https://h/time.php", [&](const HttpResult& r) { got.push_back(r.body); });
    http.Get("https://other/", [&](const HttpResult& r) {
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
        got.push_back("unreachable");
    });
    EXPECT_TRUE(got.empty()); // never inside Get
    EXPECT_EQ(http.Pending(), 3);
    http.Poll();
    EXPECT_EQ(got, (std::vector<std::string>{"ranking", "root", "unreachable"}));
    EXPECT_EQ(http.Pending(), 0);
    EXPECT_EQ(http.Requests().size(), 3u);
    EXPECT_EQ(http.LastRequest(), "https://other/");
}

TEST(FakeHttp, DelayedAnswersAndRequestsFromCallbacks) {
    FakeHttp http;
    // The last argument holds the answer back for two further polls: a request queued before the
    // first Poll is answered by the third.
    http.RespondOk("https://h/slow", "late", 2);
    http.RespondOk("https://h/fast", "soon");
    int slow = 0, chained = 0;
    http.Get("https://h/slow", [&](const HttpResult&) { ++slow; });
    http.Get("https://h/fast", [&](const HttpResult&) {
        http.Get("https://h/fast/again", [&](const HttpResult& r) {
            EXPECT_EQ(r.body, "soon");
            ++chained;
        });
    });
    http.Poll(); // fast answers; the chained request waits for the next poll
    EXPECT_EQ(chained, 0);
    EXPECT_EQ(slow, 0);
    http.Poll();
    EXPECT_EQ(chained, 1);
    EXPECT_EQ(slow, 0);
    http.Poll();
    EXPECT_EQ(slow, 1);
    EXPECT_EQ(http.Pending(), 0);
}

TEST(FakeHttp, HandlersSeeTheUrlAndRulesCanBeReplaced) {
    FakeHttp http;
    http.Respond("https://h/", FakeHttp::Handler([](const std::string& url) {
                     HttpResult r;
                     r.ok = true;
                     r.status = 200;
                     r.body = url.substr(url.find('?') + 1);
                     return r;
                 }));
    std::string body;
    http.Get("https://h/a?name=Ada", [&](const HttpResult& r) { body = r.body; });
    http.Poll();
    EXPECT_EQ(body, "name=Ada");

    HttpResult notFound;
    notFound.status = 404;
    // The same prefix registered again displaces the handler, so the next request gets this fixed
    // result.
    http.Respond("https://h/", notFound);
    HttpResult last;
    http.Get("https://h/a", [&](const HttpResult& r) { last = r; });
    http.Poll();
    EXPECT_FALSE(last.ok);
    EXPECT_EQ(last.status, 404);
}

} // namespace
} // namespace ie
