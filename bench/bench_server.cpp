// Load on the leaderboard server over loopback HTTPS, run by hand (not by ctest):
//
//   build/default/bench/ie_bench --benchmark_filter=Server
//   IE_BENCH_SECONDS=10 IE_BENCH_DB=postgresql://user@127.0.0.1:5432/db build/default/bench/ie_bench ...
//
// - Display / AddScore: 64 keep-alive clients against 2 and 8 server threads.
// - VsNginx: the same 64 clients against this server and against nginx serving the same
//   ranking bytes with the same certificate and as many workers, side by side.
// - UnderSiege: one normal client while 5,000 idle TCP connections and 64 slow requests
//   are held open (a new connection per request, then keep-alive).
// - TopQueryMillionPlayers: the ranking query itself.
//
// The server runs in this process with the SQLite store in a temporary folder (or the
// database of IE_BENCH_DB), rate limits off. The clients are Beast, on their own threads.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "leaderboard/HSController.h"
#include "server/https_server.h"
#include "server/query_text.h"
#include "server/self_signed_cert.h"
#include "tests/server/raw_tls.h"

// Measures request rate and latency by starting a server on a free port inside the benchmark's own
// process and letting asynchronous TLS clients send it one request after another. A server
// benchmark starts a BenchServer, fills a LoadPlan and hands it to Hammer, which runs
// ClientConnection objects on several threads and turns what they leave in LoadState into a
// LoadResult for Report. Samples count only while the measuring flag is up. Connections merge them
// on destruction, so the totals are complete only once the client threads have been joined. The
// last benchmark uses no network and times the store's query directly.
extern char** environ;

namespace {

namespace net = boost::asio;
namespace ssl = net::ssl;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

// Goes into both the service options and BuildPostUrl, so that posts are built with the secret the
// server holds.
const char* const kSecret = "5550123498761234987612349876123";
constexpr int kClients = 64;

struct BenchDir {
    std::string path;
    BenchDir() {
        // A writable array, because mkdtemp replaces the X's in place.
        char templ[] = "/tmp/ie-bench-XXXXXX";
        path = mkdtemp(templ) ? templ : "/tmp";
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

double Seconds() {
    const char* s = std::getenv("IE_BENCH_SECONDS");
    // atof gives 0 for text that is no number, so "abc", "0" and "-2" all end up as the default of
    // 3 seconds.
    const double v = s ? std::atof(s) : 3.0;
    return v > 0 ? v : 3.0;
}

// requests counts complete answers of any status. failures counts wrong answers among them, plus
// connections that broke without an answer, which are not in requests.
struct LoadResult {
    int64_t requests = 0;
    int64_t failures = 0;
    double seconds = 0;
    double p50us = 0, p99us = 0, maxus = 0;
    double PerSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
};

// The connections keep a reference to the plan, so it must stay alive and unchanged until Hammer
// returns. path is called from several client threads at once and must not touch unguarded shared
// state.
struct LoadPlan {
    int port = 0;
    int connections = kClients;
    int clientThreads = 8;
    bool newConnectionEachRequest = false;
    std::string expectBody; ///< "" when any 200 will do
    std::function<std::string(int connection, int64_t n)> path;
};

// Shared by the connections of one load run.
struct LoadState {
    // Two flags, because the measured window closes before the connections stop: measuring decides
    // whether a result counts, stop whether another request starts.
    std::atomic<bool> measuring{false}, stop{false};
    // Guards latencies and failures. Each connection takes it once, in its destructor, so the lock
    // costs nothing during the measured time.
    std::mutex merge;
    std::vector<double> latencies;
    int64_t failures = 0;
};

// One client connection: request, answer, next request, until told to stop.
class ClientConnection : public std::enable_shared_from_this<ClientConnection> {
public:
    ClientConnection(net::io_context& io, ssl::context& tls, const LoadPlan& plan, LoadState& state, int index)
        : io_(io), tls_(tls), plan_(plan), state_(state), index_(index) {
        // Room for the samples up front, so that growing the vector rarely disturbs the timings.
        latencies_.reserve(100000);
    }
    // Runs when the last pending handler lets go of its shared_ptr. After stop is set, Connect and
    // Send return without starting an operation, so nothing holds the object any more and its
    // private samples move into the shared state.
    ~ClientConnection() {
        std::lock_guard<std::mutex> lock(state_.merge);
        state_.latencies.insert(state_.latencies.end(), latencies_.begin(), latencies_.end());
        state_.failures += failures_;
    }
    void Connect() {
        if (state_.stop) return;
        // The strand keeps the handlers of one connection from running at the same time, so its
        // members need no lock even with 8 client threads. emplace also destroys the previous
        // stream and closes its socket.
        stream_.emplace(net::make_strand(io_), tls_);
        // Bytes left over from the previous connection must not be read as the start of the next
        // answer.
        buffer_.clear();
        // With a new connection per request, this start stands, and the latency includes the TCP
        // connect and the TLS handshake.
        started_ = Clock::now();
        // One deadline for connect and handshake together. When it passes, the pending operation
        // ends with an error and goes to Fail, so a silent server cannot hang the run.
        beast::get_lowest_layer(*stream_).expires_after(std::chrono::seconds(10));
        const tcp::endpoint to(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(plan_.port));
        beast::get_lowest_layer(*stream_).async_connect(to, [self = shared_from_this()](const beast::error_code& ec) {
            if (ec) return self->Fail();
            self->stream_->async_handshake(ssl::stream_base::client, [self](const beast::error_code& e) {
                if (e) return self->Fail();
                self->Send();
            });
        });
    }

private:
    void Send() {
        if (state_.stop) return;
        // 11 means HTTP/1.1, where connections stay open by default. The request is a member
        // because async_write needs it alive until its handler runs.
        request_ = {http::verb::get, plan_.path(index_, n_), 11};
        request_.set(http::field::host, "127.0.0.1");
        // On a kept connection the clock restarts for each request, so a handshake or the previous
        // exchange is not counted.
        if (!plan_.newConnectionEachRequest) started_ = Clock::now();
        beast::get_lowest_layer(*stream_).expires_after(std::chrono::seconds(10));
        http::async_write(*stream_, request_, [self = shared_from_this()](const beast::error_code& ec, size_t) {
            if (ec) return self->Fail();
            // A Beast parser reads a single message, so each answer needs a new one.
            self->response_.emplace();
            http::async_read(*self->stream_, self->buffer_, *self->response_, [self](const beast::error_code& e, size_t) { self->OnAnswer(e); });
        });
    }

    void OnAnswer(const beast::error_code& ec) {
        if (ec) return Fail();
        const auto& res = response_->get();
        // A wrong status or body is a failure, but its latency is still recorded below.
        const bool ok = res.result_int() == 200 && (plan_.expectBody.empty() || res.body() == plan_.expectBody);
        // Only the moment of arrival matters: a request sent 2 ms before measuring begins and
        // answered 1 ms after counts with its full 3 ms.
        if (state_.measuring) {
            latencies_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - started_).count());
            if (!ok) ++failures_;
        }
        // Counts on after a wrong answer and across reconnects. Fail does not touch it, so a
        // request that broke off is sent again with the same number.
        ++n_;
        // The server may end a kept connection. The reconnect then lowers the request rate but not
        // the latency figures, since Send restarts the clock.
        if (plan_.newConnectionEachRequest || !res.keep_alive()) return Connect();
        Send();
    }

