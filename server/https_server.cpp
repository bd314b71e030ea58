// Beast wiring: the listener and its connection cap, the io threads, and one session per
// connection with a deadline on every step, so that no connection holds a thread while it
// waits for its peer.
#include "https_server.h"

#include <openssl/ssl.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <cstdio>
#include <list>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "http_routes.h"
#include "refusal_log.h"

namespace ies {
namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Seconds = std::chrono::seconds;

// Runs the TLS listener and its connections as chains of asynchronous steps, each step starting
// the next. Start loads the certificate, binds and starts the threads; Accept and OnAccept take
// one socket at a time and make a Session on its own strand. A Session goes from handshake to read
// to answer and back to read, and lives as long as a pending handler holds it. The sessions list
// only watches them through weak pointers, so that MakeRoom can pick one to close. Stop ends the
// threads before it destroys the handlers.
constexpr int kKeepAliveMaxRequests = 1000;
constexpr auto kCloseGrace = Seconds(1);              // for the TLS goodbye after a last answer
constexpr auto kAcceptRetry = std::chrono::milliseconds(50); // out of descriptors: wait, do not spin
// Room for the largest head and body allowed, plus 4096 spare: 16384 + 4096 + 4096 = 24576.
constexpr size_t kReadBufferBytes = kMaxHeaderBytes + kMaxBodyBytes + 4096;

std::mutex gLogMutex;

int64_t SteadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Raises the soft descriptor limit to hold maxConnections plus spare ones (database, log,
// listener); gives the number of connections the limit allows.
size_t RaiseFileLimit(size_t maxConnections, size_t spare) {
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) != 0) return maxConnections;
    const rlim_t need = static_cast<rlim_t>(maxConnections + spare);
    if (lim.rlim_cur < need) {
        // Without privileges the soft limit can rise only to the hard one, hence the min.
        // setrlimit may still fail, so the limit is read again and what it then says is used.
        lim.rlim_cur = std::min(need, lim.rlim_max);
        setrlimit(RLIMIT_NOFILE, &lim);
        getrlimit(RLIMIT_NOFILE, &lim);
    }
    if (lim.rlim_cur >= need) return maxConnections;
    // With maxConnections 5000 and spare 68, need is 5068; a hard limit of 4096 then leaves 4096 -
    // 68 = 4028 connections. At 136 or less the result is spare itself, so it does not reach zero.
    const size_t allowed = lim.rlim_cur > 2 * spare ? static_cast<size_t>(lim.rlim_cur) - spare : spare;
    LogLine("the descriptor limit (" + std::to_string(lim.rlim_cur) + ") allows " + std::to_string(allowed) + " connections, not " +
            std::to_string(maxConnections) + " (raise ulimit -n)");
    return allowed;
}

std::string_view View(beast::string_view s) { return {s.data(), s.size()}; }

// The parser's error codes share this category, so header_limit only serves to name it. Timeouts
// and socket errors belong to others, which is how OnRead tells a malformed request from a lost
// peer.
bool IsParseError(const beast::error_code& ec) { return ec.category() == http::make_error_code(http::error::header_limit).category(); }

} // namespace

void LogLine(const std::string& text) {
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::lock_guard<std::mutex> lock(gLogMutex);
    std::fprintf(stderr, "%s %s\n", stamp, text.c_str());
    std::fflush(stderr);
}

class Session;

struct HttpsServer::Impl {
    ServerOptions options;
    std::shared_ptr<LeaderboardService> service;
    RefusalLog refusals{RefusalLogLimits{}, LogLine};
    ssl::context tls{ssl::context::tls_server};
    size_t maxConnections = 0;
    int port = 0;

    // Guards sessions. ~Session takes it too, so the last reference to a session must not be
    // dropped while it is held.
    std::mutex sessionsMutex;
    std::list<std::weak_ptr<Session>> sessions; ///< oldest first
    std::atomic<int64_t> closedAtCap{0};        ///< since the last report
    int ticks = 0;

    // Destroyed in Stop, before everything above: their handlers own the sessions.
    std::optional<net::io_context> io;
    std::optional<tcp::acceptor> acceptor;
    std::optional<net::steady_timer> acceptRetry;
    std::optional<net::steady_timer> tick;
    std::vector<std::thread> threads;

