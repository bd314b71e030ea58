// One frame of the office scene with its whole tree: a mail job being tapped (tap effects
// alive, the heat running), and a hacker attack being fought (panel and glitch running).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/game_state.h"
#include "platform/audio_silent.h"
#include "platform/clock.h"
#include "platform/config.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/memory_store.h"
#include "platform/random.h"
#include "scenes/scenes.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The office open on a memory store, the way a returning player sees it.
struct Office {
    ie::Config config;
    ie::MemoryStore store;
    ie::FakeClock clock;
    ie::SeededRandom random{3};
    ie::SilentAudio audio;
    ie::SystemDevice device{ie::DeviceOptions{"English"}};
    std::unique_ptr<ie::Engine> engine;

    Office() {
        std::string error;
        if (!config.LoadText(R"({"prefs": {"privateKey": "BenchOfficeKey000001",
            "keys": ["BenchKy0", "BenchKy1", "BenchKy2", "BenchKy3", "BenchKy4"]}})",
                             "bench config", &error) ||
            !EncryptedPlayerPrefs::Configure(config, &error))
            std::abort();
        ResetAllGameState();
        GameManager::isim_Girilmismi = 1;
        GameManager::_Para = 1e6;
        ie::Services s;
        s.prefs = &store;
        s.clock = &clock;
        s.random = &random;
        s.audio = &audio;
        s.device = &device;
        s.config = &config;
        engine = std::make_unique<ie::Engine>(s);
        RegisterGameScenes(*engine);
    }
    ~Office() {
        engine.reset();
        ResetAllGameState();
    }
    void Open() {
        engine->LoadSceneNow("Sahne");
        for (int i = 0; i < 45; ++i) engine->Frame(kFrame);
    }
};

void BM_OfficeFrameWorking(benchmark::State& state) {
    Office o;
    EncryptedPlayerPrefs::SetInt("SonisUniti", 2000000000);
    EncryptedPlayerPrefs::SetInt("MailType", 2);
    GameManager::isAlindimi = GameManager::EmailAlindimi = true;
    Player::DesignSkill = 4;
    o.Open();
    ie::Node* area = o.engine->Find("WorkArea");
    int frame = 0;
    for (auto _ : state) {
        // A tap every fourth frame, as a quick player taps: the heat stays up, effects live.
        if (frame++ % 4 == 0) o.engine->Tap(area);
        o.engine->Frame(kFrame);
    }
    state.counters["effects"] = static_cast<double>(o.engine->FindAny("GameManager")->childCount());
}
BENCHMARK(BM_OfficeFrameWorking);

void BM_OfficeFrameUnderAttack(benchmark::State& state) {
    Office o;
    GameManager::_Level = 11;
    o.Open();
    GameManager::Hacked = true;
    o.engine->Frame(kFrame);
    ie::Node* area = o.engine->Find("HackTapArea");
    int frame = 0;
    for (auto _ : state) {
        // Enough taps to hold the bar, never enough to win: the fight goes on.
        if (frame++ % 12 == 0) o.engine->Tap(area);
        o.engine->Frame(kFrame);
        if (!GameManager::Hacked) { // decided after all: start another
            GameManager::Hacked = true;
            GameManager::checkvalue = false;
        }
    }
}
BENCHMARK(BM_OfficeFrameUnderAttack);

} // namespace
