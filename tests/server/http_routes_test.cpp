// The transport's own refusals and their log lines.
#include <gtest/gtest.h>

#include <string>

#include "server/http_routes.h"

namespace ies {
namespace {

TEST(HttpRoutes, OversizedHeadsAre414ForTheRequestLineAnd431Otherwise) {
    const std::string longLine = "GET /gamedata/addscore.php?uniqueID=" + std::string(kMaxTargetBytes, '1') + " HTTP/1.1\r\n";
    struct Case { std::string head; int status; } cases[] = {
        {longLine + "Host: x\r\n", 414},
        {"GET /" + std::string(20000, 'a'), 414}, // the line never ended within the limit
        {"GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'b'), 431},
        {"GET / HTTP/1.1\r\n" + std::string(20000, 'c'), 431},
    };
    for (const auto& c : cases) EXPECT_EQ(OversizedHeadStatus(c.head), c.status) << c.head.substr(0, 40);
}

TEST(HttpRoutes, RequestLineStartOfAnUnfinishedHead) {
    struct Case { const char* head; const char* method; const char* target; } cases[] = {
        {"GET /gamedata/addscore.php?uniqueID=1 HTTP/1.1\r\n", "GET", "/gamedata/addscore.php?uniqueID=1"},
        {"GET /cut-short", "GET", "/cut-short"},
        {"POST", "POST", ""},
        {"GARBAGE\r\nMore", "GARBAGE", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        std::string_view method, target;
        RequestLineStart(c.head, &method, &target);
        EXPECT_EQ(method, c.method) << c.head;
        EXPECT_EQ(target, c.target) << c.head;
    }
}

TEST(HttpRoutes, RefusalLinesNameMethodPathAndAddressPrintably) {
    struct Case { int status; std::string method, target; const char* line; const char* body; } cases[] = {
        {414, "GET", "/gamedata/addscore.php?uniqueID=1&hash=abc", "414 GET /gamedata/addscore.php from 192.0.2.7: URI too long", "URI too long\n"},
        {404, "GET", "/a\r\nFAKE 200 line", "404 GET /a??FAKE 200 line from 192.0.2.7: not found", "not found\n"},
        {413, "G\x1b[2JT", "/time.php", "413 G?[2JT /time.php from 192.0.2.7: body too large", "body too large\n"},
        {431, "GET", "/" + std::string(200, 'p'), nullptr, "header too large\n"},
        {400, "", "", "400   from 192.0.2.7: refused", "refused\n"},
    };
    for (const auto& c : cases) {
        const Routed r = TransportRefusal(c.status, c.method, c.target, "192.0.2.7");
        EXPECT_EQ(r.reply.status, c.status);
        EXPECT_EQ(r.reply.body, c.body);
        if (c.line) {
            EXPECT_EQ(r.logLine, c.line);
        }
        EXPECT_EQ(r.logLine.find("hash="), std::string::npos) << "never the query";
        EXPECT_LT(r.logLine.size(), 160u) << "long paths are cut";
    }
}

} // namespace
} // namespace ies