    // Leaves no latency sample. Connect checks stop, which ends the retries once the run is over.
    void Fail() {
        if (state_.measuring) ++failures_;
        Connect();
    }

    net::io_context& io_;
    ssl::context& tls_;
    const LoadPlan& plan_;
    LoadState& state_;
    int index_;
    int64_t n_ = 0;
    // Optional, because a TLS stream cannot be used again after its connection ends; Connect
    // builds a new one in place.
    std::optional<beast::ssl_stream<beast::tcp_stream>> stream_;
    beast::flat_buffer buffer_;
    http::request<http::empty_body> request_;
    std::optional<http::response_parser<http::string_body>> response_;
    Clock::time_point started_;
    std::vector<double> latencies_;
    int64_t failures_ = 0;
};

// Runs the clients of plan against 127.0.0.1 for the benchmark's time, after a short warm-up.
LoadResult Hammer(const LoadPlan& plan, const std::string& caFile) {
    ssl::context tls(ssl::context::tls_client);
    // The server's certificate is self-signed, so it serves as its own authority here. With
    // verify_peer, a server showing another certificate would fail the handshake.
    tls.load_verify_file(caFile);
    tls.set_verify_mode(ssl::verify_peer);
    net::io_context io(plan.clientThreads);
    LoadState state;
    // Connect comes before the threads start, because io.run() returns at once when there is no
    // work. The pending handler keeps each connection alive after the temporary shared_ptr is
    // gone.
    for (int c = 0; c < plan.connections; ++c) std::make_shared<ClientConnection>(io, tls, plan, state, c)->Connect();
    std::vector<std::thread> threads;
    for (int t = 0; t < plan.clientThreads; ++t) threads.emplace_back([&io] { io.run(); });

    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // handshakes done, caches warm
    const auto start = Clock::now();
    state.measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(Seconds()));
    state.measuring = false;
    LoadResult result;
    // The time really elapsed, since a sleep can last longer than asked.
    result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.stop = true;
    // run() returns when no operation is left, so each connection finishes its current request and
    // merges its samples first. That is why the state can be read below without the lock.
    for (auto& t : threads) t.join();

