// Frames drawn again only where they changed look exactly like frames drawn whole: pieces
// that move, swap places, hide under solid colour, get stretched or turned, and pictures
// drawn again in place. Each case runs with our own blending and with SDL's alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/draw_list.h"
#include "app/raster.h"
#include "app/texture_tag.h"

using namespace ie::app;

namespace {

// Draws small scenes through a DrawList and checks the pixels, then tests the raster blending
// routines by themselves. Each case is a function of a step number, run on two Screens: one
// forgets its past before each frame is finished, the other keeps it and may draw only what
// changed, and after every step both must hold equal pixels. Screen::Draw keeps the order of a
// frame: Begin, Clear, the case's calls, Finish, then Present. The blending tests skip the list
// and compare raster::Copy and raster::Fill with sums worked out here.
constexpr int kW = 96, kH = 80;

// A software screen and the textures the cases draw, made on its own renderer.
struct Screen {
    // Members are built in this order and destroyed in reverse: textures before the renderer that
    // made them, and the renderer before the surface it draws into.
    SurfacePtr surface;
    RendererPtr sdl;
    DrawList list;
    TexturePtr sprite, square;

    Screen(bool own, bool partial)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl(SDL_CreateSoftwareRenderer(surface.get())),
          list(sdl.get()),
          partial_(partial) {
        list.SetDirect(false);
        if (own) list.SetTarget(surface.get());
        // Alpha grows by 20 a column, from clear at x = 0 to 220 at x = 11, and green by 25 a row,
        // so a shifted or doubly blended copy changes the pixels. Pixel (2, 3) is 0x28004BFF.
        sprite = Make(own, 12, 10, [](int x, int y) { return static_cast<Uint32>((x * 20) << 24 | (y * 25) << 8 | 0xFF); });
        // Two diagonals in three are opaque and the third is half clear, so one copy mixes both
        // kinds of pixel.
        square = Make(own, 8, 8, [](int x, int y) { return (x + y) % 3 ? 0xFFE04030u : 0x80206090u; });
    }
    TexturePtr Make(bool own, int w, int h, const std::function<Uint32(int, int)>& pixel) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = pixel(x, y);
        TexturePtr t(SDL_CreateTextureFromSurface(sdl.get(), s));
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        // With our blending the surface is handed over with the texture and must not be freed
        // here. Otherwise SDL has already copied the pixels and the surface can go.
        if (own) KeepTexturePixels(t.get(), s);
        else SDL_FreeSurface(s);
        return t;
    }
    void Draw(const std::function<void(Screen&, int)>& frame, int step) {
        list.Begin(kW, kH);
        list.SetDrawBlendMode(SDL_BLENDMODE_NONE);
        list.SetDrawColor(20, 20, 30, 255);
        list.Clear();
        frame(*this, step);
        // Forgetting before Finish leaves nothing to compare the frame with, so it is drawn whole.
        // The other screen keeps its memory from step to step.
        if (!partial_) list.Forget();
        list.Finish();
        SDL_RenderPresent(sdl.get());
    }
    Uint32 At(int x, int y) const { return static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x]; }
    void Box(int x, int y, int w, int h, SDL_Color c) {
        // An opaque box overwrites what is below it instead of blending, which makes it a solid
        // cover.
        list.SetDrawBlendMode(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        list.SetDrawColor(c.r, c.g, c.b, c.a);
        list.FillRect(SDL_Rect{x, y, w, h});
    }
    void Put(SDL_Texture* t, int x, int y, int w, int h, Uint8 alpha = 255) {
        // The alpha stays with the texture, so it is set on each call; otherwise a Put at 200
        // would also dim the next one.
        SDL_SetTextureAlphaMod(t, alpha);
        const SDL_Rect dst{x, y, w, h};
        list.Copy(t, nullptr, &dst);
    }

private:
    bool partial_;
};

struct Case {
    const char* name;
    std::function<void(Screen&, int)> frame;
};

