// Engine frame cost: an empty scene, and a scene of ~500 nodes with ~50 behaviours.
#include <benchmark/benchmark.h>

#include "platform/engine.h"

namespace {

using namespace ie;

struct Ticker : Behaviour {
    float total = 0;
    void Update(float dt) override { total += dt; }
};

struct Blinker : Behaviour {
    int blinks = 0;
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        while (true) {
            co_await Wait(0.2f);
            ++blinks;
        }
    }
};

void BM_FrameEmptyScene(benchmark::State& state) {
    Engine e({});
    for (auto _ : state) e.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameEmptyScene);

// 10 panels x 5 rows x (row + 9 children) = 500 nodes; one behaviour per row, every
// fifth also runs a routine; a few animators.
void BuildOffice(Node& root) {
    for (int p = 0; p < 10; ++p) {
        Node* panel = root.CreateChild("Panel" + std::to_string(p));
        panel->SetWidget<Image>(Color{240, 240, 240, 255});
        for (int r = 0; r < 5; ++r) {
            Node* row = panel->CreateChild("Row" + std::to_string(r));
            row->SetRect(0, r * 100.0f, 700, 90);
            row->SetWidget<Button>();
            if (r == 0) row->AddBehaviour<Blinker>();
            else row->AddBehaviour<Ticker>();
            for (int k = 0; k < 8; ++k) row->CreateChild("Part")->SetWidget<Label>("text");
            row->CreateChild("Icon")->AddAnimator();
        }
    }
}

void BM_FrameOfficeScene(benchmark::State& state) {
    Engine e({});
    e.RegisterScene("Sahne", BuildOffice);
    e.LoadSceneNow("Sahne");
    e.Frame(1.0f / 60); // starts
    for (auto _ : state) e.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameOfficeScene);

void BM_HitTestOfficeScene(benchmark::State& state) {
    Engine e({});
    e.RegisterScene("Sahne", BuildOffice);
    e.LoadSceneNow("Sahne");
    for (auto _ : state) benchmark::DoNotOptimize(e.HitTest({350, 420}));
}
BENCHMARK(BM_HitTestOfficeScene);

} // namespace