    void Accept();
    void OnAccept(const beast::error_code& ec, tcp::socket socket);
    bool MakeRoom();
    void Tick();
    void ReportCap();
};

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket&& socket, HttpsServer::Impl& server) : stream_(std::move(socket), server.tls), server_(server) {
        beast::error_code ec;
        const tcp::endpoint peer = Lowest().socket().remote_endpoint(ec);
        addr_ = ec ? "unknown" : peer.address().to_string();
    }
    ~Session() {
        // slot_ means something only after Register; erasing through the iterator needs no search,
        // and other iterators of the list stay valid.
        if (!registered_) return;
        std::lock_guard<std::mutex> lock(server_.sessionsMutex);
        server_.sessions.erase(slot_);
    }

    void Register(std::list<std::weak_ptr<Session>>::iterator slot) {
        slot_ = slot;
        registered_ = true;
    }
    // Moves onto the session's strand before touching the stream, as OnAccept runs outside it.
    // shared_from_this needs an owning shared_ptr, so this cannot be done in the constructor.
    void Run() { net::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::Handshake, shared_from_this())); }

    // Waiting for its peer (handshake or request bytes), not being served.
    bool Evictable() const { return idle_ && !closing_; }
    // Closes the connection from any thread; its pending steps end with an error.
    void Abort() {
        // The first call wins and closing_ stays set, so MakeRoom does not choose this session
        // again. The close is posted to the strand because the stream must not be used from two
        // threads at once.
        if (closing_.exchange(true)) return;
        net::post(stream_.get_executor(), [self = shared_from_this()] { self->Lowest().close(); });
    }

private:
    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream_); }
    Seconds ReadTimeout() const { return Seconds(server_.options.readTimeoutSeconds); }

    void Handshake() {
        Lowest().expires_after(ReadTimeout());
        // The handler holds self, which keeps the session alive; when a handler returns without
        // starting another step, the last reference goes and the connection closes.
        stream_.async_handshake(ssl::stream_base::server, [self = shared_from_this()](const beast::error_code& ec) {
            if (!ec) self->ReadRequest(/*first=*/true);
        });
    }

    // An idle wait of the keep-alive time for the first byte, then the read timeout for the
    // whole request from there: trickling bytes does not buy more time.
    void ReadRequest(bool first) {
        idle_ = true;
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(kMaxHeaderBytes));
        parser_->body_limit(kMaxBodyBytes);
        // Bytes already read past the last request belong to the next one; waiting for more here
        // could stall until the deadline.
        if (buffer_.size() > 0) return ReadRest(); // pipelined
        Lowest().expires_after(first ? ReadTimeout() : Seconds(server_.options.keepAliveSeconds));
        stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this()](const beast::error_code& ec, size_t n) {
            if (ec) return;
            self->buffer_.commit(n);
            self->ReadRest();
        });
    }

    void ReadRest() {
        Lowest().expires_after(ReadTimeout());
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
    }

    void OnRead(const beast::error_code& ec, size_t) {
        idle_ = false;
        // end_of_stream and partial_message are parser errors by category, but mean that the peer
        // closed, so they are named before the IsParseError test.
        if (ec == http::error::end_of_stream || ec == http::error::partial_message || (ec && !IsParseError(ec))) return; // gone or timed out
        if (ec) return Respond(Refusal(ec), /*keepAlive=*/false, /*head=*/false);

        const auto& req = parser_->get();
        // Views into parser_, good until ReadRequest replaces it; by then the reply has been built
        // from its own copies.
        const std::string_view method = View(req.method_string()), target = View(req.target());
        const bool head = req.method() == http::verb::head;
        if (target.size() > kMaxTargetBytes) return Respond(TransportRefusal(414, method, target, addr_), false, head);
        if (static_cast<size_t>(std::distance(req.begin(), req.end())) > kMaxHeaderFields)
            return Respond(TransportRefusal(431, method, target, addr_), false, head);
        Routed routed;
        try {
            routed = Route(*server_.service, method, target, addr_);
        } catch (const std::exception& e) {
            routed = TransportRefusal(500, method, target, addr_);
            // An exception costs this one request a 500; its text goes to the log line only, not
            // to the body.
            routed.logLine += std::string(": ") + e.what();
        }
        // served_ is counted only when the client wants to go on: the 999th such request keeps the
        // connection, the 1000th is answered with Connection: close.
        Respond(std::move(routed), req.keep_alive() && ++served_ < kKeepAliveMaxRequests, head);
    }

    // The answer to a request the parser refused; the connection closes after it.
    Routed Refusal(const beast::error_code& ec) {
        const auto& req = parser_->get(); // the request line is kept once parsed
        if (!req.method_string().empty())
            return TransportRefusal(ec == http::error::body_limit ? 413 : ec == http::error::header_limit ? 431 : 400, View(req.method_string()),
                                    View(req.target()), addr_);
        const auto data = buffer_.data();
        const std::string_view buffered(static_cast<const char*>(data.data()), data.size());
        std::string_view method, target;
        RequestLineStart(buffered, &method, &target);
        return TransportRefusal(ec == http::error::header_limit ? OversizedHeadStatus(buffered) : 400, method, target, addr_);
    }

    void Respond(Routed routed, bool keepAlive, bool head) {
        Reply& reply = routed.reply;
        if (!routed.logLine.empty()) server_.refusals.Refusal(reply.status, routed.logLine, SteadyMs());
        // Fields in name order, as earlier versions of this server sent them.
        std::vector<std::pair<std::string, std::string>> fields = std::move(reply.headers);
        fields.push_back({"Content-Type", reply.contentType});
        fields.push_back({"Content-Length", std::to_string(reply.body.size())});
        // HTTP/1.1 keeps connections open by default, so only closing needs a Connection field.
        if (keepAlive) fields.push_back({"Keep-Alive", "timeout=" + std::to_string(server_.options.keepAliveSeconds) + ", max=" + std::to_string(kKeepAliveMaxRequests)});
        else fields.push_back({"Connection", "close"});
        std::stable_sort(fields.begin(), fields.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

        // response_ is a member because async_write only refers to it: it has to stay in place
        // until the handler runs.
        response_ = {};
        response_.version(11);
        response_.result(static_cast<unsigned>(reply.status));
        for (const auto& [name, value] : fields) response_.insert(name, value);
        // Content-Length was set from the full body above, so HEAD announces the length GET would
        // send.
        if (!head) response_.body() = std::move(reply.body);
        keepAlive_ = keepAlive;
        Lowest().expires_after(Seconds(server_.options.writeTimeoutSeconds));
        http::async_write(stream_, response_, [self = shared_from_this()](const beast::error_code& ec, size_t) {
            if (ec) return;
            if (self->keepAlive_) return self->ReadRequest(/*first=*/false);
            // The peer may never answer the goodbye; the deadline then ends the shutdown, and the
            // session with it.
            self->Lowest().expires_after(kCloseGrace);
            self->stream_.async_shutdown([self](const beast::error_code&) {});
        });
    }

    beast::ssl_stream<beast::tcp_stream> stream_;
    HttpsServer::Impl& server_;
    std::string addr_;
    beast::flat_buffer buffer_{kReadBufferBytes};
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    bool keepAlive_ = false;
    int served_ = 0;
    std::atomic<bool> idle_{true};
    std::atomic<bool> closing_{false};
    bool registered_ = false;
    std::list<std::weak_ptr<Session>>::iterator slot_;
};