    std::vector<double>& l = state.latencies;
    result.requests = static_cast<int64_t>(l.size());
    result.failures = state.failures;
    if (!l.empty()) {
        std::sort(l.begin(), l.end());
        // Picks the sample at rank q: with 250 samples, 0.50 gives index 125 and 0.99 gives index
        // 247. The min keeps the index inside the vector.
        const auto at = [&](double q) { return l[std::min(l.size() - 1, static_cast<size_t>(q * static_cast<double>(l.size())))]; };
        result.p50us = at(0.50);
        result.p99us = at(0.99);
        result.maxus = l.back();
    }
    return result;
}

// The server in this process, with a ranking worth showing.
struct BenchServer {
    BenchDir dir;
    ies::ServerOptions options;
    std::shared_ptr<ies::LeaderboardService> service;
    ies::HttpsServer server;
    std::string ranking; ///< the display.php body
    std::string error;

    bool Start(int threads, int readTimeoutSeconds = 5) {
        if (!ies::MakeSelfSignedCert(dir.path, &error)) return false;
        const char* dbEnv = std::getenv("IE_BENCH_DB");
        // An empty IE_BENCH_DB counts as unset.
        const std::string db = dbEnv && *dbEnv ? dbEnv : dir.path + "/bench.db";
        auto store = ies::OpenScoreStore(db, threads, &error);
        if (!store) return false;
        // Port 0 lets the system choose a free one; server.port() tells which, so Host() is useful
        // only after the server has started.
        options.port = 0;
        options.certFile = dir.path + "/cert.pem";
        options.keyFile = dir.path + "/key.pem";
        options.threads = threads;
        options.readTimeoutSeconds = readTimeoutSeconds;
        options.service.secret = kSecret;
        options.service.playerPostsPerMinute = 0;
        options.service.addressPostsPerMinute = 0;
        service = std::make_shared<ies::LeaderboardService>(options.service, std::move(store));
        if (!server.Start(options, service, &error)) return false;
        for (int i = 1; i <= 40; ++i) {
            const std::string url = HSController::BuildPostUrl(Host(), std::to_string(900000 + i), "Seed" + std::to_string(i), 1000 * i, i % 10, kSecret);
            // Hands the service just the part after '?', without going through HTTPS. The scores
            // run from 1000 to 40000.
            service->AddScore(url.substr(url.find('?') + 1), "seed");
        }
        // Taken after seeding, because clients compare each answer with these bytes; a post during
        // a display run would turn answers into failures.
        ranking = service->Display().body;
        return true;
    }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server.port()); }
};

std::string DisplayPath(int, int64_t) { return "/gamedata/display.php"; }

// The prefix lets two results stand side by side in one benchmark's counters without overwriting
// each other.
void Report(benchmark::State& state, const LoadResult& r, const std::string& prefix = "") {
    state.counters[prefix + "requests_per_s"] = r.PerSecond();
    state.counters[prefix + "p50_us"] = r.p50us;
    state.counters[prefix + "p99_us"] = r.p99us;
    state.counters[prefix + "max_us"] = r.maxus;
    state.counters[prefix + "failures"] = static_cast<double>(r.failures);
    if (r.requests == 0) state.SkipWithError("no request completed");
}

