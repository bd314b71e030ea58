// The renderer on SDL's software renderer: label caching and layout, shapes, clipping,
// sprites, letterboxing, and the cosmetic particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "app/label_cache.h"
#include "app/particles.h"
#include "app/renderer.h"

using namespace ie;
using namespace ie::app;

namespace {

class Canvas : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    void SetUp() override { Make(720, 1280); }

    void Make(int w, int h) {
        renderer_.reset();
        sdl_.reset();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(surface_);
        sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        ASSERT_TRUE(sdl_);
        assets_ = std::filesystem::temp_directory_path() / ("ie_render_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets_ / "icons");
        // A plain red square icon, to find by colour.
        std::ofstream(assets_ / "icons" / "red-square.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\"><rect width=\"32\" height=\"32\" fill=\"#ff0000\"/></svg>";
        renderer_ = std::make_unique<Renderer>(sdl_.get(), assets_.string(), surface_.get());
        renderer_->FitOutput();
        root_ = std::make_unique<Node>("Root");
        root_->size = {720, 1280};
    }

    void TearDown() override {
        renderer_.reset();
        std::error_code ec;
        std::filesystem::remove_all(assets_, ec);
    }

    void Draw(const ParticleSystem* particles = nullptr, const Overlay& overlay = {}) {
        renderer_->DrawTrees({root_.get()}, particles, 0.0f, overlay);
        SDL_RenderPresent(sdl_.get());
    }

    SDL_Color At(int x, int y) const {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
        Uint32 p = row[x];
        return SDL_Color{static_cast<Uint8>(p >> 16), static_cast<Uint8>(p >> 8), static_cast<Uint8>(p), 255};
    }
    bool IsRed(int x, int y) const {
        SDL_Color c = At(x, y);
        return c.r > 200 && c.g < 60 && c.b < 60;
    }
    bool IsBackground(int x, int y) const {
        SDL_Color c = At(x, y);
        return c.r == 240 && c.g == 242 && c.b == 247;
    }

    Node* Box(Node* parent, const char* name, RectF r, Color c = {255, 0, 0, 255}, float radius = 0) {
        Node* n = parent->CreateChild(name);
        n->SetRect(r.x, r.y, r.w, r.h);
        n->SetWidget<Image>(c, radius);
        return n;
    }

    SurfacePtr surface_;
    RendererPtr sdl_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Node> root_;
    std::filesystem::path assets_;
};

} // namespace

TEST_F(Canvas, BoxesCornersAndFill) {
    Box(root_.get(), "Plain", {100, 100, 200, 100});
    Box(root_.get(), "Round", {100, 300, 200, 100}, {255, 0, 0, 255}, 40);
    Node* bar = Box(root_.get(), "Bar", {100, 500, 200, 40});
    bar->As<Image>()->fillAmount = 0.5f;
    Draw();
    EXPECT_TRUE(IsRed(200, 150));
    EXPECT_TRUE(IsRed(100, 100));
    EXPECT_TRUE(IsBackground(99, 150));
    EXPECT_TRUE(IsBackground(300, 150)); // the right edge is exclusive

    EXPECT_TRUE(IsRed(200, 350));
    EXPECT_TRUE(IsBackground(102, 302)); // cut away by the rounded corner
    EXPECT_TRUE(IsRed(101, 350));        // the straight side

    EXPECT_TRUE(IsRed(150, 520));
    EXPECT_TRUE(IsBackground(250, 520)); // beyond the half that is filled
}

TEST_F(Canvas, InactiveNodesAndTheirChildrenAreNotDrawn) {
    Node* hidden = Box(root_.get(), "Hidden", {0, 0, 100, 100});
    Box(hidden, "Child", {200, 200, 50, 50});
    hidden->SetActive(false);
    Draw();
    EXPECT_TRUE(IsBackground(50, 50));
    EXPECT_TRUE(IsBackground(225, 225));
}

TEST_F(Canvas, ScrollListClipsAndScrollsItsRows) {
    Node* list = root_->CreateChild("List");
    list->SetRect(100, 100, 300, 200);
    auto* sl = list->SetWidget<ScrollList>();
    sl->color = {0, 0, 0, 0};
    Box(list, "Row0", {0, 0, 300, 150});
    Box(list, "Row1", {0, 150, 300, 150}, {0, 0, 255, 255});
    Draw();
    EXPECT_TRUE(IsRed(200, 150));
    SDL_Color c = At(200, 280);
    EXPECT_EQ(c.b, 255); // the second row shows in the list
    EXPECT_TRUE(IsBackground(200, 320)); // and is cut at the list's bottom

    sl->scroll = 100;
    Draw();
    EXPECT_EQ(At(200, 160).b, 255); // rows moved up by the scroll
    EXPECT_TRUE(IsBackground(200, 90)); // the first row does not show above the list
}

TEST_F(Canvas, SpritesAreTintedAndMissingOnesShowAPlaceholder) {
    Node* icon = root_->CreateChild("Icon");
    icon->SetRect(100, 100, 64, 64);
    icon->SetWidget<Image>(std::string("red-square"));
    Node* missing = root_->CreateChild("Missing");
    missing->SetRect(300, 100, 64, 64);
    missing->SetWidget<Image>(std::string("no-such-icon"));
    Node* sneaky = root_->CreateChild("Sneaky");
    sneaky->SetRect(500, 100, 64, 64);
    sneaky->SetWidget<Image>(std::string("../icons/red-square")); // refused: not an icon name
    Draw();
    EXPECT_TRUE(IsRed(132, 132));
    EXPECT_FALSE(IsRed(332, 132));
    EXPECT_FALSE(IsBackground(332, 132));
    EXPECT_FALSE(IsRed(532, 132));

    icon->As<Image>()->color = {0, 255, 0, 255}; // tint multiplies: red * green is black
    Draw();
    SDL_Color c = At(132, 132);
    EXPECT_LT(c.r, 10);
    EXPECT_EQ(renderer_->sprites().misses(), 3u); // same icon, same size: rasterised once
}

TEST_F(Canvas, LetterboxBarsStayBlack) {
    Make(1000, 1280); // wider than the canvas: bars on both sides
    Box(root_.get(), "Full", {0, 0, 720, 1280});
    Draw();
    SDL_Color bar = At(50, 640);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    EXPECT_TRUE(IsRed(500, 640));
    EXPECT_TRUE(IsRed(140, 640));  // the canvas starts at x = 140
    EXPECT_EQ(At(139, 640).r, 0);
}

TEST_F(Canvas, LabelsAreCachedByTextAndSizeNotColour) {
    Node* a = root_->CreateChild("A");
    a->SetRect(0, 0, 400, 60);
    a->SetWidget<Label>("Money: $1,000", 32.0f, Color{255, 0, 0, 255});
    Node* b = root_->CreateChild("B");
    b->SetRect(0, 100, 400, 60);
    b->SetWidget<Label>("Money: $1,000", 32.0f, Color{0, 0, 255, 255});
    Draw();
    EXPECT_EQ(renderer_->labels().misses(), 1u); // one texture, two colours
    EXPECT_EQ(renderer_->labels().hits(), 1u);
    Draw();
    EXPECT_EQ(renderer_->labels().misses(), 1u);
    EXPECT_EQ(renderer_->labels().hits(), 3u);
    b->As<Label>()->text = "Money: $2,000";
    Draw();
    EXPECT_EQ(renderer_->labels().misses(), 2u);

    // The text is there, in its own colour.
    bool red = false, blue = false;
    for (int x = 0; x < 400; ++x)
        for (int y = 0; y < 60; ++y) {
            red = red || IsRed(x, y);
            SDL_Color c = At(x, y + 100);
            blue = blue || (c.b > 200 && c.r < 60);
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

TEST_F(Canvas, LabelCacheShrinksWrapsAndEvictsTheOldest) {
    FontSet fonts(assets_.string() + "/fonts");
    ASSERT_TRUE(fonts.ok());
    LabelCache cache(sdl_.get(), &fonts, 2);
    LabelKey k;
    k.text = "A rather long line of text for a small box";
    k.sizePx = 40;
    k.boxW = 200;
    k.boxH = 50;
    k.wrap = false;
    k.shrink = true;
    const LabelTexture* t = cache.Get(k);
    ASSERT_TRUE(t && t->texture);
    EXPECT_LT(t->usedSizePx, 40);
    EXPECT_LE(t->w, 200);

    LabelKey overflow = k;
    overflow.shrink = false;
    t = cache.Get(overflow);
    EXPECT_EQ(t->usedSizePx, 40);
    EXPECT_GT(t->w, 200);

    LabelKey wrapped = k;
    wrapped.wrap = true;
    wrapped.shrink = false;
    wrapped.boxH = 400;
    t = cache.Get(wrapped); // third entry: the first one goes
    EXPECT_LE(t->w, 200);
    EXPECT_GT(t->h, 2 * TTF_FontLineSkip(fonts.Get(false, 40)) - 1);
    EXPECT_EQ(cache.size(), 2u);
    size_t misses = cache.misses();
    cache.Get(overflow);
    EXPECT_EQ(cache.misses(), misses); // still there
    cache.Get(k);
    EXPECT_EQ(cache.misses(), misses + 1); // evicted, made again
}

TEST_F(Canvas, AShrinkingLabelGetsSmallerBeforeItBreaksAWord) {
    FontSet fonts(assets_.string() + "/fonts");
    ASSERT_TRUE(fonts.ok());
    LabelCache cache(sdl_.get(), &fonts, 4);
    int wordW = 0, h = 0;
    TTF_SizeUTF8(fonts.Get(false, 40), "Valoraciones", &wordW, &h);
    LabelKey k;
    k.text = "Jugadores Valoraciones";
    k.sizePx = 40;
    k.boxW = wordW - 10; // the long word alone is a little too wide
    k.boxH = 400;        // height to spare: only the word's width calls for a smaller size
    k.wrap = true;
    k.shrink = true;
    const LabelTexture* t = cache.Get(k);
    ASSERT_TRUE(t && t->texture);
    EXPECT_LT(t->usedSizePx, 40);
    TTF_Font* used = fonts.Get(false, t->usedSizePx);
    EXPECT_EQ(WrapText(used, k.text, k.boxW), (std::vector<std::string>{"Jugadores", "Valoraciones"}));

    LabelKey fixed = k;
    fixed.shrink = false; // no shrinking: the word is still cut, never drawn past the box
    t = cache.Get(fixed);
    EXPECT_EQ(t->usedSizePx, 40);
    EXPECT_LE(t->w, k.boxW);
}

TEST_F(Canvas, WrapTextBreaksAtSpacesNewlinesAndInsideLongWords) {
    FontSet fonts(assets_.string() + "/fonts");
    TTF_Font* f = fonts.Get(false, 20);
    ASSERT_TRUE(f);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, "word word", &w, &h);
    auto lines = WrapText(f, "word word word word", w);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "word word");
    EXPECT_EQ(lines[1], "word word");

    lines = WrapText(f, "one\ntwo", 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two"}));

    // A word wider than the line is cut between characters, never inside one.
    lines = WrapText(f, "ŞŞŞŞŞŞŞŞŞŞŞŞŞŞŞŞ", 40);
    EXPECT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& l : lines) {
        TTF_SizeUTF8(f, l.c_str(), &w, &h);
        EXPECT_LE(w, 40);
        joined += l;
    }
    EXPECT_EQ(joined, "ŞŞŞŞŞŞŞŞŞŞŞŞŞŞŞŞ");
}

// Shrinking comes before cutting a word: a word is only cut between letters at the size floor.
TEST_F(Canvas, WrappedLabelsShrinkBeforeCuttingAWord) {
    FontSet fonts(assets_.string() + "/fonts");
    ASSERT_TRUE(fonts.ok());
    LabelCache cache(sdl_.get(), &fonts);
    struct Case {
        const char* text;
        int sizePx, boxW, boxH;
        bool shrinks;   // drawn smaller than asked
        bool cutsWord;  // some word goes over two lines
        int lines;      // 0: more than one
    };
    const Case cases[] = {
        {"Завершить", 22, 100, 60, true, false, 1},                 // too wide, lines would fit the height
        {"Yatırımlarınız hazır", 22, 100, 60, true, false, 0},      // the long word shrinks, the short one wraps
        {"Buy the new desk today", 22, 120, 200, false, false, 0},  // wraps at spaces at full size
        {"ШШШШШШШШШШШШШШШШШШШШШШШШ", 24, 40, 400, true, true, 0},  // too wide even at the floor
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LabelKey k;
        k.text = c.text;
        k.sizePx = c.sizePx;
        k.boxW = c.boxW;
        k.boxH = c.boxH;
        k.wrap = true;
        k.shrink = true;
        const LabelTexture* t = cache.Get(k);
        ASSERT_TRUE(t && t->texture);
        EXPECT_LE(t->w, c.boxW);
        if (c.shrinks) {
            EXPECT_LT(t->usedSizePx, c.sizePx);
        } else {
            EXPECT_EQ(t->usedSizePx, c.sizePx);
        }
        if (c.cutsWord) {
            EXPECT_EQ(t->usedSizePx, std::max(6, c.sizePx / 4));
        }

        TTF_Font* f = fonts.Get(false, t->usedSizePx);
        bool cut = false;
        auto lines = WrapText(f, c.text, c.boxW, &cut);
        EXPECT_EQ(cut, c.cutsWord);
        if (c.lines) {
            EXPECT_EQ(static_cast<int>(lines.size()), c.lines);
        } else {
            EXPECT_GT(lines.size(), 1u);
        }
        if (!c.cutsWord) {
            EXPECT_LE(t->h, c.boxH);
        }
        // The asked size really was too wide for the shrunk cases.
        int w = 0, h = 0;
        TTF_SizeUTF8(fonts.Get(false, c.sizePx), c.text, &w, &h);
        if (c.shrinks && !c.cutsWord) {
            EXPECT_GT(w, c.boxW);
        }
    }
}

TEST_F(Canvas, VideoOverlayCoversTheGame) {
    Box(root_.get(), "Full", {0, 0, 720, 1280});
    Overlay o;
    o.videoShowing = true;
    o.videoProgress = 0.5f;
    Draw(nullptr, o);
    EXPECT_FALSE(IsRed(20, 20)); // darkened
    SDL_Color bar = At(200, 753); // the progress bar's filled half
    EXPECT_GT(bar.r, 200);
    EXPECT_GT(bar.g, 150);
    SDL_Color empty = At(560, 753);
    EXPECT_LT(empty.r, 120);
}

TEST(Particles, EmitMoveAndGoWithTheirEmitter) {
    Node root("Root");
    root.size = {720, 1280};
    Node* n = root.CreateChild("Sparkles");
    n->SetRect(100, 100, 50, 50);
    ParticleEmitter* e = n->AddParticles();
    e->rate = 30;
    e->lifetime = 0.5f;
    e->velocity = {0, -100};
    e->spread = 0;
    e->Play();
    ParticleSystem ps, twin;
    for (int i = 0; i < 30; ++i) {
        ps.Update({&root}, 1.0f / 60);
        twin.Update({&root}, 1.0f / 60);
    }
    // Half a second at 30 a second, none old enough to go.
    EXPECT_GE(ps.Count(), 13u);
    EXPECT_LE(ps.Count(), 16u);
    const auto* live = ps.Of(n);
    ASSERT_TRUE(live);
    const auto* same = twin.Of(n);
    ASSERT_TRUE(same);
    ASSERT_EQ(live->size(), same->size());
    EXPECT_EQ(live->front().pos.x, same->front().pos.x); // same seed, same sparkles
    EXPECT_LT(live->front().pos.y, 100.0f);              // moving up

    e->Stop();
    for (int i = 0; i < 60; ++i) ps.Update({&root}, 1.0f / 60);
    EXPECT_EQ(ps.Count(), 0u);

    e->Play();
    ps.Update({&root}, 0.5f);
    EXPECT_GT(ps.Count(), 0u);
    n->SetActive(false);
    ps.Update({&root}, 1.0f / 60);
    EXPECT_EQ(ps.Count(), 0u);
    EXPECT_EQ(ps.Of(n), nullptr);
}

TEST(Xform, RotationTurnsClockwiseAndComposes) {
    Xform r = Xform::RotateAbout({0, 0}, 90);
    Vec2 p = r.Apply({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5); // right turns to down on a y-down screen
    Xform both = Xform::Translate(10, 0).Then(Xform{2, 0, 0, 2, 5, 5});
    p = both.Apply({1, 1});
    EXPECT_FLOAT_EQ(p.x, 27);
    EXPECT_FLOAT_EQ(p.y, 7);
    EXPECT_FLOAT_EQ(both.Scale(), 2);
    EXPECT_NEAR(r.AngleDeg(), 90, 1e-4);
}
