// The real server binary over loopback HTTPS with a self-signed certificate, driven by the
// game's own client code (CurlHttp trusting that certificate, HSController's URL and hash),
// on both storage backends.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "leaderboard/HSController.h"
#include "platform/datetime.h"
#include "platform/http_curl.h"
#include "server/server_fixture.h"

namespace {

using iet::Backend;

ie::HttpResult Fetch(ie::CurlHttp& http, const std::string& url) {
    std::optional<ie::HttpResult> got;
    http.Get(url, [&](const ie::HttpResult& r) { got = r; });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!got && std::chrono::steady_clock::now() < deadline) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!got) {
        ie::HttpResult timeout;
        timeout.error = "test timed out";
        return timeout;
    }
    return *got;
}

class HttpsServerTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override { StartServer({"--player-posts-per-minute", "0", "--address-posts-per-minute", "0"}); }

    void StartServer(const std::vector<std::string>& flags) {
        std::string skip;
        db_ = iet::NewDatabaseLocation(GetParam(), dir_, &skip);
        if (db_.empty()) {
            if (iet::PgCluster::Get().StartError().empty()) GTEST_SKIP() << skip;
            FAIL() << skip;
        }
        server_ = std::make_unique<iet::ServerProcess>();
        std::string error;
        ASSERT_TRUE(server_->Start(db_, flags, &error)) << error;
        ie::HttpOptions options;
        options.caFile = iet::SharedServerFiles().cert;
        http_ = std::make_unique<ie::CurlHttp>(options);
    }

    std::string PostUrl(const std::string& id, const std::string& name, int64_t score, int img = 2,
                        const std::string& secret = iet::SharedServerFiles().secret) {
        return HSController::BuildPostUrl(server_->Host(), id, name, score, img, secret);
    }
    ie::HttpResult Get(const std::string& url) { return Fetch(*http_, url); }
    std::string Ranking() {
        const ie::HttpResult r = Get(server_->BaseUrl() + "/gamedata/display.php");
        EXPECT_TRUE(r.ok) << r.status << " " << r.error;
        return r.body;
    }

    iet::TempDir dir_;
    std::string db_;
    std::unique_ptr<iet::ServerProcess> server_;
    std::unique_ptr<ie::CurlHttp> http_;
};

TEST_P(HttpsServerTest, AGoodPostIsRankedWithItsNameIntact) {
    const ie::HttpResult post = Get(PostUrl("4711", "Ada & Bob Lovelace", 1234567, 3));
    ASSERT_TRUE(post.ok) << post.status << " " << post.body << " " << post.error << "\n" << server_->Log();
    const std::string body = Ranking();
    EXPECT_EQ(body, "Ada & Bob Lovelace;1.234.567;3;1.234*Million;");
    const auto fields = HSController::SplitFields(body);
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0], "Ada & Bob Lovelace");

    const ie::HttpResult page = Get(server_->BaseUrl() + "/");
    ASSERT_TRUE(page.ok);
    EXPECT_NE(page.body.find("<td class=\"name\">Ada &amp; Bob Lovelace</td>"), std::string::npos);
}