void BM_ServerDisplay(benchmark::State& state) {
    for (auto _ : state) {
        BenchServer s;
        if (!s.Start(static_cast<int>(state.range(0)))) return state.SkipWithError(s.error.c_str());
        LoadPlan plan;
        plan.port = s.server.port();
        plan.expectBody = s.ranking;
        plan.path = DisplayPath;
        Report(state, Hammer(plan, s.options.certFile));
    }
}
// One iteration, because Hammer already runs for a set time and the library would otherwise repeat
// it. Real time, because the work happens on other threads.
BENCHMARK(BM_ServerDisplay)->ArgName("threads")->Arg(2)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ServerAddScore(benchmark::State& state) {
    for (auto _ : state) {
        BenchServer s;
        if (!s.Start(static_cast<int>(state.range(0)))) return state.SkipWithError(s.error.c_str());
        const std::string host = s.Host();
        LoadPlan plan;
        plan.port = s.server.port();
        plan.path = [&host](int c, int64_t n) { // a new player each time: a first post, one insert
            // Each connection has its own range of ten million ids: connection 3 at request 5
            // posts as player 30000006.
            const std::string url = HSController::BuildPostUrl(host, std::to_string(1 + c * 10000000LL + n), "Bench" + std::to_string(c), 10 + n, c % 10, kSecret);
            // Cuts off scheme and host, since the request line takes only the path and query.
            return url.substr(url.find("/gamedata/"));
        };
        Report(state, Hammer(plan, s.options.certFile));
    }
}
BENCHMARK(BM_ServerAddScore)->ArgName("threads")->Arg(2)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// nginx as a child process serving `body` at /gamedata/display.php.
class Nginx {
public:
    ~Nginx() {
        // Without this check, kill would get -1 when nothing was started, which signals every
        // process the user may signal.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        // Waits for nginx to exit, so that no zombie stays behind and its files are no longer in
        // use when the folder is removed.
        waitpid(pid_, &status, 0);
    }
    bool Start(const std::string& dir, const std::string& cert, const std::string& key, int workers, const std::string& body, std::string* error) {
        const char* binary = "/usr/sbin/nginx";
        if (access(binary, X_OK) != 0) {
            *error = "nginx is not installed (tools/install-deps.sh --test)";
            return false;
        }
        port_ = FreePort();
        std::filesystem::create_directories(dir + "/www/gamedata");
        // mkdtemp creates the parent folder for its owner only. For "/tmp/ie-bench-abc/nginx" this
        // opens "/tmp/ie-bench-abc".
        chmod(dir.substr(0, dir.rfind('/')).c_str(), 0755); // nginx's workers may run as another user
        // The temporary stream closes at the end of the statement, so the file is complete before
        // nginx starts. Binary mode keeps the bytes equal to expectBody.
        std::ofstream(dir + "/www/gamedata/display.php", std::ios::binary) << body;
        // After 1000 requests nginx closes a connection and the client reconnects, which is part
        // of its measured rate. The empty types block makes the .php file go out as plain text.
        std::ofstream(dir + "/nginx.conf") << "worker_processes " << workers << ";\n"
            << "pid " << dir << "/nginx.pid;\nerror_log " << dir << "/error.log;\n"
            << "events { worker_connections 4096; }\n"
            << "http {\n access_log off; server_tokens off; etag off;\n"
            << " client_body_temp_path " << dir << "/tmp;\n"
            << " keepalive_timeout 5; keepalive_requests 1000;\n"
            << " server {\n  listen 127.0.0.1:" << port_ << " ssl;\n"
            << "  ssl_certificate " << cert << "; ssl_certificate_key " << key << ";\n"
            << "  ssl_protocols TLSv1.2 TLSv1.3;\n"
            << "  root " << dir << "/www;\n  types { } default_type \"text/plain; charset=utf-8\";\n"
            << "  add_header Cache-Control no-store;\n }\n}\n";
        // "daemon off;" keeps the master process as the direct child, so pid_ is the process the
        // destructor must stop.
        std::vector<std::string> args = {binary, "-p", dir, "-c", dir + "/nginx.conf", "-g", "daemon off;"};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must not change until the spawn is
        // done.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, binary, nullptr, nullptr, argv.data(), environ) != 0) {
            *error = "cannot run nginx";
            return false;
        }
        // 500 tries with pauses of 10 ms: about 5 seconds before giving up.
        for (int i = 0; i < 500; ++i) { // until it accepts
            const int fd = iet::ConnectTcp(port_);
            if (fd >= 0) {
                close(fd);
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        *error = "nginx did not start (see " + dir + "/error.log)";
        return false;
    }
    int port() const { return port_; }

private:
    // Binding to port 0 makes the system pick a port; the acceptor closes on return, which frees
    // the number for nginx.
    static int FreePort() {
        net::io_context io;
        tcp::acceptor a(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
        return a.local_endpoint().port();
    }
    pid_t pid_ = -1;
    int port_ = 0;
};

// The same clients, the same reply bytes, the same certificate, as many threads as workers.
void BM_ServerVsNginx(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        BenchServer s;
        if (!s.Start(threads)) return state.SkipWithError(s.error.c_str());
        Nginx nginx;
        std::string error;
        if (!nginx.Start(s.dir.path + "/nginx", s.options.certFile, s.options.keyFile, threads, s.ranking, &error))
            return state.SkipWithError(error.c_str());
        LoadPlan plan;
        plan.expectBody = s.ranking;
        plan.path = DisplayPath;
        plan.port = s.server.port();
        const LoadResult ours = Hammer(plan, s.options.certFile);
        plan.port = nginx.port();
        // Runs after the first load has ended, so the two servers do not compete for the processor
        // under load.
        const LoadResult theirs = Hammer(plan, s.options.certFile);
        Report(state, ours);
        Report(state, theirs, "nginx_");
        // Above 1 means this server answered more: 30000 against 20000 requests a second gives
        // 1.5.
        state.counters["ratio_to_nginx"] = theirs.PerSecond() > 0 ? ours.PerSecond() / theirs.PerSecond() : 0;
    }
}
BENCHMARK(BM_ServerVsNginx)->ArgName("threads")->Arg(4)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// One normal client while idle and slow connections are held open.
void BM_ServerUnderSiege(benchmark::State& state) {
    constexpr int kIdle = 5000, kSlow = 64;
    if (!iet::RaiseFileLimit(kIdle + kSlow + 512)) return state.SkipWithError("the descriptor limit is too low (ulimit -n)");
    for (auto _ : state) {
        BenchServer s;
        if (!s.Start(2, /*readTimeoutSeconds=*/120)) return state.SkipWithError(s.error.c_str()); // the siege stays for the whole run
        iet::Siege siege;
        std::string error;
        if (!siege.Open(s.server.port(), kIdle, kSlow, &error)) return state.SkipWithError(error.c_str());
        std::atomic<bool> done{false};
        std::thread trickle([&] {
            while (!done) {
                siege.Trickle();
                // Ten short sleeps instead of one second, so that done is noticed within about 0.1
                // s.
                for (int i = 0; i < 10 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        });
        LoadPlan plan;
        plan.port = s.server.port();
        plan.connections = 1;
        plan.clientThreads = 1;
        plan.expectBody = s.ranking;
        plan.path = DisplayPath;
        plan.newConnectionEachRequest = true;
        const LoadResult fresh = Hammer(plan, s.options.certFile);
        plan.newConnectionEachRequest = false;
        const LoadResult kept = Hammer(plan, s.options.certFile);
        // Must come before the join, or the loop would never end. The counts below are read when
        // the thread no longer uses siege.
        done = true;
        trickle.join();
        Report(state, fresh, "new_connection_");
        Report(state, kept, "keep_alive_");
        // Shows whether the siege lasted: less than 5000 here or 64 below means connections were
        // lost during the run.
        state.counters["idle_held"] = siege.IdleStillOpen();
        state.counters["slow_held"] = siege.SlowStillOpen();
    }
}
BENCHMARK(BM_ServerUnderSiege)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The top-30 query straight on SQLite with a million players (a tenth of them flagged).
void BM_ServerTopQueryMillionPlayers(benchmark::State& state) {
    BenchDir dir;
    std::string error;
    auto store = ies::OpenSqliteStore(dir.path + "/million.db", &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::pair<ies::ScorePost, bool>> rows;
    rows.reserve(100000);
    // A fixed start gives the same scores in every run. It must not be 0, because xorshift would
    // then yield only zeros.
    uint64_t x = 88172645463325252ULL;
    for (int64_t id = 1; id <= 1000000; ++id) {
        x ^= x << 13; x ^= x >> 7; x ^= x << 17; // xorshift: scores in no order
        ies::ScorePost p;
        p.uniqueId = id;
        p.name = "Player" + std::to_string(id);
        // Up to 4999999999, more than 32 bits can hold.
        p.score = static_cast<int64_t>(x % 5000000000ULL);
        p.imgnum = static_cast<int>(id % 11);
        p.scoreText = ies::ScoreDisplayText(p.score);
        rows.push_back({std::move(p), id % 10 == 0});
        // Inserts in batches to bound memory. A million is a multiple of 100000, so the tenth
        // batch leaves no rows over; another total would need a last insert after the loop.
        if (rows.size() == 100000) {
            if (!store->InsertForTest(rows, 1, &error)) { state.SkipWithError(error.c_str()); return; }
            rows.clear();
        }
    }
    std::vector<ies::RankEntry> top;
    // Only the query is timed; filling the table happens before this loop.
    for (auto _ : state) {
        store->Top(30, &top, &error);
        benchmark::DoNotOptimize(top.data());
    }
}
// No fixed iteration count: the query is short, so the library repeats it until the time is stable
// enough to report.
BENCHMARK(BM_ServerTopQueryMillionPlayers)->Unit(benchmark::kMicrosecond);

} // namespace