const Case kCases[] = {
    {"a translucent box slides over pieces",
     [](Screen& s, int i) {
         s.Put(s.sprite.get(), 10, 10, 12, 10);
         s.Box(30, 20, 30, 30, SDL_Color{200, 180, 40, 255});
         // At step 2 it spans x 10 to 33 and touches both the sprite and the solid box. It ends at
         // row 38, so the square at row 40 is never under it.
         s.Box(i * 5, 15, 24, 24, SDL_Color{40, 200, 220, 120});
         s.Put(s.square.get(), 50, 40, 8, 8, 200);
     }},
    {"two translucent boxes swap places in the order",
     [](Screen& s, int i) {
         auto red = [&] { s.Box(20, 20, 30, 30, SDL_Color{255, 0, 0, 140}); };
         auto blue = [&] { s.Box(35, 30, 30, 30, SDL_Color{0, 0, 255, 140}); };
         // The boxes are the same in every step and only their order changes, which shows where
         // they overlap: 15 x 20 pixels from (35, 30).
         if (i % 2) red(), blue();
         else blue(), red();
     }},
    {"a stretched copy beside a box that changes colour",
     [](Screen& s, int i) {
         // The edges fall between pixels, and the box covers part of the copy, so redrawing around
         // the box must give the same stretched pixels as a whole copy. At step 7 the red of 280
         // wraps to 24.
         const SDL_FRect dst{14.5f, 12.25f, 37.0f, 29.0f};
         s.list.CopyF(s.sprite.get(), nullptr, &dst);
         s.Box(40, 30, 12, 12, SDL_Color{static_cast<Uint8>(i * 40), 90, 60, 255});
     }},
    {"a turned copy, still, under a moving square",
     [](Screen& s, int i) {
         // Turned about its centre, the copy reaches outside this rectangle, to about x 26 to 58,
         // so the area it touches is larger than dst.
         const SDL_FRect dst{30.0f, 20.0f, 24.0f, 20.0f};
         s.list.CopyEx(s.sprite.get(), nullptr, &dst, 33.0, nullptr, SDL_FLIP_NONE);
         s.Put(s.square.get(), 20 + i * 4, 28, 8, 8);
     }},
    {"a piece changes under a solid cover that then goes",
     [](Screen& s, int i) {
         s.Box(10 + i, 10, 20, 20, SDL_Color{250, 250, 250, 90});
         // For steps 0 to 3 the cover hides the moving box and the picture stays the same. At step
         // 4 the box must appear at x = 14, where it has moved to unseen.
         if (i < 4) s.Box(0, 0, 64, 64, SDL_Color{90, 40, 40, 255});
     }},
    {"the clip moves, the piece stays",
     [](Screen& s, int i) {
         // The fill call is the same each time; only the clip differs, from x = 0 at step 0 to x =
         // 42 at step 7.
         const SDL_Rect clip{i * 6, 0, 30, kH};
         s.list.SetClipRect(&clip);
         s.Box(0, 10, kW, 40, SDL_Color{60, 200, 90, 160});
         s.list.SetClipRect(nullptr);
     }},
    {"a triangle drawn next to a label that blinks",
     [](Screen& s, int i) {
         const SDL_Color c{255, 230, 120, 255};
         // The tip climbs from row 45 to row 31, so the triangle changes in every step while the
         // square comes and goes.
         const SDL_Vertex v[3] = {{{10, 60}, c, {0, 0}}, {{40, 70}, c, {0, 0}}, {{25, 45 - i * 2.0f}, c, {0, 0}}};
         s.list.Geometry(v, 3);
         if (i % 2 == 0) s.Put(s.square.get(), 36, 56, 8, 8);
     }},
};

void ExpectSameFrames(bool own) {
    for (const Case& c : kCases) {
        // New screens for each case, so no case starts from the memory of another.
        Screen whole(own, false), parts(own, true);
        for (int step = 0; step < 8; ++step) {
            whole.Draw(c.frame, step);
            parts.Draw(c.frame, step);
            // Counts pixels that differ in any bit, alpha included; no tolerance is given.
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) wrong += whole.At(x, y) != parts.At(x, y);
            EXPECT_EQ(wrong, 0) << c.name << ", frame " << step << (own ? " (our blending)" : " (SDL's)");
        }
    }
}

} // namespace

