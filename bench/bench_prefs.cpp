// Checked reads and writes through EncryptedPlayerPrefs, and raw frame commits of the save.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/EncryptedPlayerPrefs.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/services.h"
#include "platform/sqlite_store.h"
#include "protocol/md5.h"

namespace {

class CountingRandom : public ie::IRandom {
public:
    void Seed(uint64_t) override {}
    int Range(int lo, int hi) override { return lo + static_cast<int>(n_++ % static_cast<unsigned>(hi - lo + 1)); }
    float Value() override { return 0.5f; }
    float Range(float lo, float) override { return lo; }

private:
    unsigned n_ = 0;
};

class TempSave {
public:
    TempSave() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ie-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
    }
    ~TempSave() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path() const { return dir_ + "/save.db"; }

private:
    std::string dir_;
};

// Installs a store (memory or SQLite) with 5,000 checked keys, the size of a late game.
struct PrefsSetup {
    explicit PrefsSetup(bool sqlite) {
        std::string error;
        if (!config.LoadText(R"({"prefs": {"privateKey": "BenchPrivateKey00001",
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
            EncryptedPlayerPrefs::SetInt(keys.back(), i);
        }
        EncryptedPlayerPrefs::SetString("PlayerName", "Freelancer Ayşe");
        store->Commit();
    }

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
    const std::string text = "int_opbMPGkNd6D4ILQaP6uW_dtLDwNHY_123456";
    char out[32];
    for (auto _ : state) {
        ie::Md5Hex(text, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Md5Hex32Bytes);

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
        EncryptedPlayerPrefs::SetInt(setup.keys[static_cast<size_t>(n % 100)], static_cast<int>(n));
        if (++n % per == 0) setup.store->Commit();
    }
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
        auto store = ie::SqliteStore::Open(save.path(), nullptr, &error);
        if (!store) std::abort();
        for (int i = 0; i < 5000; ++i) store->SetString("Key" + std::to_string(i), std::string(32, 'a'));
        store->Commit();
    }
    for (auto _ : state) {
        auto store = ie::SqliteStore::Open(save.path(), nullptr, &error);
        benchmark::DoNotOptimize(store.get());
    }
}
BENCHMARK(BM_SqliteOpen5000Keys)->Unit(benchmark::kMillisecond);

} // namespace
