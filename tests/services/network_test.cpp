// Reachability: loopback hosts are recognised, and allowing loopback never loses a route.
#include <gtest/gtest.h>

#include "platform/network.h"

namespace ie {
namespace {

// Runs IsLoopbackHost over a table of bare hosts, host:port pairs, bracketed IPv6 and whole URLs,
// then compares reachability with loopback disallowed and allowed.
TEST(Network, LoopbackHosts) {
    struct Case {
        const char* host;
        bool loopback;
    } cases[] = {
        {"127.0.0.1:8443", true}, {"127.0.0.1", true}, {"127.1.2.3:80", true},
        {"localhost", true}, {"LOCALHOST:443", true}, {"game.localhost", true},
        {"[::1]:8443", true}, {"::1", true}, {"https://127.0.0.1:8443/time.php", true},
        {"https://user@localhost/x?y=1", true},
        {"example.com", false}, {"127.example.com", false}, {"10.0.0.1:8443", false},
        {"localhost.example.com", false}, {"[2001:db8::1]:443", false}, {"", false},
        {"https://example.com/?h=127.0.0.1", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLoopbackHost(c.host), c.loopback) << c.host;
}

TEST(Network, AllowingLoopbackNeverMakesItUnreachable) {
    const bool strict = SystemNetwork(false).Reachable();
    const bool loose = SystemNetwork(true).Reachable();
    // Stated as an implication because the answers depend on the machine running the test. Both
    // may be false without a network; only strict true with loose false fails.
    EXPECT_TRUE(!strict || loose);
}

} // namespace
} // namespace ie