void HttpsServer::Impl::Accept() {
    // The new socket gets its own strand, so a session's handlers never run at the same time
    // though several threads share io.
    acceptor->async_accept(net::make_strand(*io), [this](const beast::error_code& ec, tcp::socket socket) { OnAccept(ec, std::move(socket)); });
}

void HttpsServer::Impl::OnAccept(const beast::error_code& ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted) return;
    if (ec) { // most likely out of descriptors until some connection ends
        acceptRetry->expires_after(kAcceptRetry);
        acceptRetry->async_wait([this](const beast::error_code& e) {
            if (!e) Accept();
        });
        return;
    }
    beast::error_code ignored;
    socket.set_option(tcp::no_delay(true), ignored); // without it every answer waits for Nagle
    if (MakeRoom()) {
        auto session = std::make_shared<Session>(std::move(socket), *this);
        {
            std::lock_guard<std::mutex> lock(sessionsMutex);
            session->Register(sessions.insert(sessions.end(), session));
        }
        session->Run();
    } else {
        socket.close(ignored);
    }
    Accept();
}

// At the cap, the oldest connection still waiting for its peer makes room: an honest
// client is served within moments of connecting, so it is rarely the oldest idle one.
bool HttpsServer::Impl::MakeRoom() {
    std::vector<std::shared_ptr<Session>> seen; // released after the lock: a session's end takes it
    std::shared_ptr<Session> victim;
    {
        std::lock_guard<std::mutex> lock(sessionsMutex);
        if (sessions.size() < maxConnections) return true;
        for (const auto& weak : sessions) {
            auto s = weak.lock();
            // A null pointer here means a session already being destroyed. A busy one is put in
            // seen, so that dropping it cannot run ~Session under the lock.
            if (s && s->Evictable()) {
                victim = std::move(s);
                break;
            }
            if (s) seen.push_back(std::move(s));
        }
    }
    ++closedAtCap;
    if (!victim) return false;
    victim->Abort();
    return true;
}