TEST(PartialFrames, LookLikeWholeFramesWithOurBlending) { ExpectSameFrames(true); }

TEST(PartialFrames, LookLikeWholeFramesWithSdlAlone) { ExpectSameFrames(false); }

TEST(PartialFrames, DrawOnlyWhatChangedAndNothingForAnUnchangedFrame) {
    Screen parts(true, true);
    auto frame = [](Screen& s, int i) {
        s.Box(0, 0, kW, kH, SDL_Color{30, 60, 90, 255});
        // Steps 0 and 1 draw the same frame; step 2 moves the box from x = 4 to x = 12.
        s.Box(4 + (i > 1 ? 8 : 0), 4, 8, 8, SDL_Color{250, 250, 250, 200});
    };
    parts.Draw(frame, 0);
    EXPECT_DOUBLE_EQ(parts.list.lastDrawnShare(), 1.0) << "the first frame is drawn whole";
    parts.Draw(frame, 1);
    EXPECT_EQ(parts.list.lastDrawnShare(), 0.0) << "nothing changed";
    parts.Draw(frame, 2);
    EXPECT_GT(parts.list.lastDrawnShare(), 0.0);
    // The old and new places together are 16 x 8 = 128 of 7680 pixels, under 2%, so the limit
    // leaves room for redrawing somewhat more than that.
    EXPECT_LT(parts.list.lastDrawnShare(), 0.2) << "only around the box that moved";
    parts.list.Forget();
    // The same step as before: without Forget this frame would count as unchanged.
    parts.Draw(frame, 2);
    EXPECT_DOUBLE_EQ(parts.list.lastDrawnShare(), 1.0) << "a forgotten screen is drawn whole";
}

TEST(PartialFrames, APictureDrawnAgainInPlaceIsCopiedAgain) {
    // Our blending copies pixels kept in memory; when they change, the copy must be redrawn.
    Screen whole(true, false), parts(true, true);
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    auto frame = [&](Screen& s, int) { s.list.CopyPixels(picture.get(), SDL_Rect{0, 0, 16, 16}, SDL_Rect{20, 20, 16, 16}); };
    for (Uint32 colour : {0xFF102030u, 0xFFA0B0C0u}) {
        SDL_FillRect(picture.get(), nullptr, colour);
        // Surface, rectangles and step are the same in both rounds, so the drawing calls alone do
        // not show that the pixels are new. This must follow the fill and come before the draw.
        SurfaceChanged(picture.get());
        whole.Draw(frame, 0);
        parts.Draw(frame, 0);
        EXPECT_EQ(parts.At(25, 25), colour);
        EXPECT_EQ(whole.At(25, 25), colour);
    }
}

// The blend every path must give: round((s a + d (255 - a)) / 255) a channel, alpha as if
// the source were opaque.
Uint32 Expected(Uint32 s, Uint32 a, Uint32 d) {
    auto mix = [&](int shift, Uint32 sv) {
        const Uint32 dv = (d >> shift) & 255;
        // Doubling and adding 255 before dividing by 510 rounds to the nearest whole number. For
        // 128 at alpha 102 over 0: 13056 * 2 + 255 = 26367, and / 510 gives 51.
        return ((sv * a + dv * (255 - a)) * 2 + 255) / 510 << shift;
    };
    // Alpha is mixed from a source of 255, so an opaque pixel stays opaque and a clear one takes
    // the value a.
    return mix(24, 255) | mix(16, (s >> 16) & 255) | mix(8, (s >> 8) & 255) | mix(0, s & 255);
}

