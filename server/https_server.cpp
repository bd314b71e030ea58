// cpp-httplib wiring: limits, timeouts, the thread pool and the four routes.
#include "https_server.h"

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "query_text.h"

namespace ies {
namespace {

std::mutex gLogMutex;

void Send(const Reply& reply, httplib::Response& res) {
    res.status = reply.status;
    for (const auto& [k, v] : reply.headers) res.set_header(k, v);
    res.set_content(reply.body, reply.contentType.c_str());
}

} // namespace

void LogLine(const std::string& text) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::fprintf(stderr, "%s %s\n", stamp, text.c_str());
    std::fflush(stderr);
}

struct HttpsServer::Impl {
    std::unique_ptr<httplib::SSLServer> server;
    std::shared_ptr<LeaderboardService> service;
    std::thread thread;
    int port = 0;
};

HttpsServer::HttpsServer() : impl_(std::make_unique<Impl>()) {}

HttpsServer::~HttpsServer() { Stop(); }

int HttpsServer::port() const { return impl_->port; }

bool HttpsServer::Start(const ServerOptions& o, std::shared_ptr<LeaderboardService> service, std::string* error) {
    impl_->service = std::move(service);
    impl_->server = std::make_unique<httplib::SSLServer>(o.certFile.c_str(), o.keyFile.c_str());
    httplib::SSLServer& s = *impl_->server;
    if (!s.is_valid()) {
        *error = "cannot load the certificate " + o.certFile + " or its key " + o.keyFile;
        return false;
    }
    SSL_CTX_set_min_proto_version(s.ssl_context(), TLS1_2_VERSION);

    // Without nodelay every answer waits about 40 ms for Nagle; the default keep-alive of 5
    // requests would cost a TLS handshake every 5. One connection holds one thread.
    s.set_tcp_nodelay(true);
    s.set_keep_alive_max_count(1000);
    s.set_keep_alive_timeout(o.keepAliveSeconds);
    s.set_read_timeout(o.readTimeoutSeconds, 0);
    s.set_write_timeout(o.writeTimeoutSeconds, 0);
    s.set_payload_max_length(4096); // GETs carry no body worth reading
    const int threads = o.threads;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };

    LeaderboardService* svc = impl_->service.get();
    const auto logged = [](const char* route, const httplib::Request& req, const Reply& reply) {
        if (!reply.rejection.empty())
            LogLine(std::string(route) + " " + std::to_string(reply.status) + " from " + req.remote_addr + ": " + reply.rejection);
    };
    s.Get("/gamedata/addscore.php", [svc, logged](const httplib::Request& req, httplib::Response& res) {
        const size_t q = req.target.find('?');
        const std::string_view query = q == std::string::npos ? std::string_view() : std::string_view(req.target).substr(q + 1);
        const Reply reply = svc->AddScore(query, req.remote_addr);
        logged("addscore", req, reply);
        Send(reply, res);
    });
    s.Get("/gamedata/display.php", [svc, logged](const httplib::Request& req, httplib::Response& res) {
        const Reply reply = svc->Display();
        logged("display", req, reply);
        Send(reply, res);
    });
    s.Get("/time.php", [svc](const httplib::Request&, httplib::Response& res) { Send(svc->Time(), res); });
    s.Get("/", [svc, logged](const httplib::Request& req, httplib::Response& res) {
        const Reply reply = svc->Page();
        logged("page", req, reply);
        Send(reply, res);
    });
    s.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
        // Routed requests already have their text; this covers unknown paths, methods and
        // what httplib refuses itself (oversized URI or body).
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        const char* what = res.status == 404 ? "not found" : res.status == 414 ? "URI too long" : res.status == 413 ? "body too large" : "refused";
        LogLine(std::to_string(res.status) + " " + LoggableText(req.method, 16) + " " + LoggableText(req.path, 80) + " from " + req.remote_addr + ": " + what);
        res.set_content(std::string(what) + "\n", "text/plain; charset=utf-8");
        return httplib::Server::HandlerResponse::Handled;
    }));
    s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        LogLine("500 " + LoggableText(req.path, 80) + " from " + req.remote_addr + ": " + what);
        res.status = 500;
        res.set_content("internal error\n", "text/plain; charset=utf-8");
    });

    if (o.port == 0) {
        const int bound = s.bind_to_any_port(o.host);
        if (bound <= 0) {
            *error = "cannot listen on " + o.host;
            return false;
        }
        impl_->port = bound;
    } else {
        if (!s.bind_to_port(o.host, o.port)) {
            *error = "cannot listen on " + o.host + ":" + std::to_string(o.port) + " (in use, or not an address of this machine)";
            return false;
        }
        impl_->port = o.port;
    }
    impl_->thread = std::thread([&s] { s.listen_after_bind(); });
    // stop() only takes effect once the loop runs, so do not hand back a server before that.
    for (int i = 0; i < 2000 && !s.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void HttpsServer::Stop() {
    if (impl_->server) impl_->server->stop();
    if (impl_->thread.joinable()) impl_->thread.join();
    impl_->server.reset();
}

} // namespace ies
