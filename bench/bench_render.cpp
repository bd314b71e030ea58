// Software rendering of a typical screen: a header, a list of a dozen rows (icon, two
// labels, a button), a progress bar and a bottom bar, on a 720 x 1280 ARGB8888 surface.
#include <benchmark/benchmark.h>

#include <string>

#include "app/renderer.h"
#include "platform/config.h"

using namespace ie;
using namespace ie::app;

namespace {

struct Screen {
    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;
    Node root{"Root"};
    std::vector<Label*> prices;

    Screen() {
        TTF_Init();
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer = std::make_unique<Renderer>(sdl.get(), AssetDir());
        renderer->FitOutput();
        Build();
    }
    ~Screen() {
        renderer.reset();
        sdl.reset();
        surface.reset();
        TTF_Quit();
    }

    Node* Add(Node* parent, const std::string& name, RectF r) {
        Node* n = parent->CreateChild(name);
        n->SetRect(r.x, r.y, r.w, r.h);
        return n;
    }

    void Build() {
        root.size = {720, 1280};
        Add(&root, "Background", {0, 0, 720, 1280})->SetWidget<Image>(Color{236, 240, 246, 255});
        Node* header = Add(&root, "Header", {0, 0, 720, 140});
        header->SetWidget<Image>(Color{40, 84, 150, 255});
        Add(header, "Money", {20, 20, 330, 60})->SetWidget<Label>("$1,234,567", 40.0f, Color{255, 255, 255, 255});
        Add(header, "Btc", {370, 20, 330, 60})->SetWidget<Label>("125 Btc", 40.0f, Color{255, 230, 120, 255});
        Node* bar = Add(header, "Work", {20, 95, 680, 30});
        auto* s = bar->SetWidget<Slider>();
        s->color = {20, 40, 80, 255};
        s->cornerRadius = 15;
        s->maxValue = 100;
        s->SetValue(40);

        Node* list = Add(&root, "List", {0, 150, 720, 980});
        list->SetWidget<ScrollList>()->color = {0, 0, 0, 0};
        const char* icons[] = {"laptop", "robot", "money-bag", "gem-stone", "e-mail", "office-building"};
        for (int i = 0; i < 12; ++i) {
            Node* row = Add(list, "Row" + std::to_string(i), {20, 10.0f + i * 110.0f, 680, 100});
            auto* bg = row->SetWidget<Image>(Color{255, 255, 255, 255}, 18);
            bg->outline = {200, 206, 220, 255};
            bg->outlineWidth = 2;
            Add(row, "Icon", {12, 12, 76, 76})->SetWidget<Image>(std::string(icons[i % 6]));
            auto* title = Add(row, "Title", {100, 10, 380, 44})->SetWidget<Label>("Freelancer number " + std::to_string(i + 1), 30.0f);
            title->align = Align::Left;
            auto* price = Add(row, "Price", {100, 54, 380, 36})->SetWidget<Label>("$" + std::to_string(1000 * (i + 1)), 26.0f);
            price->align = Align::Left;
            prices.push_back(price);
            Node* buy = Add(row, "Buy", {500, 20, 160, 60});
            buy->SetWidget<Button>(Color{76, 175, 80, 255}, 14);
            Add(buy, "Text", {0, 0, 160, 60})->SetWidget<Label>("Hire", 28.0f, Color{255, 255, 255, 255});
        }

        Node* bottom = Add(&root, "BottomButtons", {0, 1140, 720, 140});
        bottom->SetWidget<Image>(Color{30, 34, 50, 255});
        const char* tabs[] = {"e-mail", "laptop", "robot", "globe-with-meridians", "shopping-cart"};
        for (int i = 0; i < 5; ++i) {
            Node* b = Add(bottom, "Tab" + std::to_string(i), {8.0f + i * 142.0f, 10, 136, 120});
            b->SetWidget<Button>(Color{54, 60, 84, 255}, 16);
            Add(b, "Icon", {33, 10, 70, 70})->SetWidget<Image>(std::string(tabs[i]));
            Add(b, "Name", {0, 84, 136, 30})->SetWidget<Label>("Tab " + std::to_string(i + 1), 22.0f, Color{255, 255, 255, 255});
        }
    }

    void Draw(float t) {
        renderer->DrawTrees({&root}, nullptr, t, Overlay{});
        SDL_RenderPresent(sdl.get());
    }
};

} // namespace

// A steady frame: every label and icon already rasterised.
static void BM_RenderTypicalFrame(benchmark::State& state) {
    Screen s;
    s.Draw(0);
    for (auto _ : state) {
        s.Draw(0);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
}
BENCHMARK(BM_RenderTypicalFrame)->Unit(benchmark::kMillisecond);

// The money label changes every frame (an idle game's counter): one new label per frame.
static void BM_RenderFrameWithChangingCounter(benchmark::State& state) {
    Screen s;
    s.Draw(0);
    auto* money = s.root.FindDescendant("Money")->As<Label>();
    int64_t n = 1000000;
    for (auto _ : state) {
        money->text = "$" + std::to_string(++n);
        s.Draw(0);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
}
BENCHMARK(BM_RenderFrameWithChangingCounter)->Unit(benchmark::kMillisecond);

// The first frame of a screen: fonts open, labels and icons rasterised.
static void BM_RenderColdFrame(benchmark::State& state) {
    for (auto _ : state) {
        Screen s;
        s.Draw(0);
        benchmark::DoNotOptimize(s.surface->pixels);
    }
}
BENCHMARK(BM_RenderColdFrame)->Unit(benchmark::kMillisecond);