TEST(OwnBlending, EveryPixelOfARowGetsTheSameBlend) {
    // Thirteen pixels: wide, narrow and one-by-one paths all take part.
    constexpr int kN = 13;
    SurfacePtr dstSurface(SDL_CreateRGBSurfaceWithFormat(0, kN, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    SurfacePtr srcSurface(SDL_CreateRGBSurfaceWithFormat(0, kN, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    const PixelView dst = PixelView::Of(dstSurface.get()), src = PixelView::Of(srcSurface.get());
    // Every third pixel is clear and the rest are opaque with a red of their own, so a pixel
    // written to its neighbour's place is noticed.
    auto under = [](int x) { return x % 3 == 0 ? 0x00000000u : 0xFF000000u | static_cast<Uint32>(x * 17) << 16 | 0x3C80u; };
    auto scaled = [](Uint32 v, Uint32 mod) { return (v * mod * 2 + 255) / 510; };
    // No change, alpha alone, then colour and alpha together.
    const SDL_Color modsList[] = {{255, 255, 255, 255}, {255, 255, 255, 107}, {200, 100, 50, 180}};
    for (const SDL_Color& mods : modsList) {
        const Uint8 mod = mods.a;
        for (int x = 0; x < kN; ++x) {
            dst.px[x] = under(x);
            src.px[x] = static_cast<Uint32>(x * 19 % 256) << 24 | 0xE0A040u; // clear to nearly opaque
        }
        raster::Copy(dst, SDL_Rect{0, 0, kN, 1}, src, 0, 0, mods, true);
        // Colour and alpha are scaled and rounded before the blend, not in one step with it: green
        // 160 with a mod of 100 becomes 63.
        const Uint32 colour = scaled(0xE0, mods.r) << 16 | scaled(0xA0, mods.g) << 8 | scaled(0x40, mods.b);
        for (int x = 0; x < kN; ++x) {
            const Uint32 a = scaled(static_cast<Uint32>(x * 19 % 256), mod);
            const Uint32 want = a == 0 ? under(x) : a == 255 ? 0xFF000000u | colour : Expected(colour, a, under(x));
            EXPECT_EQ(dst.px[x], want) << "pixel " << x << ", mods " << int(mods.r) << "," << int(mods.g) << ","
                                       << int(mods.b) << "," << int(mod);
        }
        // The copy has changed the row, so it is set back before the fill is tested.
        for (int x = 0; x < kN; ++x) dst.px[x] = under(x);
        // At 255 the fill would be opaque and blend nothing, so the first round uses 102; the
        // others use 107 and 180.
        raster::Fill(dst, SDL_Rect{0, 0, kN, 1}, SDL_Color{0xE0, 0xA0, 0x40, mod == 255 ? Uint8{102} : mod}, true);
        for (int x = 0; x < kN; ++x)
            EXPECT_EQ(dst.px[x], Expected(0xE0A040u, mod == 255 ? 102u : mod, under(x))) << "filled pixel " << x;
    }
}

TEST(OwnBlending, KeepsOpaqueOpaqueAndMatchesTheBlendFormula) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 9, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    const PixelView v = PixelView::Of(s.get());
    // Nine pixels: the vector path takes the first eight, the last goes one by one.
    for (int x = 0; x < 9; ++x) v.px[x] = x % 2 ? 0xFF000000u : 0x00000000u;
    raster::Fill(v, SDL_Rect{0, 0, 9, 1}, SDL_Color{255, 128, 0, 102}, true);
    for (int x = 0; x < 9; ++x) {
        const Uint32 p = v.px[x];
        const bool opaque = x % 2 == 1;
        EXPECT_EQ(p >> 24, opaque ? 255u : 102u) << "alpha of pixel " << x;
        // 255 * 102 / 255 over black is 102; 128 * 102 / 255 is 51.2.
        EXPECT_EQ((p >> 16) & 255, 102u) << "red of pixel " << x;
        EXPECT_EQ((p >> 8) & 255, 51u) << "green of pixel " << x;
        EXPECT_EQ(p & 255, 0u) << "blue of pixel " << x;
    }
}