TEST_P(HttpsServerTest, RefusedRequestsLeaveTheRankingUnchanged) {
    ASSERT_TRUE(Get(PostUrl("100", "Ranked Player", 5000)).ok) << server_->Log();
    ASSERT_TRUE(Get(PostUrl("200", "Second Player", 4000)).ok);
    const std::string before = Ranking();
    ASSERT_EQ(before, "Ranked Player;5.000;2;5.000;Second Player;4.000;2;4.000;");

    const std::string base = server_->BaseUrl() + "/gamedata/addscore.php?";
    std::string tampered = PostUrl("100", "Ranked Player", 6000);
    tampered.replace(tampered.find("score=6000"), 10, "score=9000");
    tampered.replace(tampered.find("scorestring=6.000"), 17, "scorestring=9.000");
    struct Case { const char* what; std::string url; int status; } cases[] = {
        {"another secret", PostUrl("100", "Ranked Player", 6000, 2, "0000000000000000000000000000000"), 403},
        {"score changed after hashing", tampered, 403},
        {"replayed", PostUrl("100", "Ranked Player", 5000), 409},
        {"lower score", PostUrl("100", "Ranked Player", 4000), 409},
        {"implausible gain", PostUrl("100", "Ranked Player", 5000 + 1000000000000LL), 422},
        {"implausible newcomer", PostUrl("300", "New Player", 9000000000000000000LL), 422},
        {"oversized query", PostUrl("100", "Ranked Player", 6000) + "&pad=" + std::string(3000, 'x'), 414},
        {"far too long for any server", base + "uniqueID=" + std::string(20000, '1'), 414},
        {"malformed", base + "uniqueID=100&name", 400},
        {"no parameters", base, 400},
        {"bad escape", base + "uniqueID=100&name=%G1", 400},
        {"name of two letters", PostUrl("400", "Al", 10), 400},
    };
    for (const auto& c : cases) {
        const ie::HttpResult r = Get(c.url);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.status, c.status) << c.what << ": " << r.body << r.error;
        EXPECT_EQ(Ranking(), before) << c.what;
    }
    const std::string log = server_->Log();
    EXPECT_NE(log.find("bad hash"), std::string::npos) << log;
    EXPECT_NE(log.find("replayed"), std::string::npos) << log;
    EXPECT_NE(log.find("implausible"), std::string::npos) << log;
    EXPECT_EQ(log.find(iet::SharedServerFiles().secret), std::string::npos) << "the secret never reaches the log";
    EXPECT_EQ(log.find("hash="), std::string::npos) << "nor does a query";
}

TEST_P(HttpsServerTest, PeersAreVerified) {
    ie::CurlHttp untrusting{ie::HttpOptions{}}; // the system's CAs do not know our certificate
    const ie::HttpResult r = Fetch(untrusting, server_->BaseUrl() + "/time.php");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
}

TEST_P(HttpsServerTest, TimeIsCurrentUtcInAFormTheGameParses) {
    const ie::HttpResult r = Get(server_->BaseUrl() + "/time.php");
    ASSERT_TRUE(r.ok) << r.error;
    const auto t = ie::ParseDateTime(r.body);
    ASSERT_TRUE(t.has_value()) << r.body;
    const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_LE(std::abs(t->unixSeconds - now), 5);
    EXPECT_EQ(t->utcOffsetSeconds, 0);
    EXPECT_EQ(r.body.back(), 'Z');
}

TEST_P(HttpsServerTest, JunkOnTheWireDoesNotHurtTheServer) {
    // Plain text to the TLS port, an unfinished request, and a connection that says nothing.
    for (const std::string& junk : {std::string("GET / HTTP/1.1\r\nHost: x\r\n\r\n"), std::string("\x16\x03\x01\xff\xff garbage"), std::string()}) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(static_cast<uint16_t>(server_->port()));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        if (!junk.empty()) {
            ASSERT_EQ(send(fd, junk.data(), junk.size(), MSG_NOSIGNAL), static_cast<ssize_t>(junk.size()));
        }
        close(fd);
    }
    ASSERT_TRUE(Get(PostUrl("500", "Still Here", 10)).ok) << server_->Log();
    EXPECT_EQ(Ranking(), "Still Here;10;2;10;");
}

TEST_P(HttpsServerTest, PostsFasterThanTheRateLimitAreRefused) {
    server_.reset();
    StartServer({"--player-posts-per-minute", "1", "--player-burst", "1", "--address-posts-per-minute", "0"});
    ASSERT_TRUE(Get(PostUrl("600", "Quick Player", 10)).ok);
    const ie::HttpResult again = Get(PostUrl("600", "Quick Player", 20));
    EXPECT_EQ(again.status, 429);
    EXPECT_EQ(Ranking(), "Quick Player;10;2;10;");
}

