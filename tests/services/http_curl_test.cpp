// The libcurl client against a local cpp-httplib server, over HTTP and over TLS with a
// certificate made here.
#include <gtest/gtest.h>
#include <httplib.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "platform/http_curl.h"
#include "services/temp_dir.h"

namespace ie {
namespace {

// Polls until every request has answered (or 15 s passed).
bool PollAll(IHttp& http) {
    for (int i = 0; i < 1500; ++i) {
        // The tests' callbacks write plain locals without a lock, which relies on Poll running
        // them on this thread. Pending is read after Poll, so the last answer is already delivered
        // when this returns true.
        http.Poll();
        if (http.Pending() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Turns the asynchronous Get into a blocking call by polling until the callback has filled the
// result.
HttpResult GetOne(IHttp& http, const std::string& url) {
    HttpResult out;
    bool called = false;
    http.Get(url, [&](const HttpResult& r) {
        out = r;
        called = true;
    });
    EXPECT_TRUE(PollAll(http)) << url;
    EXPECT_TRUE(called) << url;
    return out;
}

// A server on 127.0.0.1 at a free port, serving until destroyed.
class LocalServer {
public:
    // Takes the base type, so an SSLServer can be passed as well. Routes are registered before the
    // listening thread starts.
    explicit LocalServer(std::unique_ptr<httplib::Server> server) : svr_(std::move(server)) {
        svr_->Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Handlers run on the server's own threads, so the set shared with the test needs
                // the lock.
                std::lock_guard lock(mutex_);
                ports_.insert(req.remote_port);
            }
            res.set_content("hi " + req.get_param_value("n"), "text/plain");
        });
        // set_content sends the length up front, so a client can refuse this body before reading
        // it.
        svr_->Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 * 1024 * 1024, 'x'), "text/plain");
        });
        svr_->Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // 40 blocks of 64 KiB make 2.5 MiB with no length announced, so the client has to
            // count as it receives.
            res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string block(64 * 1024, 'y');
                for (int i = 0; i < 40; ++i)
                    if (!sink.write(block.data(), block.size())) return false;
                sink.done();
                return true;
            });
        });
        svr_->Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so other handlers can run meanwhile. The predicate also
            // catches a release that came before the wait began.
            release_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // Binding happens here and not on the thread, so the port is known once the constructor
        // returns.
        port_ = svr_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { svr_->listen_after_bind(); });
    }
    ~LocalServer() {
        {
            // The flag is set and announced before stop and join. Otherwise a waiting /slow
            // handler could hold up the join for as long as 20 s.
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        svr_->stop();
        thread_.join();
    }
    int port() const { return port_; }
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::set<int> ClientPorts() {
        std::lock_guard lock(mutex_);
        return ports_;
    }

private:
    std::unique_ptr<httplib::Server> svr_;
    // Started in the constructor body, when the members declared below it already exist.
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    // Remote ports seen by /hello. A new connection normally comes from a new port, so the size
    // stands for the number of connections.
    std::set<int> ports_;
};

TEST(CurlHttp, GetsBodiesAndStatuses) {
    LocalServer server(std::make_unique<httplib::Server>());
    ASSERT_GT(server.port(), 0);
    CurlHttp http;
    const HttpResult hello = GetOne(http, server.Url("http", "/hello?n=Ada"));
    EXPECT_TRUE(hello.ok) << hello.error;
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.body, "hi Ada");
    EXPECT_TRUE(hello.error.empty());

    const HttpResult missing = GetOne(http, server.Url("http", "/nothing-here"));
    // An answer with an error status is not ok, yet keeps its status; failures without any HTTP
    // answer report status 0.
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.error.empty());
}

TEST(CurlHttp, ReusesOneConnectionForSequentialRequests) {
    LocalServer server(std::make_unique<httplib::Server>());
    CurlHttp http;
    std::vector<std::string> bodies;
    // All three requests are queued before the first Poll, so their order is the client's doing
    // and not the test's.
    for (int i = 0; i < 3; ++i)
        http.Get(server.Url("http", "/hello?n=" + std::to_string(i)),
                 [&](const HttpResult& r) { bodies.push_back(r.body); });
    ASSERT_TRUE(PollAll(http));
    // One worker: answers keep the order of the requests.
    EXPECT_EQ(bodies, (std::vector<std::string>{"hi 0", "hi 1", "hi 2"}));
    EXPECT_EQ(server.ClientPorts().size(), 1u);
}

TEST(CurlHttp, OversizedAnswersAreRefused) {
    LocalServer server(std::make_unique<httplib::Server>());
    HttpOptions o;
    // 1 MiB lies below both bodies, 2 MiB and 2.5 MiB.
    o.maxBodyBytes = 1024 * 1024;
    CurlHttp http(o);
    for (const char* path : {"/big", "/big-chunked"}) { // declared length, and streamed
        const HttpResult r = GetOne(http, server.Url("http", path));
        EXPECT_FALSE(r.ok) << path;
        // What arrived before the limit is dropped, not handed over as a partial body.
        EXPECT_TRUE(r.body.empty()) << path;
        EXPECT_NE(r.error.find("larger"), std::string::npos) << path << ": " << r.error;
    }
    // The handle still works after a refused answer.
    EXPECT_EQ(GetOne(http, server.Url("http", "/hello?n=after")).body, "hi after");
}

