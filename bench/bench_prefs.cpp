// Checked reads and writes through EncryptedPlayerPrefs, each beside its anchor (one MD5 and
// one lookup; raw SQLite writing the same rows), and raw frame commits of the save.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/services.h"
#include "platform/sqlite_store.h"
#include "protocol/md5.h"
#include "bench/bench_util.h"

namespace {

// A predictable source of random numbers, so that repeated runs over the same calls draw the same
// sequence and timings stay comparable.
class CountingRandom : public ie::IRandom {
public:
    void Seed(uint64_t) override {}
    // Walks through the range with both ends included: successive calls of Range(0, 4) on a new
    // object give 0, 1, 2, 3, 4, 0. One counter serves calls of every range, so mixed ranges share
    // its steps. Needs hi >= lo, because hi = lo - 1 would make the divisor zero.
    int Range(int lo, int hi) override { return lo + static_cast<int>(n_++ % static_cast<unsigned>(hi - lo + 1)); }
    float Value() override { return 0.5f; }
    float Range(float lo, float) override { return lo; }

private:
    unsigned n_ = 0;
};

using bench_util::TempSave;

// Installs a store (memory or SQLite) with 5,000 checked keys, the size of a late game.
struct PrefsSetup {
    // The order matters: the keys are configured first, then the store is chosen, then the engine
    // is built around it, and only then are values written through EncryptedPlayerPrefs. A failed
    // step aborts, since figures from a half-built setup would mean nothing.
    explicit PrefsSetup(bool sqlite) {
        std::string error;
        // The private key is spliced into the JSON between two raw strings. The list of keys here
        // must match secretKeys in content and order, because BM_CheckedReadVsAnchor uses a stored
        // index to pick from that member.
        if (!config.LoadText(R"({"prefs": {"privateKey": ")" + privateKey + R"(",
                "keys": ["BenchK00", "BenchK01", "BenchK02", "BenchK03", "BenchK04"]}})", "bench", &error) ||
            !EncryptedPlayerPrefs::Configure(config, &error))
            std::abort();
        if (sqlite) {
            sqliteStore = ie::SqliteStore::Open(save.path(), nullptr, &error);
            if (!sqliteStore) std::abort();
            store = sqliteStore.get();
        } else {
            store = &memory;
        }
        ie::Services s;
        s.prefs = store;
        s.random = &random;
        s.config = &config;
        engine = std::make_unique<ie::Engine>(s);
        for (int i = 0; i < 5000; ++i) {
            keys.push_back("OfisKazanclariNum" + std::to_string(i));
            // Key number i holds the value i. BM_CheckedReadVsAnchor relies on this when it
            // rebuilds the digest inputs and when it checks the last key.
            EncryptedPlayerPrefs::SetInt(keys.back(), i);
        }
        EncryptedPlayerPrefs::SetString("PlayerName", "Freelancer Ayşe");
        // Commits the seeded values here, so that the first timed commit does not have to carry
        // them.
        store->Commit();
    }

    const std::string privateKey = "BenchPrivateKey00001";
    const std::vector<std::string> secretKeys = {"BenchK00", "BenchK01", "BenchK02", "BenchK03", "BenchK04"};
    // Members are destroyed in reverse order of declaration. The engine therefore goes before the
    // config, random source and store whose raw pointers it was given, and the SQLite store goes
    // before the save it was opened on.
    TempSave save;
    ie::Config config;
    CountingRandom random;
    ie::MemoryStore memory;
    std::unique_ptr<ie::SqliteStore> sqliteStore;
    ie::IPrefsStore* store = nullptr;
    std::unique_ptr<ie::Engine> engine; ///< serves ie::services()
    std::vector<std::string> keys;
};

void BM_Md5Hex32Bytes(benchmark::State& state) {
    // The input is 40 bytes long; the 32 in the benchmark's name matches the hex digits of the
    // digest, which fill out exactly and leave no room for a terminator.
    const std::string text = "int_opbMPGkNd6D4ILQaP6uW_dtLDwNHY_123456";
    char out[32];
    for (auto _ : state) {
        ie::Md5Hex(text, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Md5Hex32Bytes);

// The argument picks the store: 0 for memory, 1 for SQLite. Reads step through all 5,000 keys and
// wrap from 4999 to 0, so the figure is not that of one key read over and over.
void BM_CheckedGetInt(benchmark::State& state) {
    PrefsSetup setup(state.range(0) != 0);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncryptedPlayerPrefs::GetInt(setup.keys[i], -1));
        i = (i + 1) % setup.keys.size();
    }
}
BENCHMARK(BM_CheckedGetInt)->ArgName("sqlite")->Arg(0)->Arg(1);

