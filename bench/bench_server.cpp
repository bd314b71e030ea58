// Load on the leaderboard server over loopback HTTPS: requests per second and latency
// percentiles of display.php and addscore.php with 2 and 8 server threads (one keep-alive
// client connection per server thread), and the ranking query itself at a million players.
//
//   build/default/bench/ie_bench --benchmark_filter=Server
//   IE_BENCH_SECONDS=10 IE_BENCH_DB=postgresql://user@127.0.0.1:5432/db build/default/bench/ie_bench ...
//
// The server runs in this process with the SQLite store in a temporary folder (or the
// database of IE_BENCH_DB), rate limits off.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "leaderboard/HSController.h"
#include "server/https_server.h"
#include "server/query_text.h"
#include "server/self_signed_cert.h"

namespace {

const char* const kSecret = "5550123498761234987612349876123";

struct BenchDir {
    std::string path;
    BenchDir() {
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
    const double v = s ? std::atof(s) : 3.0;
    return v > 0 ? v : 3.0;
}

struct LoadResult {
    int64_t requests = 0;
    int64_t failures = 0;
    double seconds = 0;
    double p50us = 0, p99us = 0, maxus = 0;
};

// One server with `threads` workers; `clients` connections hammer `endpoint` for a while.
LoadResult RunLoad(int threads, int clients, bool post) {
    BenchDir dir;
    std::string error;
    if (!ies::MakeSelfSignedCert(dir.path, &error)) return {};
    const char* dbEnv = std::getenv("IE_BENCH_DB");
    const std::string db = dbEnv && *dbEnv ? dbEnv : dir.path + "/bench.db";
    auto store = ies::OpenScoreStore(db, threads, &error);
    if (!store) return {};

    ies::ServerOptions options;
    options.port = 0;
    options.certFile = dir.path + "/cert.pem";
    options.keyFile = dir.path + "/key.pem";
    options.threads = threads;
    options.service.secret = kSecret;
    options.service.playerPostsPerMinute = 0;
    options.service.addressPostsPerMinute = 0;
    auto service = std::make_shared<ies::LeaderboardService>(options.service, std::move(store));
    ies::HttpsServer server;
    if (!server.Start(options, service, &error)) return {};
    const std::string host = "127.0.0.1:" + std::to_string(server.port());

    // A ranking worth showing.
    for (int i = 1; i <= 40; ++i) {
        const std::string url = HSController::BuildPostUrl(host, std::to_string(900000 + i), "Seed" + std::to_string(i), 1000 * i, i % 10, kSecret);
        service->AddScore(url.substr(url.find('?') + 1), "seed");
    }

    const double duration = Seconds();
    std::atomic<bool> go{false}, stop{false};
    std::mutex merge;
    std::vector<double> latencies;
    LoadResult result;
    std::vector<std::thread> workers;
    for (int c = 0; c < clients; ++c) {
        workers.emplace_back([&, c] {
            httplib::SSLClient client("127.0.0.1", server.port());
            client.set_ca_cert_path(options.certFile.c_str());
            client.enable_server_certificate_verification(true);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::vector<double> mine;
            mine.reserve(200000);
            int64_t failures = 0;
            int64_t n = 0;
            while (!go) std::this_thread::yield();
            while (!stop) {
                std::string path = "/gamedata/display.php";
                if (post) {
                    // A new player each time: a first post, one insert.
                    const int64_t id = 1 + c * 10000000LL + n;
                    const std::string url = HSController::BuildPostUrl(host, std::to_string(id), "Bench" + std::to_string(c), 10 + n, c % 10, kSecret);
                    path = url.substr(url.find("/gamedata/"));
                }
                const auto t0 = std::chrono::steady_clock::now();
                auto res = client.Get(path.c_str());
                const auto t1 = std::chrono::steady_clock::now();
                if (!res || res->status != 200) ++failures;
                mine.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                ++n;
            }
            std::lock_guard<std::mutex> lock(merge);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
            result.failures += failures;
        });
    }
    const auto start = std::chrono::steady_clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(duration));
    stop = true;
    for (auto& w : workers) w.join();
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    server.Stop();

    result.requests = static_cast<int64_t>(latencies.size());
    if (!latencies.empty()) {
        std::sort(latencies.begin(), latencies.end());
        const auto at = [&](double q) { return latencies[std::min(latencies.size() - 1, static_cast<size_t>(q * static_cast<double>(latencies.size())))]; };
        result.p50us = at(0.50);
        result.p99us = at(0.99);
        result.maxus = latencies.back();
    }
    return result;
}

void Report(benchmark::State& state, const LoadResult& r) {
    state.counters["requests_per_s"] = r.seconds > 0 ? static_cast<double>(r.requests) / r.seconds : 0;
    state.counters["p50_us"] = r.p50us;
    state.counters["p99_us"] = r.p99us;
    state.counters["max_us"] = r.maxus;
    state.counters["failures"] = static_cast<double>(r.failures);
    if (r.requests == 0) state.SkipWithError("no request completed (could not start the server?)");
}

void BM_ServerDisplay(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) Report(state, RunLoad(threads, threads, false));
}
BENCHMARK(BM_ServerDisplay)->ArgName("threads")->Arg(2)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_ServerAddScore(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state) Report(state, RunLoad(threads, threads, true));
}
BENCHMARK(BM_ServerAddScore)->ArgName("threads")->Arg(2)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
    uint64_t x = 88172645463325252ULL;
    for (int64_t id = 1; id <= 1000000; ++id) {
        x ^= x << 13; x ^= x >> 7; x ^= x << 17; // xorshift: scores in no order
        ies::ScorePost p;
        p.uniqueId = id;
        p.name = "Player" + std::to_string(id);
        p.score = static_cast<int64_t>(x % 5000000000ULL);
        p.imgnum = static_cast<int>(id % 11);
        p.scoreText = ies::ScoreDisplayText(p.score);
        rows.push_back({std::move(p), id % 10 == 0});
        if (rows.size() == 100000) {
            if (!store->InsertForTest(rows, 1, &error)) { state.SkipWithError(error.c_str()); return; }
            rows.clear();
        }
    }
    std::vector<ies::RankEntry> top;
    for (auto _ : state) {
        store->Top(30, &top, &error);
        benchmark::DoNotOptimize(top.data());
    }
}
BENCHMARK(BM_ServerTopQueryMillionPlayers)->Unit(benchmark::kMicrosecond);

} // namespace