TEST(CurlHttp, TransportErrorsNeverShowTheQuery) {
    // A bound socket that does not listen refuses connections.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 from the zeroed struct, so the system picks a free one; getsockname then
    // tells which.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    const std::string port = std::to_string(ntohs(addr.sin_port));

    CurlHttp http;
    const std::string secret = "hash=5f4dcc3b5aa765d61d8327deb882cf99";
    // Three different failures: a refused connection, a name that cannot resolve because .invalid
    // is reserved, and a scheme other than HTTP.
    for (const std::string& url : {"http://127.0.0.1:" + port + "/gamedata/addscore.php?" + secret,
                                   "http://no-such-host.invalid/x?" + secret,
                                   "ftp://127.0.0.1/x?" + secret}) {
        const HttpResult r = GetOne(http, url);
        EXPECT_FALSE(r.ok) << url;
        EXPECT_EQ(r.status, 0) << url;
        EXPECT_FALSE(r.error.empty()) << url;
        EXPECT_EQ(r.error.find("5f4dcc3b"), std::string::npos) << r.error;
    }
    // The socket stays open until here, so no other process can take the port and answer during
    // the loop.
    close(fd);
    // The cut is made at whichever of ? and # comes first.
    EXPECT_EQ(UrlWithoutQuery("https://h/p?x=1#f"), "https://h/p");
    EXPECT_EQ(UrlWithoutQuery("https://h/p#f?x"), "https://h/p");
}

TEST(CurlHttp, DestroyingCancelsWithoutCallbacks) {
    LocalServer server(std::make_unique<httplib::Server>());
    bool called = false;
    {
        // The inner scope ends the client while the server is still holding /slow, so its
        // destructor has to abandon a live transfer. The flag is checked only after that.
        CurlHttp http;
        http.Get(server.Url("http", "/slow"), [&](const HttpResult&) { called = true; });
        http.Get(server.Url("http", "/hello"), [&](const HttpResult&) { called = true; });
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // the first is in flight
        // Both the running request and the one queued behind it count as pending.
        EXPECT_EQ(http.Pending(), 2);
    } // must return although /slow has not answered
    EXPECT_FALSE(called);
}

// A self-signed certificate for 127.0.0.1, written as PEM.
struct TestCert {
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    std::string pemPath;

    explicit TestCert(const std::string& path) : pemPath(path) {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        // An early return leaves ok() false, and the destructor can still run because OpenSSL's
        // free functions accept null.
        if (!key || !cert) return;
        // The version field counts from zero, so 2 means version 3, which extensions require.
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Validity starts a minute in the past, so rounding to whole seconds cannot make the
        // certificate "not yet valid"; it ends in an hour.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject, signed with its own key: that is what makes it self-signed.
        X509_set_issuer_name(cert, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
        // A URL with an IP address is matched against the IP entry. CA:TRUE lets the same
        // certificate serve as the authority named in caFile.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            if (ext) {
                // X509_add_ext stores a copy, so the extension is still ours to free.
                X509_add_ext(cert, ext, -1);
                X509_EXTENSION_free(ext);
            }
        }
        // The signature covers all the fields above, so it has to come last.
        X509_sign(cert, key, EVP_sha256());
        if (FILE* f = std::fopen(pemPath.c_str(), "w")) {
            // Just the certificate goes to disk; the private key stays in memory for the server.
            PEM_write_X509(f, cert);
            std::fclose(f);
        }
    }
    ~TestCert() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    bool ok() const { return key && cert; }
};

TEST(CurlHttp, VerifiesTlsPeers) {
    test::TempDir dir;
    TestCert cert(dir / "server.pem");
    ASSERT_TRUE(cert.ok());
    // The certificate object is declared before the server and so is destroyed after it, keeping
    // key and certificate valid while the server runs.
    LocalServer server(std::make_unique<httplib::SSLServer>(cert.cert, cert.key));
    ASSERT_GT(server.port(), 0);

    {
        CurlHttp untrusting; // system CAs only: the self-signed server is refused
        const HttpResult r = GetOne(untrusting, server.Url("https", "/hello?n=tls"));
        EXPECT_FALSE(r.ok);
        // The handshake fails before any HTTP is exchanged, hence status 0.
        EXPECT_EQ(r.status, 0);
        EXPECT_FALSE(r.error.empty());
        EXPECT_TRUE(r.body.empty());
    }
    {
        HttpOptions o;
        // The one difference from the client above, so trust in this file is what makes the
        // request succeed.
        o.caFile = cert.pemPath;
        CurlHttp trusting(o);
        const HttpResult r = GetOne(trusting, server.Url("https", "/hello?n=tls"));
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.body, "hi tls");
        // The name checked is the address in the URL: "localhost" is not in the certificate.
        const HttpResult wrongName =
            GetOne(trusting, "https://localhost:" + std::to_string(server.port()) + "/hello");
        // The certificate is trusted by this client, so the mismatched name is what is left to
        // refuse.
        EXPECT_FALSE(wrongName.ok);
    }
}

} // namespace
} // namespace ie