// The ranking page in a real browser: a hostile name must arrive as text, never as markup.
TEST_P(HttpsServerTest, RankingPageRendersHostileNamesAsText) {
    const char* chromium = "/usr/bin/chromium";
    if (access(chromium, X_OK) != 0) GTEST_SKIP() << "chromium is not installed (apt-get install chromium)";
    const std::string hostile = "<script>x=1</script>";
    ASSERT_TRUE(Get(PostUrl("700", hostile, 900)).ok) << server_->Log();
    ASSERT_TRUE(Get(PostUrl("701", "<b>Bold</b>&\"q\"", 800)).ok);

    iet::TempDir profile;
    std::vector<std::string> args = {chromium, "--headless", "--disable-gpu", "--disable-background-networking",
                                     "--disable-component-update", "--disable-sync", "--no-first-run",
                                     "--user-data-dir=" + profile.path(), "--ignore-certificate-errors", "--dump-dom",
                                     server_->BaseUrl() + "/"};
    if (geteuid() == 0) args.insert(args.begin() + 2, "--no-sandbox");
    std::string dom;
    ASSERT_EQ(iet::RunCommand(args, &dom, /*quiet=*/true), 0);
    ASSERT_NE(dom.find("Game Leaders"), std::string::npos) << dom;
    // The DOM serialises a text node's "<" as "&lt;": seen so, the name stayed text.
    EXPECT_NE(dom.find("<td class=\"name\">&lt;script&gt;x=1&lt;/script&gt;</td>"), std::string::npos) << dom;
    EXPECT_NE(dom.find("<td class=\"name\">&lt;b&gt;Bold&lt;/b&gt;&amp;\"q\"</td>"), std::string::npos) << dom;
    EXPECT_EQ(dom.find("<script"), std::string::npos) << "no script element made it into the page";
    EXPECT_EQ(dom.find("<b>"), std::string::npos);
    const size_t first = dom.find("&lt;script&gt;"), second = dom.find("&lt;b&gt;Bold");
    EXPECT_LT(first, second) << "ranked in score order";
}

INSTANTIATE_TEST_SUITE_P(Backends, HttpsServerTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const testing::TestParamInfo<Backend>& i) { return iet::BackendName(i.param); });

// The certificate maker's promises: its files, the key's mode, and the names it covers.
TEST(MakeCert, WritesAKeyOnlyTheOwnerCanRead) {
    iet::TempDir dir;
    std::string out;
    ASSERT_EQ(iet::RunCommand({IE_SERVER_BINARY, "--make-cert", dir / "certs"}, &out), 0) << out;
    struct stat key {}, cert {};
    ASSERT_EQ(stat((dir / "certs/key.pem").c_str(), &key), 0);
    ASSERT_EQ(stat((dir / "certs/cert.pem").c_str(), &cert), 0);
    EXPECT_EQ(key.st_mode & 0777, 0600u);
    EXPECT_EQ(iet::ReadFile(dir / "certs/cert.pem").rfind("-----BEGIN CERTIFICATE-----", 0), 0u);
    std::string text;
    ASSERT_EQ(iet::RunCommand({"/usr/bin/openssl", "x509", "-in", dir / "certs/cert.pem", "-noout", "-ext", "subjectAltName"}, &text), 0);
    EXPECT_NE(text.find("DNS:localhost"), std::string::npos) << text;
    EXPECT_NE(text.find("IP Address:127.0.0.1"), std::string::npos) << text;
}

TEST(ServerFlags, BadSettingsStopWithAMessage) {
    iet::TempDir dir;
    const auto& files = iet::SharedServerFiles();
    iet::WriteFile(dir / "config.json", R"({"listen": "127.0.0.1:0", "threads": 0})");
    struct Case { std::vector<std::string> args; int status; } cases[] = {
        {{IE_SERVER_BINARY, "--listen", "nowhere"}, 2},
        {{IE_SERVER_BINARY, "--threads", "0"}, 2},
        {{IE_SERVER_BINARY, "--secret", "123"}, 2},
        {{IE_SERVER_BINARY, "--bogus", "1"}, 2},
        {{IE_SERVER_BINARY, "--config", dir / "config.json"}, 2},
        {{IE_SERVER_BINARY, "--cert", files.cert, "--key", files.key, "--db", dir / "s.db"}, 2}, // no secret
        {{IE_SERVER_BINARY, "--cert", dir / "none.pem", "--key", files.key, "--db", dir / "s.db", "--secret-file", files.secretFile,
          "--listen", "127.0.0.1:0"}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(iet::RunCommand(c.args, nullptr, /*quiet=*/true), c.status) << c.args[1];
}

} // namespace