// One line per period, not one per connection: at the cap, connections come in floods.
void HttpsServer::Impl::ReportCap() {
    // Reads and clears in one step, so a closure counted meanwhile falls into the next report.
    const int64_t closed = closedAtCap.exchange(0);
    if (closed > 0)
        LogLine("at the cap of " + std::to_string(maxConnections) + " connections (--max-connections): " + std::to_string(closed) +
                " closed to make room or turned away");
}

void HttpsServer::Impl::Tick() {
    tick->expires_after(Seconds(1));
    tick->async_wait([this](const beast::error_code& ec) {
        if (ec) return;
        refusals.Tick(SteadyMs());
        if (++ticks % 10 == 0) ReportCap();
        Tick();
    });
}

HttpsServer::HttpsServer() : impl_(std::make_unique<Impl>()) {}

HttpsServer::~HttpsServer() { Stop(); }

int HttpsServer::port() const { return impl_->port; }

bool HttpsServer::Start(const ServerOptions& o, std::shared_ptr<LeaderboardService> service, std::string* error) {
    Impl& s = *impl_;
    s.options = o;
    s.options.service.secret.clear(); // the service holds it; the transport never needs it
    s.service = std::move(service);

    beast::error_code ec;
    s.tls.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3);
    s.tls.use_certificate_chain_file(o.certFile, ec);
    if (!ec) s.tls.use_private_key_file(o.keyFile, ssl::context::pem, ec);
    if (ec || SSL_CTX_check_private_key(s.tls.native_handle()) != 1) {
        *error = "cannot load the certificate " + o.certFile + " or its key " + o.keyFile;
        return false;
    }
    SSL_CTX_set_min_proto_version(s.tls.native_handle(), TLS1_2_VERSION);
    s.maxConnections = RaiseFileLimit(static_cast<size_t>(o.maxConnections), 64 + static_cast<size_t>(o.threads));

    s.io.emplace(o.threads);
    const std::string where = o.port == 0 ? o.host : o.host + ":" + std::to_string(o.port);
    tcp::resolver resolver(*s.io);
    const auto found = resolver.resolve(o.host, std::to_string(o.port), tcp::resolver::numeric_service | tcp::resolver::passive, ec);
    if (!ec && found.empty()) ec = net::error::host_not_found;
    // Each step runs only if those before it succeeded, so one test of ec below covers them all.
    // Only the first address resolved is bound.
    if (!ec) {
        const tcp::endpoint endpoint = found.begin()->endpoint();
        s.acceptor.emplace(*s.io);
        s.acceptor->open(endpoint.protocol(), ec);
        if (!ec) s.acceptor->set_option(net::socket_base::reuse_address(true), ec);
        if (!ec) s.acceptor->bind(endpoint, ec);
        if (!ec) s.acceptor->listen(net::socket_base::max_listen_connections, ec);
        // Asked of the socket, as port 0 lets the system choose.
        if (!ec) s.port = s.acceptor->local_endpoint(ec).port();
    }
    if (ec) {
        *error = "cannot listen on " + where + (o.port == 0 ? "" : " (in use, or not an address of this machine)");
        // Stop works on a half-made server too: there are no threads to join and the empty
        // optionals reset harmlessly. The earlier return leaves io unset, and Stop then does
        // nothing.
        Stop();
        return false;
    }
    s.acceptRetry.emplace(*s.io);
    s.tick.emplace(*s.io);
    // Work must be queued before the threads start: run returns at once when io has nothing to do.
    s.Accept();
    s.Tick();
    for (int i = 0; i < o.threads; ++i) {
        s.threads.emplace_back([&s] {
            for (;;) {
                try {
                    // An exception from a handler leaves run; the loop enters it again, so one
                    // failing handler does not cost a thread. A normal return means that io was
                    // stopped or has no work left.
                    s.io->run();
                    return;
                } catch (const std::exception& e) {
                    LogLine(std::string("io thread: ") + e.what());
                }
            }
        });
    }
    return true;
}

void HttpsServer::Stop() {
    Impl& s = *impl_;
    // A second call, as from the destructor after an explicit Stop, finds io empty. An io thread
    // must not call this: it would join itself.
    if (!s.io) return;
    s.io->stop();
    for (auto& t : s.threads) t.join();
    s.threads.clear();
    s.tick.reset();
    s.acceptRetry.reset();
    // The timers and the acceptor refer to io, so they go before it.
    s.acceptor.reset();
    s.io.reset(); // destroys the pending handlers, and with them the sessions
    s.refusals.Flush(SteadyMs());
    s.ReportCap();
}

} // namespace ies
