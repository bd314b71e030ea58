// The offline BTC offer against the real time service over loopback HTTPS: the server's
// answer makes the offer; a refused certificate, no network or a silent host offer nothing.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <thread>

#include "base/EncryptedPlayerPrefs.h"
#include "base/game_reset.h"
#include "core/GameManager.h"
#include "mining/OfflineBtcEarnings.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/datetime.h"
#include "platform/engine.h"
#include "platform/http_curl.h"
#include "platform/memory_store.h"
#include "platform/network.h"
#include "platform/random.h"
#include "server/server_fixture.h"

namespace {

using EPP = EncryptedPlayerPrefs;

// A loopback port that takes connections and never answers.
class SilentPort {
public:
    // Binding to port 0 makes the system choose a free port, and getsockname then tells which.
    // Nothing calls accept: the kernel completes the TCP connection from the listen queue, so a
    // client connects and then waits for a TLS answer that never comes.
    SilentPort() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 4);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~SilentPort() { close(fd_); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }

private:
    int fd_ = -1;
    int port_ = 0;
};

// One real server serves the whole suite, while the client side is rebuilt on each OfferWith call.
// The engine is given plain pointers to store, clock, random, http, network and config, so it is
// declared after them and destroyed first.
class TimeOffer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new iet::ServerProcess();
        std::string error;
        // Static, so the database folder outlives the server that TearDownTestSuite deletes.
        static iet::TempDir dir;
        // The error is kept as text so that SetUp can fail each test with the reason.
        if (!server_->Start(dir / "scores.db", {}, &error)) startError_ = error;
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }

    void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }
    void TearDown() override {
        // The engine goes first, so no scene object is left running on the game state that is
        // reset next.
        engine.reset();
        ResetAllGameState();
    }

    // The office's offer for three machines with a bonus of 20 (180 BTC a day), the game last
    // seen 2 h 30 min before now; runs until the offer is decided. Returns the BTC offered.
    int OfferWith(const std::string& host, bool trustServer, bool reachable) {
        std::string error;
        EXPECT_TRUE(config.LoadText(R"({"prefs": {"privateKey": "TimeOfferKey00000001",
            "keys": ["TimeKey0", "TimeKey1", "TimeKey2", "TimeKey3", "TimeKey4"]}})", "time offer test", &error)) << error;
        // Set after LoadText, so that each call can point the same configuration at another host.
        config.Set("timeService.host", host);
        EXPECT_TRUE(EPP::Configure(config, &error)) << error;
        ResetAllGameState();
        ie::HttpOptions options;
        options.timeoutSeconds = 2;
        // Without this file the client has no reason to accept the self-signed certificate; that
        // is how the refused case is made.
        if (trustServer) options.caFile = iet::SharedServerFiles().cert;
        http = std::make_unique<ie::CurlHttp>(options);
        network.Set(reachable);
        ie::Services s;
        s.prefs = &store;
        s.clock = &clock;
        s.random = &random;
        s.http = http.get();
        s.network = &network;
        s.config = &config;
        engine = std::make_unique<ie::Engine>(s);
        // The builder runs inside LoadSceneNow and stores the new behaviour in offer, with the two
        // objects it shows the offer on wired by hand.
        engine->RegisterScene("Office", [this](ie::Node& root) {
            offer = root.CreateChild("OfflineBtc")->AddBehaviour<OfflineBtcEarnings>();
            offer->_collectarea = root.CreateChild("Offer");
            offer->_parasi = root.CreateChild("Amount")->SetWidget<ie::Label>();
        });
        // The saved values must be in place before LoadSceneNow, so that the behaviour finds them
        // when the scene starts.
        EPP::SetInt("MiningMachine", 3);
        EPP::SetInt("MakineXi", 20);
        // The real system time is used because the server answers from outside this process and
        // knows nothing of the fake clock. 9000 seconds are the 2 h 30 min.
        const int64_t now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
        EPP::SetString("timesaved", ie::FormatIsoUtc(ie::DateTime{now - 9000, 0}));
        engine->LoadSceneNow("Office");
        // Frames of game time, with real time for the request to travel.
        for (int i = 0; i < 400 && engine->FindAny("OfflineBtc") && !decided(); ++i) {
            // Each pass adds 1/60 s of game time and sleeps at least 3 ms of real time, so the 400
            // passes give the request at least 1.2 s.
            engine->Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
        }
        EXPECT_TRUE(OfflineBtcEarnings::acildi);
        return offer->hesaplama;
    }
    // offer is null until the first scene is built; after that, a filled amount label marks the
    // decision.
    bool decided() const { return offer && !offer->_parasi->text.empty(); }

    static inline iet::ServerProcess* server_ = nullptr;
    static inline std::string startError_;
    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{5};
    ie::FakeNetwork network{true};
    std::unique_ptr<ie::CurlHttp> http;
    std::unique_ptr<ie::Engine> engine;
    OfflineBtcEarnings* offer = nullptr;
};

TEST_F(TimeOffer, TheServiceTimeTwoAndAHalfHoursLaterOffersTenShares) {
    // The division is in whole numbers and comes first: 180 / 22 is 8, times 10 shares is 80.
    // Multiplying first would give 81.
    EXPECT_EQ(OfferWith(server_->Host(), true, true), (180 / 22) * 10);
    EXPECT_TRUE(offer->_collectarea->activeSelf());
    EXPECT_EQ(offer->_parasi->text, "80 btc");
    offer->Collectit();
    EXPECT_EQ(GameManager::_Crystal, 80);
    // The amount must be in the saved value as well as in the running game.
    EXPECT_EQ(EPP::GetInt("CRYSTAL"), 80);
    offer->Collectit();
    EXPECT_EQ(GameManager::_Crystal, 80) << "taken once";
}

TEST_F(TimeOffer, NoUsableAnswerOffersNothingAndTheGameGoesOn) {
    SilentPort silent;
    struct Case {
        const char* what;
        // Host() returns a temporary string, so the case keeps its own copy; a plain pointer would
        // dangle.
        std::string host;
        bool trust, reachable;
    } cases[] = {
        {"a refused certificate", server_->Host(), false, true},
        {"no network", server_->Host(), true, false},
        {"a host that never answers", silent.Host(), true, true},
    };
    for (const Case& c : cases) {
        // Each case spoils one condition and leaves the others good, so a zero can be traced to
        // that cause.
        EXPECT_EQ(OfferWith(c.host, c.trust, c.reachable), 0) << c.what;
        EXPECT_FALSE(offer->_collectarea->activeSelf()) << c.what;
        engine->Frame(1.0f / 60.0f); // the game goes on
        EXPECT_EQ(engine->sceneName(), "Office") << c.what;
    }
}

} // namespace
