// Drawing less without drawing differently: still layers kept as pictures, the fingerprint
// that lets the frame loop skip unchanged frames, large translucent fills through solid
// tiles and turned boxes turned once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/particles.h"
#include "app/renderer.h"

using namespace ie;
using namespace ie::app;

namespace {

struct Screen {
    SurfacePtr surface;
    RendererPtr sdl;
    std::unique_ptr<Renderer> renderer;

    Screen(const std::string& assets, bool stillLayers) {
        surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer = std::make_unique<Renderer>(sdl.get(), assets, surface.get());
        renderer->FitOutput();
        renderer->SetStillLayers(stillLayers);
    }
    void Draw(Node& root) {
        renderer->DrawTrees({&root}, nullptr, 0.0f, Overlay{});
        SDL_RenderPresent(sdl.get());
    }
    SDL_Color At(int x, int y) const {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        Uint32 p = row[x];
        return SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
    }
};

int ChannelDiff(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class FrameReuse : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override {
        assets_ = std::filesystem::temp_directory_path() / ("ie_frame_reuse_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets_ / "icons");
        Reset();
    }
    void TearDown() override {
        direct_.reset();
        layered_.reset();
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }
    void Reset() {
        direct_ = std::make_unique<Screen>(assets_.string(), false);
        layered_ = std::make_unique<Screen>(assets_.string(), true);
        root_ = std::make_unique<Node>("Root");
        root_->size = {720, 1280};
    }

    static Node* Box(Node* parent, const char* name, RectF r, Color c, float radius = 0) {
        Node* n = parent->CreateChild(name);
        n->SetRect(r.x, r.y, r.w, r.h);
        n->SetWidget<Image>(c, radius);
        return n;
    }

    // One frame on both screens; the largest difference of a channel over the canvas.
    int DrawBoth() {
        direct_->Draw(*root_);
        layered_->Draw(*root_);
        int worst = 0;
        for (int y = 0; y < 1280; y += 3)
            for (int x = 0; x < 720; x += 3) worst = std::max(worst, ChannelDiff(direct_->At(x, y), layered_->At(x, y)));
        return worst;
    }

    std::filesystem::path assets_;
    std::unique_ptr<Screen> direct_, layered_;
    std::unique_ptr<Node> root_;
};

} // namespace

TEST_F(FrameReuse, StillLayersDrawWhatDrawingDirectlyDraws) {
    struct Case {
        const char* name;
        std::function<Node*(Node&)> build; ///< returns the layer
        bool picture;                      ///< kept as a picture once it holds still
    };
    const Case cases[] = {
        {"an opaque panel with translucent and rounded parts",
         [](Node& root) {
             Node* panel = Box(&root, "Panel", {100, 100, 400, 300}, {40, 90, 160, 255});
             Box(panel, "Glow", {20, 20, 200, 100}, {255, 255, 255, 90}, 30);
             Box(panel, "Badge", {250, 150, 120, 120}, {240, 200, 40, 255}, 60);
             return panel;
         },
         true},
        {"a frame open in the middle, over what lies beneath",
         [](Node& root) {
             Box(&root, "Beneath", {150, 150, 300, 300}, {0, 0, 255, 255});
             Box(&root, "Veil", {150, 150, 300, 300}, {255, 255, 255, 60});
             Node* frame = root.CreateChild("Frame");
             frame->SetRect(100, 100, 400, 400);
             Box(frame, "Top", {0, 0, 400, 100}, {200, 60, 60, 255});
             Box(frame, "Bottom", {0, 300, 400, 100}, {200, 60, 60, 255});
             Box(frame, "Left", {0, 100, 100, 200}, {200, 60, 60, 255});
             Box(frame, "Right", {300, 100, 100, 200}, {200, 60, 60, 255});
             return frame;
         },
         true},
        {"translucent over nothing: drawn over what lies beneath every frame",
         [](Node& root) {
             Box(&root, "Beneath", {100, 100, 300, 300}, {0, 160, 0, 255});
             return Box(&root, "Tint", {50, 50, 400, 400}, {255, 0, 0, 100}, 40);
         },
         false},
    };
    for (const Case& c : cases) {
        Reset();
        Node* layer = c.build(*root_);
        layer->stillLayer = true;
        for (int frame = 0; frame < 3; ++frame) EXPECT_LE(DrawBoth(), 2) << c.name << ", frame " << frame;
        EXPECT_EQ(layered_->renderer->picturesCopied() > 0, c.picture) << c.name;

        // Moved as a whole: the picture goes along.
        layer->pos.x += 37;
        layer->pos.y -= 21;
        EXPECT_LE(DrawBoth(), 2) << c.name << ", moved";
        EXPECT_EQ(layered_->renderer->picturesCopied() > 0, c.picture) << c.name << ", moved";

        // Changed inside: drawn directly at once, a picture again once it holds still.
        Node* first = layer->childCount() > 0 ? layer->child(0) : layer;
        first->As<Image>()->color = Color{10, 200, 120, 255};
        EXPECT_LE(DrawBoth(), 2) << c.name << ", changed";
        EXPECT_EQ(layered_->renderer->picturesCopied(), 0) << c.name << ", changed";
        EXPECT_LE(DrawBoth(), 2) << c.name << ", changed, second frame";
        EXPECT_LE(DrawBoth(), 2) << c.name << ", changed, third frame";
        EXPECT_EQ(layered_->renderer->picturesCopied() > 0, c.picture) << c.name << ", held still again";
    }
}

TEST_F(FrameReuse, LayersThatChangeByThemselvesAreDrawnDirectly) {
    Node* layer = Box(root_.get(), "Panel", {100, 100, 400, 300}, {40, 90, 160, 255});
    layer->stillLayer = true;
    Node* sparks = layer->CreateChild("Sparks");
    sparks->SetRect(100, 100, 50, 50);
    ParticleEmitter* e = sparks->AddParticles();
    e->rate = 30;
    e->Play();
    ParticleSystem particles;
    for (int frame = 0; frame < 4; ++frame) {
        particles.Update({root_.get()}, 1.0f / 60);
        layered_->renderer->DrawTrees({root_.get()}, &particles, 0.0f, Overlay{});
    }
    EXPECT_EQ(layered_->renderer->picturesCopied(), 0);
}

TEST_F(FrameReuse, TheFingerprintChangesWithWhatIsSeen) {
    Node* box = Box(root_.get(), "Box", {100, 100, 200, 100}, {255, 0, 0, 255});
    Node* text = root_->CreateChild("Text");
    text->SetRect(100, 300, 300, 60);
    auto* label = text->SetWidget<Label>("$1,000", 30.0f);
    Node* barNode = root_->CreateChild("Bar");
    barNode->SetRect(100, 400, 400, 30);
    auto* bar = barNode->SetWidget<Slider>();
    bar->SetValue(0.5f);
    Node* hidden = Box(root_.get(), "Hidden", {100, 500, 50, 50}, {0, 0, 255, 255});
    hidden->SetActive(false);
    Renderer& r = *layered_->renderer;
    auto look = [&] { return r.TreeSignature({root_.get()}, nullptr, 0.0f, Overlay{}); };
    const uint64_t still = look();
    EXPECT_EQ(look(), still) << "nothing changed";

    struct Change {
        const char* name;
        std::function<void()> apply, undo;
        bool seen;
    };
    const Change changes[] = {
        {"moved a pixel", [&] { box->pos.x += 1; }, [&] { box->pos.x -= 1; }, true},
        {"moved a tenth of a pixel", [&] { box->pos.x += 0.1f; }, [&] { box->pos.x -= 0.1f; }, false},
        {"resized", [&] { box->size.y += 2; }, [&] { box->size.y -= 2; }, true},
        {"recoloured", [&] { box->As<Image>()->color.g = 90; }, [&] { box->As<Image>()->color.g = 0; }, true},
        {"new text", [&] { label->text = "$1,001"; }, [&] { label->text = "$1,000"; }, true},
        {"bar filled by a pixel's worth", [&] { bar->SetValue(0.51f); }, [&] { bar->SetValue(0.5f); }, true},
        {"shown", [&] { hidden->SetActive(true); }, [&] { hidden->SetActive(false); }, true},
        {"turned", [&] { box->rotation = 10; }, [&] { box->rotation = 0; }, true},
        {"renamed", [&] { text->tag = "price"; }, [&] { text->tag = ""; }, false},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_EQ(look() != still, c.seen) << c.name;
        c.undo();
        EXPECT_EQ(look(), still) << c.name << ", undone";
    }

    Overlay notice;
    notice.notice = "Saved";
    EXPECT_NE(r.TreeSignature({root_.get()}, nullptr, 0.0f, notice), still) << "a notice over the game";
}

TEST_F(FrameReuse, LargeTranslucentFillsLookLikeSmallOnes) {
    // The large one goes through solid tiles, the small one through SDL's blended fill.
    Box(root_.get(), "Large", {0, 0, 720, 600}, {255, 0, 60, 90});
    Box(root_.get(), "Small", {300, 700, 40, 40}, {255, 0, 60, 90});
    Box(root_.get(), "Edge", {700, 1000, 20, 20}, {0, 0, 0, 255});
    layered_->Draw(*root_);
    const SDL_Color large = layered_->At(360, 300), small = layered_->At(320, 720);
    EXPECT_LE(ChannelDiff(large, small), 1);
    // The canvas (240, 242, 247) under red at 90/255.
    const SDL_Color expected{static_cast<Uint8>(240 + (255 - 240) * 90 / 255), static_cast<Uint8>(242 * 165 / 255),
                             static_cast<Uint8>((247 * 165 + 60 * 90) / 255), 255};
    EXPECT_LE(ChannelDiff(large, expected), 2);
    EXPECT_LE(ChannelDiff(layered_->At(719, 599), expected), 2) << "the last tile reaches the corner";
    EXPECT_EQ(ChannelDiff(layered_->At(360, 601), SDL_Color{240, 242, 247, 255}), 0) << "nothing past the edge";
}

TEST_F(FrameReuse, TurnedBoxesTurnClockwiseOnce) {
    Node* bar = Box(root_.get(), "Bar", {340, 440, 40, 400}, {0, 0, 0, 255}, 10);
    bar->rotation = 30;
    layered_->Draw(*root_);
    // Centre (360, 640); the top end leans to the right.
    EXPECT_EQ(layered_->At(360, 640).r, 0);
    EXPECT_EQ(layered_->At(360 + 75, 640 - 130).r, 0);
    EXPECT_EQ(layered_->At(360 - 75, 640 - 130).r, 240);
    EXPECT_EQ(layered_->At(360 - 75, 640 + 130).r, 0);
    const SDL_Color edge = layered_->At(360 + 20, 640);
    layered_->Draw(*root_);
    EXPECT_EQ(ChannelDiff(layered_->At(360 + 20, 640), edge), 0) << "the same piece the second time";
}