void BM_CheckedGetString(benchmark::State& state) {
    PrefsSetup setup(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(EncryptedPlayerPrefs::GetString("PlayerName"));
}
BENCHMARK(BM_CheckedGetString)->ArgName("sqlite")->Arg(0)->Arg(1);

// Checked writes with a commit after every `per` writes, as frames would do.
void BM_CheckedSetIntCommitted(benchmark::State& state) {
    PrefsSetup setup(state.range(0) != 0);
    const int64_t per = state.range(1);
    int64_t n = 0;
    for (auto _ : state) {
        // Only the first 100 keys are written, in turn, so a batch of up to 100 writes never
        // touches a key twice. The first 100 writes repeat the seeded values; later ones change
        // them.
        EncryptedPlayerPrefs::SetInt(setup.keys[static_cast<size_t>(n % 100)], static_cast<int>(n));
        if (++n % per == 0) setup.store->Commit();
    }
    // Commits what is left when the number of writes is not a multiple of per: with per = 10 and
    // 25 writes, the last five. It runs after the timed loop.
    setup.store->Commit();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CheckedSetIntCommitted)->ArgNames({"sqlite", "per"})->Args({0, 10})->Args({1, 1})->Args({1, 10})->Args({1, 100});

// One frame of raw writes to distinct keys, then the commit.
void BM_SqliteFrameCommit(benchmark::State& state) {
    TempSave save;
    std::string error;
    auto store = ie::SqliteStore::Open(save.path(), nullptr, &error);
    if (!store) std::abort();
    const int writes = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < writes; ++i) keys.push_back("FrameKey" + std::to_string(i));
    int v = 0;
    for (auto _ : state) {
        // The counter runs on across frames, so each write stores a new value. These writes go
        // straight to the store, without the checks of EncryptedPlayerPrefs.
        for (const std::string& k : keys) store->SetInt(k, ++v);
        store->Commit();
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SqliteFrameCommit)->Arg(10)->Arg(100);

void BM_SqliteOpen5000Keys(benchmark::State& state) {
    TempSave save;
    std::string error;
    {
        // The inner scope destroys the writing store before the timed loop starts, so each timed
        // open finds a save that is already filled and closed.
        auto store = ie::SqliteStore::Open(save.path(), nullptr, &error);
        if (!store) std::abort();
        for (int i = 0; i < 5000; ++i) store->SetString("Key" + std::to_string(i), std::string(32, 'a'));
        store->Commit();
    }
    for (auto _ : state) {
        // The store is destroyed at the end of each pass, so the figure covers closing as well as
        // opening.
        auto store = ie::SqliteStore::Open(save.path(), nullptr, &error);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_SqliteOpen5000Keys)->Unit(benchmark::kMillisecond);

using BenchClock = std::chrono::steady_clock;

double NsSince(BenchClock::time_point t) { return std::chrono::duration<double, std::nano>(BenchClock::now() - t).count(); }

// A checked read beside its floor, one MD5 of the same digest input (38 bytes or so) and
// one lookup in a hash map of the same 5,000 keys. Batches alternate, so both see the same
// machine; the counters are per read.
void BM_CheckedReadVsAnchor(benchmark::State& state) {
    PrefsSetup setup(/*sqlite=*/true);
    const size_t n = setup.keys.size();
    std::unordered_map<std::string, int> map;
    std::vector<std::string> inputs;
    for (size_t i = 0; i < n; ++i) {
        map.emplace(setup.keys[i], static_cast<int>(i));
        // Looks up which secret key the checked write used, so the anchor hashes the matching
        // input. Its length is 34 bytes plus the digits of the value: 35 for key 0, 38 for key
        // 4999.
        const int index = setup.store->GetInt(setup.keys[i] + "_used_key");
        inputs.push_back("int_" + setup.privateKey + "_" + setup.secretKeys[static_cast<size_t>(index)] + "_" +
                         std::to_string(i));
    }
    double checkedNs = 0, anchorNs = 0;
    int64_t reads = 0, sink = 0;
    char out[ie::kMd5HexLength];
    for (auto _ : state) {
        auto t = BenchClock::now();
        for (size_t i = 0; i < n; ++i) sink += EncryptedPlayerPrefs::GetInt(setup.keys[i], -1);
        checkedNs += NsSince(t);
        t = BenchClock::now();
        for (size_t i = 0; i < n; ++i) {
            auto it = map.find(setup.keys[i]);
            ie::Md5Hex(inputs[i], out);
            // Both the lookup and the digest feed the sum, which keeps the compiler from dropping
            // either of them.
            sink += it->second + out[0];
        }
        anchorNs += NsSince(t);
        reads += static_cast<int64_t>(n);
    }
    benchmark::DoNotOptimize(sink);
    // Key 4999 must read back as 4999 and not as the default -1, or the run aborts before it
    // reports a ratio.
    if (EncryptedPlayerPrefs::GetInt(setup.keys[n - 1], -1) != static_cast<int>(n - 1)) std::abort(); // checks pass
    state.counters["checked_ns"] = checkedNs / static_cast<double>(reads);
    state.counters["anchor_ns"] = anchorNs / static_cast<double>(reads);
    // Both totals cover the same number of reads, so the count cancels out. The goal below is only
    // reported beside the ratio; nothing here enforces it.
    state.counters["ratio"] = checkedNs / anchorNs;
    state.counters["goal_max"] = 1.3;
}
BENCHMARK(BM_CheckedReadVsAnchor)->Iterations(100)->Unit(benchmark::kMillisecond);

// Raw SQLite with the same keys: WAL, synchronous=NORMAL, its own checkpoints, a frame's rows
// in one transaction.
class RawSqlite {
public:
    // Needs a path whose database has no kv table yet, since creating it a second time fails and
    // aborts. The closing Frame call gives every key a row, so later frames replace rows just as
    // the checked side does.
    RawSqlite(const std::string& path, const std::vector<std::string>& keys) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK ||
            sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                              "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;",
                         nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &upsert_, nullptr) !=
                SQLITE_OK)
            std::abort();
        Frame(keys, 0, keys.size(), 0);
    }
    ~RawSqlite() {
        // The statement must go first: sqlite3_close refuses to close a connection that still has
        // unfinalized statements.
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    void Frame(const std::vector<std::string>& keys, size_t first, size_t count, int value) {
        // Without an explicit transaction SQLite would commit after every single insert.
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (size_t j = 0; j < count; ++j) {
            const std::string& k = keys[(first + j) % keys.size()];
            // SQLITE_STATIC makes SQLite use the string's bytes without copying them, which holds
            // because k refers to an element of keys that outlives the step.
            sqlite3_bind_text(upsert_, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
            sqlite3_bind_int(upsert_, 2, value);
            if (sqlite3_step(upsert_) != SQLITE_DONE) std::abort();
            // A stepped statement must be reset before its parameters can be bound again for the
            // next row.
            sqlite3_reset(upsert_);
        }
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// Durable writes: N checked values a frame and the frame's commit, beside raw SQLite writing
// the same N keys a transaction. Counters are values a second and ours / raw.
void BM_DurableWritesVsRawSqlite(benchmark::State& state) {
    const size_t perFrame = static_cast<size_t>(state.range(0));
    PrefsSetup setup(/*sqlite=*/true);
    TempSave rawSave;
    RawSqlite raw(rawSave.path(), setup.keys);
    // Keeps the work per iteration at 4,000 values for each registered size: 4,000 frames of 1,
    // 400 of 10, 40 of 100 or 4 of 1,000. The minimum of four frames would only raise that for
    // larger sizes.
    const size_t frames = std::max<size_t>(4, 4000 / perFrame);
    double oursNs = 0, rawNs = 0;
    int64_t values = 0;
    int v = 0;
    size_t first = 0;
    for (auto _ : state) {
        // Remembers where this pass began, because the checked loop moves first on and the raw
        // loop must cover the same keys. The position carries over: the first iteration writes
        // keys 0 to 3999, the second 4000 to 4999 and then 0 to 2999.
        const size_t start = first;
        auto t = BenchClock::now();
        for (size_t f = 0; f < frames; ++f, first += perFrame) {
            for (size_t j = 0; j < perFrame; ++j) EncryptedPlayerPrefs::SetInt(setup.keys[(first + j) % setup.keys.size()], ++v);
            if (!setup.store->Commit()) std::abort();
        }
        oursNs += NsSince(t);
        t = BenchClock::now();
        for (size_t f = 0, k = start; f < frames; ++f, k += perFrame) raw.Frame(setup.keys, k, perFrame, ++v);
        rawNs += NsSince(t);
        values += static_cast<int64_t>(frames * perFrame);
    }
    state.counters["ours_values_per_s"] = static_cast<double>(values) / (oursNs * 1e-9);
    state.counters["raw_values_per_s"] = static_cast<double>(values) / (rawNs * 1e-9);
    // For equal numbers of values, raw time over our time equals our throughput over raw
    // throughput. If raw takes 1 s and ours 2 s the ratio is 0.5, exactly the goal.
    state.counters["ratio"] = rawNs / oursNs;
    state.counters["goal_min"] = 0.5;
}
BENCHMARK(BM_DurableWritesVsRawSqlite)->ArgName("values_a_frame")->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
