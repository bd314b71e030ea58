// The server's settings: flags, the JSON file with the same names, and the secret file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "server/server_fixture.h"
#include "server/server_options.h"

namespace ies {
namespace {

// Checks how settings from flags, a JSON file and a secret file end up in ServerOptions, and which
// values are turned down. ParseServerArgs comes first and fills in the plain settings;
// FinishServerOptions then loads the secret from the file that secretFile names. ParseListen is
// tested directly, as a function of its text alone. The tests share no state: options are built
// fresh, and files live in a temporary folder of the test that needs them.
TEST(ServerOptions, ConfigFileThenFlagsThatOverrideIt) {
    iet::TempDir dir;
    iet::WriteFile(dir / "secret", "  abc123DEF\n");
    chmod((dir / "secret").c_str(), 0600);
    // The raw string is interrupted to insert the real secret path, which goes into the JSON
    // unescaped. The "_comment" key belongs to no setting and must not make the file fail.
    iet::WriteFile(dir / "server.json", R"({"_comment": "test", "listen": "[::1]:9443", "cert": "/c.pem", "key": "/k.pem",
        "db": "postgresql://u@127.0.0.1:5432/lb", "secret-file": ")" + (dir / "secret") + R"(", "threads": 12,
        "playerPostsPerMinute": 2.5, "maxReputationPercent": 300})");
    ServerOptions o;
    std::string error;
    // Both ways to write a flag are covered, value as the next argument and value after an equals
    // sign. Threads is 12 in the file and 3 here.
    ASSERT_TRUE(ParseServerArgs({"--config", dir / "server.json", "--threads", "3", "--address-posts-per-minute=0"}, &o, &error)) << error;
    EXPECT_EQ(o.host, "::1");
    EXPECT_EQ(o.port, 9443);
    EXPECT_EQ(o.certFile, "/c.pem");
    EXPECT_EQ(o.db, "postgresql://u@127.0.0.1:5432/lb");
    EXPECT_EQ(o.threads, 3) << "the flag after --config wins";
    EXPECT_DOUBLE_EQ(o.service.playerPostsPerMinute, 2.5);
    EXPECT_DOUBLE_EQ(o.service.addressPostsPerMinute, 0);
    EXPECT_EQ(o.service.policy.maxReputationPercent, 300);
    ASSERT_TRUE(FinishServerOptions(&o, &error)) << error;
    EXPECT_EQ(o.service.secret, "abc123DEF") << "trimmed";
}

// A bare port means loopback, and port 0 is allowed. An IPv6 address needs brackets, since in
// "::1:443" the port cannot be told from the address. An empty host, an empty port, trailing
// letters and a port above 65535 are refused.
TEST(ServerOptions, ListenForms) {
    struct Case { const char* text; bool ok; const char* host; int port; } cases[] = {
        {"127.0.0.1:8443", true, "127.0.0.1", 8443}, {"8443", true, "127.0.0.1", 8443}, {"0.0.0.0:0", true, "0.0.0.0", 0},
        {"[::1]:443", true, "::1", 443}, {"::1:443", false, "", 0}, {"host:70000", false, "", 0}, {":80", false, "", 0},
        {"127.0.0.1:", false, "", 0}, {"127.0.0.1:8x", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string host;
        // No accepted case expects -1, so a parser that forgets to set the port cannot pass by
        // chance.
        int port = -1;
        EXPECT_EQ(ParseListen(c.text, &host, &port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

// For the connection cap both ends of the range are tried from both sides: 1 and 1000000 pass, 0
// and 1000001 fail. A fraction such as 1.5 is refused, not rounded.
TEST(ServerOptions, TransportLimitsTakeWholeNumbersInRange) {
    struct Case { const char* flag; const char* value; bool ok; } cases[] = {
        {"--max-connections", "1", true}, {"--max-connections", "1000000", true}, {"--max-connections", "0", false},
        {"--max-connections", "1000001", false}, {"--max-connections", "many", false}, {"--keep-alive-seconds", "300", true},
        {"--keep-alive-seconds", "0", false}, {"--read-timeout-seconds", "1.5", false},
    };
    for (const auto& c : cases) {
        ServerOptions o;
        std::string error;
        // One flag alone must parse, so ParseServerArgs may not complain here about an absent
        // certificate or database.
        EXPECT_EQ(ParseServerArgs({c.flag, c.value}, &o, &error), c.ok) << c.flag << " " << c.value;
        if (c.ok && std::string(c.flag) == "--max-connections") {
            EXPECT_EQ(o.maxConnections, std::atoi(c.value));
        }
        if (!c.ok) {
            EXPECT_FALSE(error.empty());
        }
    }
}

TEST(ServerOptions, SecretsThatCannotWorkAreRefused) {
    iet::TempDir dir;
    // Writes the contents as a secret file and reports whether FinishServerOptions accepts it.
    const auto finish = [&](const std::string& contents) {
        iet::WriteFile(dir / "s", contents);
        chmod((dir / "s").c_str(), 0600);
        ServerOptions o;
        o.secretFile = dir / "s";
        std::string error;
        const bool ok = FinishServerOptions(&o, &error);
        // Empty contents are left out because find("") succeeds at position 0 in any string, which
        // would fail the check for no good reason.
        if (!ok && !contents.empty()) {
            EXPECT_EQ(error.find(contents), std::string::npos) << "the message never quotes it";
        }
        return ok;
    };
    EXPECT_TRUE(finish("2251643430105099096659382336432"));
    EXPECT_FALSE(finish(""));
    // Blanks alone trim down to nothing, so this must fail like the empty file above; a space
    // inside the secret is not trimmed away and is refused too.
    EXPECT_FALSE(finish("   \n"));
    EXPECT_FALSE(finish("two words"));
    EXPECT_FALSE(finish(std::string(300, 'x')));
    ServerOptions missing;
    missing.secretFile = dir / "absent";
    std::string error;
    EXPECT_FALSE(FinishServerOptions(&missing, &error));
}

} // namespace
} // namespace ies
