// The server binary's transport over loopback: what it refuses before the service sees a
// request, the fields of its answers, its deadlines and connection cap, serving while
// thousands of connections are held open, and a log that a refusal flood cannot fill.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "leaderboard/HSController.h"
#include "platform/http_curl.h"
#include "server/raw_tls.h"
#include "server/server_fixture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Gives each test its own server with its own flags, and two ways to reach it: Get uses the game's
// HTTP client, and Open gives a raw TLS connection for requests that client would not send. Tests
// call Start first, since the other helpers need the server's port.
class TransportTest : public testing::Test {
protected:
    void Start(const std::vector<std::string>& flags) {
        server_ = std::make_unique<iet::ServerProcess>();
        std::string error;
        ASSERT_TRUE(server_->Start(dir_ / "scores.db", flags, &error)) << error;
        NewClient();
    }
    // Replacing the client drops its pooled connections, so the next Get has to connect and shake
    // hands anew.
    void NewClient() {
        ie::HttpOptions options;
        options.caFile = iet::SharedServerFiles().cert;
        http_ = std::make_unique<ie::CurlHttp>(options);
    }
    // The game's own client, as a player would reach the server.
    ie::HttpResult Get(const std::string& path) {
        std::optional<ie::HttpResult> got;
        http_->Get(server_->BaseUrl() + path, [&](const ie::HttpResult& r) { got = r; });
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        // The request moves forward only inside Poll, on this thread, and the callback fills got
        // from there. The 20 second limit turns a hung server into a failed check instead of a
        // hung test.
        while (!got && Clock::now() < deadline) {
            http_->Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (got) return *got;
        ie::HttpResult timeout;
        timeout.error = "test timed out";
        return timeout;
    }
    std::string PostPath(const std::string& id, const std::string& name, int64_t score) {
        const std::string url = HSController::BuildPostUrl(server_->Host(), id, name, score, 2, iet::SharedServerFiles().secret);
        // Cutting the address off leaves a path that fits both Get, which adds the base URL, and a
        // request line written by hand.
        return url.substr(url.find("/gamedata/"));
    }
    std::unique_ptr<iet::TlsConnection> Open() {
        auto c = std::make_unique<iet::TlsConnection>();
        EXPECT_TRUE(c->Open(server_->port()));
        return c;
    }

    // Declared before server_, so it is destroyed after it: the server stops before its database
    // folder disappears.
    iet::TempDir dir_;
    std::unique_ptr<iet::ServerProcess> server_;
    std::unique_ptr<ie::CurlHttp> http_;
};

TEST_F(TransportTest, OversizedOrBrokenRequestsAreRefusedAndTheConnectionClosed) {
    Start({});
    const std::string big(5000, 'a');
    std::string chunked = "GET /time.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 3e8 is 1000, so six chunks carry 6000 bytes. No length is
    // declared up front, so the server has to count while it reads.
    for (int i = 0; i < 6; ++i) chunked += "3e8\r\n" + std::string(1000, 'z') + "\r\n";
    chunked += "0\r\n\r\n";
    std::string manyFields = "GET /time.php HTTP/1.1\r\nHost: x\r\n";
    for (int i = 0; i < 70; ++i) manyFields += "X-F" + std::to_string(i) + ": v\r\n";
    manyFields += "\r\n";
    // The first case declares 10 MB but sends none of it, so the refusal must come from the header
    // alone. A null logged value means that the log is not checked for that case.
    struct Case { const char* what; std::string request; int status; const char* body; const char* logged; } cases[] = {
        {"declared body of 10 MB", "GET /time.php HTTP/1.1\r\nHost: x\r\nContent-Length: 10000000\r\n\r\n", 413, "body too large\n",
         "413 GET /time.php from 127.0.0.1: body too large"},
        {"body of 5 KB", "GET /gamedata/display.php HTTP/1.1\r\nHost: x\r\nContent-Length: 5000\r\n\r\n" + big, 413, "body too large\n",
         "413 GET /gamedata/display.php from 127.0.0.1"},
        {"chunked body of 6 KB", chunked, 413, "body too large\n", nullptr},
        {"70 header fields", manyFields, 431, "header too large\n", "431 GET /time.php from 127.0.0.1: header too large"},
        {"a 20 KB header field", "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + std::string(20000, 'b') + "\r\n\r\n", 431, "header too large\n", nullptr},
        {"URI of 9 KB", "GET /gamedata/addscore.php?uniqueID=" + std::string(9000, '1') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414, "URI too long\n",
         "414 GET /gamedata/addscore.php from 127.0.0.1: URI too long"},
        {"URI of 20 KB", "GET /gamedata/display.php?" + std::string(20000, 'q') + " HTTP/1.1\r\nHost: x\r\n\r\n", 414, "URI too long\n",
         "414 GET /gamedata/display.php from 127.0.0.1: URI too long"},
        {"not HTTP", "HELLO THERE\r\n\r\n", 400, "refused\n", nullptr},
        {"two lengths", "GET /time.php HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", 400, "refused\n", nullptr},
    };
    for (const auto& c : cases) {
        // Each case needs a new connection, because the refusal ends the old one.
        auto conn = Open();
        ASSERT_TRUE(conn->Send(c.request)) << c.what;
        const iet::RawResponse r = conn->Read(5000);
        EXPECT_EQ(r.status, c.status) << c.what << "\n" << r.head;
        EXPECT_EQ(r.body, c.body) << c.what;
        // Both halves are checked: the answer announces the close, and the peer then really
        // closes. Keeping the connection would risk reading the rest of a refused request as a new
        // one.
        EXPECT_EQ(r.fields.count("connection") ? r.fields.at("connection") : "", "close") << c.what;
        EXPECT_TRUE(conn->ClosedByPeer(3000)) << c.what;
    }
    // An ordinary request after all the refusals shows that the server survived them.
    const ie::HttpResult still = Get("/gamedata/display.php");
    EXPECT_TRUE(still.ok) << still.status << " " << still.error;
    // The log is read after the process has ended, when nothing more can be added to it.
    server_->Stop();
    const std::string log = server_->Log();
    for (const auto& c : cases) {
        if (c.logged) {
            EXPECT_NE(log.find(c.logged), std::string::npos) << c.what << "\n" << log;
        }
    }
}

TEST_F(TransportTest, ASmallBodyIsSkippedAndThePipelinedRequestAfterItServed) {
    Start({});
    // Stores one score, so that the ranking asked for later has a known text to compare.
    ASSERT_TRUE(Get(PostPath("42", "Small Body", 7000)).ok) << server_->Log();
    // The body "SMUGGLED / HTTP/1.1" is exactly 19 bytes, as its Content-Length says, and the
    // second request follows in the same send with no gap.
    auto conn = Open();
    // Were the body not read, "SMUGGLED..." would be taken as the next request.
    ASSERT_TRUE(conn->Send("GET /time.php HTTP/1.1\r\nHost: x\r\nContent-Length: 19\r\n\r\nSMUGGLED / HTTP/1.1"
                           "GET /gamedata/display.php HTTP/1.1\r\nHost: x\r\n\r\n"));
    // Answers come back in the order of the requests, so the time is read first. Its text changes
    // with the clock, hence only its length is compared.
    const iet::RawResponse time = conn->Read(5000);
    EXPECT_EQ(time.status, 200) << time.head;
    EXPECT_EQ(time.body.size(), 20u) << time.body;
    const iet::RawResponse ranking = conn->Read(5000);
    EXPECT_EQ(ranking.status, 200) << ranking.head;
    // Scores are written with a dot between thousands, so 7000 appears as 7.000.
    EXPECT_EQ(ranking.body, "Small Body;7.000;2;7.000;");
}

// The fields of each answer, in the order this server has always sent them.
TEST_F(TransportTest, AnswersKeepTheirFields) {
    Start({});
    const std::string keep = "Keep-Alive: timeout=5, max=1000\r\n";
    const std::string text = "Content-Type: text/plain; charset=utf-8\r\n";
    // bodyBytes is kept apart from the Content-Length in the head because the two differ for HEAD,
    // which declares 20 bytes and sends none. The head is compared as one string, so a field
    // added, dropped or moved fails the test.
    struct Case { std::string request; std::string head; size_t bodyBytes; } cases[] = {
        {"GET /gamedata/display.php HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nContent-Length: 0\r\n" + text + keep, 0},
        {"GET /time.php HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nContent-Length: 20\r\n" + text + keep, 20},
        {"HEAD /time.php HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nContent-Length: 20\r\n" + text + keep, 0},
        {"GET /nowhere HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n" + text + keep, 10},
        {"POST /gamedata/display.php HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n", "HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n" + text + keep, 10},
        {"GET /gamedata/addscore.php?x=1 HTTP/1.1\r\nHost: x\r\n\r\n", "HTTP/1.1 400 Bad Request\r\nContent-Length: 29\r\n" + text + keep, 29},
        {"GET / HTTP/1.1\r\nHost: x\r\n\r\n",
         "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nContent-Length: 1242\r\nContent-Security-Policy: default-src 'none'; style-src "
         "'unsafe-inline'; base-uri 'none'; form-action 'none'\r\nContent-Type: text/html; charset=utf-8\r\n" + keep +
         "Referrer-Policy: no-referrer\r\nX-Content-Type-Options: nosniff\r\n", 1242},
        {"GET /time.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: 20\r\n" + text, 20},
        {"GET /time.php HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK\r\nCache-Control: no-store\r\nConnection: close\r\nContent-Length: 20\r\n" + text, 20},
    };
    // One connection carries the cases in turn until an answer closes it, which also shows that a
    // 404 or 400 of this kind does not end it.
    auto conn = Open();
    for (const auto& c : cases) {
        ASSERT_TRUE(conn->Send(c.request)) << c.request;
        // The reader must be told about HEAD, or it would wait for the 20 declared bytes that
        // never come.
        const bool head = c.request.rfind("HEAD", 0) == 0;
        const iet::RawResponse r = conn->Read(5000, head);
        EXPECT_EQ(r.head, c.head) << c.request;
        EXPECT_EQ(r.body.size(), c.bodyBytes) << c.request;
        if (r.fields.count("connection")) conn = Open(); // that one is over
    }
}

TEST_F(TransportTest, IdleSilentAndTricklingConnectionsAreCutAtTheirDeadlines) {
    // Both limits are one second, so each stalled connection below is due to be cut soon after it
    // goes quiet.
    Start({"--read-timeout-seconds", "1", "--keep-alive-seconds", "1"});
    const int tcpOnly = iet::ConnectTcp(server_->port());
    ASSERT_GE(tcpOnly, 0);
    const int halfHello = iet::ConnectTcp(server_->port()); // the start of a TLS record, then nothing
    ASSERT_EQ(write(halfHello, "\x16\x03\x01\x02\x00\x01", 6), 6);
    auto silent = Open();   // handshake done, no request
    auto trickle = Open();  // a header line every 200 ms: never a whole request
    ASSERT_TRUE(trickle->Send("GET /time.php HTTP/1.1\r\n"));
    auto kept = Open();     // one answer, then idle on keep-alive
    ASSERT_TRUE(kept->Send("GET /time.php HTTP/1.1\r\nHost: x\r\n\r\n"));
    // Reading the answer to its end puts this connection in the keep-alive state, so the
    // keep-alive limit applies to it and not the one for unfinished requests.
    ASSERT_EQ(kept->Read(5000).status, 200);

    const auto start = Clock::now();
    bool trickleClosed = false;
    // ClosedByPeer waits up to 200 ms and so also sets the pace of the header lines. The result of
    // Send is ignored, because a send may fail once the server has hung up.
    while (!trickleClosed && Clock::now() - start < std::chrono::seconds(6)) {
        trickle->Send("X-Slow: 1\r\n");
        trickleClosed = trickle->ClosedByPeer(200);
    }
    EXPECT_TRUE(trickleClosed) << "sending bytes does not buy time";
    // The loop may run for 6 seconds but the cut must come within 4, well above the one second
    // limit to allow for a slow machine.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(4));
    struct Case { const char* what; int fd; } cases[] = {
        {"TCP only", tcpOnly}, {"half a hello", halfHello}, {"silent after the handshake", silent->fd()}, {"idle keep-alive", kept->fd()},
    };
    // These have been silent at least since before the trickle loop began, and each gets up to 3
    // more seconds to be seen as closed.
    for (const auto& c : cases) EXPECT_TRUE(iet::PeerClosed(c.fd, 3000)) << c.what;
    // Only the two bare sockets are closed by hand; the other descriptors belong to the
    // TlsConnection objects.
    close(tcpOnly);
    close(halfHello);
    EXPECT_TRUE(Get("/time.php").ok);
}

TEST_F(TransportTest, AtTheCapTheOldestIdleConnectionMakesRoom) {
    // A read timeout of 60 seconds keeps the deadline from closing the idle sockets, so a close
    // seen here comes from the cap.
    Start({"--max-connections", "8", "--read-timeout-seconds", "60"});
    std::vector<int> idle;
    for (int i = 0; i < 8; ++i) {
        idle.push_back(iet::ConnectTcp(server_->port()));
        ASSERT_GE(idle.back(), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // accepted in this order
    }
    // Eight sockets fill the cap, so this ninth connection is served only if one of them gives
    // way.
    const ie::HttpResult r = Get("/time.php");
    EXPECT_TRUE(r.ok) << r.status << " " << r.error;
    EXPECT_TRUE(iet::PeerClosed(idle.front(), 3000)) << "the oldest idle connection made room";
    // A wait of 0 looks at the present state only: the newest socket must still be open now that
    // the ninth has been served.
    EXPECT_FALSE(iet::PeerClosed(idle.back(), 0)) << "the newest was left alone";
    for (int fd : idle) close(fd);
    server_->Stop();
    EXPECT_NE(server_->Log().find("at the cap of 8 connections (--max-connections): 1 closed to make room or turned away"), std::string::npos) << server_->Log();
}

// Thousands of idle connections and dozens of slow requests, held open, and a player is
// still served, and correctly.
TEST_F(TransportTest, PlayersAreServedWhileThousandsOfConnectionsAreHeld) {
    constexpr int kIdle = 5000, kSlow = 64;
    // The limit is raised before Start because a child process inherits the limits of its parent.
    // Needed are 5000 + 64 held connections and 256 to spare, 5320 in all; a machine that cannot
    // give them skips the test.
    if (!iet::RaiseFileLimit(kIdle + kSlow + 256)) GTEST_SKIP() << "the descriptor limit is below " << kIdle + kSlow + 256;
    // A read timeout of 120 seconds keeps the server from cutting the held connections while the
    // test runs, and two threads are far fewer than the 64 slow requests.
    Start({"--threads", "2", "--read-timeout-seconds", "120", "--player-posts-per-minute", "0", "--address-posts-per-minute", "0"});
    // Posted before the siege, so the 20 reads below have a fixed answer to compare.
    ASSERT_TRUE(Get(PostPath("7", "Held Open", 123456)).ok) << server_->Log();
    iet::Siege siege;
    std::string error;
    ASSERT_TRUE(siege.Open(server_->port(), kIdle, kSlow, &error)) << error;
    siege.Trickle();

    for (int i = 0; i < 20; ++i) {
        NewClient(); // a new connection each time
        const ie::HttpResult r = Get("/gamedata/display.php");
        ASSERT_TRUE(r.ok) << i << ": " << r.status << " " << r.error;
        EXPECT_EQ(r.body, "Held Open;123.456;2;123.456;");
    }
    // Writing must work under the siege as well as reading. The new score shows up behind the old
    // one, because 99 ranks below 123456.
    ASSERT_TRUE(Get(PostPath("8", "Also Served", 99)).ok);
    EXPECT_EQ(Get("/gamedata/display.php").body, "Held Open;123.456;2;123.456;Also Served;99;2;99;");
    siege.Trickle();
    // Had the server dropped held connections to serve the player, the checks above would prove
    // little, so every one must still be open.
    EXPECT_EQ(siege.IdleStillOpen(), kIdle) << "the siege was really there";
    EXPECT_EQ(siege.SlowStillOpen(), kSlow);
}

TEST_F(TransportTest, ARefusalFloodWritesAFewLinesAndASummary) {
    // One post a minute with a burst of one lets the first post through and turns the following
    // ones away with 429.
    Start({"--address-posts-per-minute", "1", "--address-burst", "1"});
    auto conn = Open();
    const std::string request = "GET " + PostPath("9", "Flood Player", 10) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    // What the server wrote while starting is left out of the growth measured later.
    const size_t logBefore = server_->Log().size();
    const auto start = Clock::now();
    int refused = 0;
    while (Clock::now() - start < std::chrono::seconds(2)) {
        ASSERT_TRUE(conn->Send(request));
        const iet::RawResponse r = conn->Read(5000);
        ASSERT_TRUE(r.status == 200 || r.status == 429) << r.status;
        // The comparison counts as 1 or 0, so only the 429 answers are added up.
        refused += r.status == 429;
        if (r.fields.count("connection")) conn = Open(); // its 1000 requests are served
    }
    // The time is measured again because the last round may end after the 2 seconds, and the
    // allowance below grows with it.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const size_t grown = server_->Log().size() - logBefore;
    ASSERT_GT(refused, 200) << "a flood, not a trickle";
    // After 2 seconds the allowance is 1500 + 2000 = 3500 bytes. The refusal text looked for below
    // is 79 characters, so a line for each of 201 refusals would take at least 15879 bytes and
    // fail.
    EXPECT_LT(static_cast<double>(grown), 1500 + 1000 * seconds) << refused << " refusals wrote " << grown << " bytes";
    // The closing summary is written at shutdown, so the log is read again after Stop.
    server_->Stop();
    const std::string log = server_->Log();
    EXPECT_NE(log.find("429 GET /gamedata/addscore.php from 127.0.0.1: too many posts from this address"), std::string::npos) << log;
    EXPECT_NE(log.find("more refusals in the last"), std::string::npos) << "the summary at shutdown\n" << log;
    EXPECT_NE(log.find("(429: "), std::string::npos) << log;
}

} // namespace
