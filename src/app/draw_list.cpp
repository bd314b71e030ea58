/*
 * Passes drawing calls straight to SDL in direct mode, and otherwise turns each into a record that
 * can be compared with the last frame and drawn later. Begin empties the current frame and resets
 * the draw state; the setters change that state, and Add stamps the clip on a call before Seal
 * derives its bounds, solid area and fingerprint. Records hold pointers to textures and surfaces,
 * not copies, so these must live until Finish has drawn the frame.
 */
#include "app/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/texture_tag.h"

namespace ie::app {

namespace {

// A running fingerprint of a call's values: one multiply and a shift a value, plenty for
// telling calls apart frame to frame.
class CallHash {
public:
    void Add(uint64_t v) {
        // Mixing each value into the running state before multiplying makes the result depend on
        // order. The shift then feeds high bits back into the low ones, which a multiplication
        // alone never does.
        h_ = (h_ ^ v) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void Add(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Add(static_cast<uint64_t>(bits));
    }
    void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    void Add(const SDL_Rect& r) {
        // Going through uint32_t stops a negative y from sign-extending: -1 as 64 bits would set
        // the whole upper half and wipe out x.
        Add(static_cast<uint64_t>(static_cast<uint32_t>(r.x)) << 32 | static_cast<uint32_t>(r.y));
        Add(static_cast<uint64_t>(static_cast<uint32_t>(r.w)) << 32 | static_cast<uint32_t>(r.h));
    }
    void Add(const SDL_FRect& r) {
        Add(r.x);
        Add(r.y);
        Add(r.w);
        Add(r.h);
    }
    uint64_t value() const { return h_ ^ (h_ >> 31); }

private:
    uint64_t h_ = 0x51ED270B1E5ull;
};

// The whole-pixel box around float corners, two pixels wider each side for SDL's rounding.
SDL_Rect AroundPoints(const SDL_FPoint* p, int n) {
    // Starts from the first point, so n must be at least 1.
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, p[i].x), y0 = std::min(y0, p[i].y);
        x1 = std::max(x1, p[i].x), y1 = std::max(y1, p[i].y);
    }
    // The clamp comes before the cast because converting a float outside int's range is undefined.
    // Corners at 10.4 and 20.2 give 8 and 23, a width of 15.
    auto lo = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -1e6f, 1e6f))) - 2; };
    auto hi = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -1e6f, 1e6f))) + 2; };
    return SDL_Rect{lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
}

bool Whole(float v) { return v == std::floor(v); }

void TextureLook(SDL_Texture* t, SDL_Color* mods, SDL_BlendMode* blend) {
    SDL_GetTextureColorMod(t, &mods->r, &mods->g, &mods->b);
    SDL_GetTextureAlphaMod(t, &mods->a);
    SDL_GetTextureBlendMode(t, blend);
}

SDL_Rect TextureRect(SDL_Texture* t) {
    SDL_Rect r{0, 0, 0, 0};
    SDL_QueryTexture(t, nullptr, nullptr, &r.w, &r.h);
    return r;
}


} // namespace

// prev_ is left alone, since Finish compares the new frame with it. clip_ keeps its old value too,
// which does no harm while clipOn_ is false.
void DrawList::Begin(int w, int h) {
    cur_.calls.clear();
    cur_.vertices.clear();
    cur_.w = w;
    cur_.h = h;
    clipOn_ = false;
    colour_ = SDL_Color{0, 0, 0, 255};
    blend_ = SDL_BLENDMODE_NONE;
}

void DrawList::SetClipRect(const SDL_Rect* clip) {
    if (direct_) {
        SDL_RenderSetClipRect(r_, clip);
        return;
    }
    clipOn_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

void DrawList::SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    if (direct_) {
        SDL_SetRenderDrawColor(r_, r, g, b, a);
        return;
    }
    colour_ = SDL_Color{r, g, b, a};
}

void DrawList::SetDrawBlendMode(SDL_BlendMode mode) {
    if (direct_) {
        SDL_SetRenderDrawBlendMode(r_, mode);
        return;
    }
    blend_ = mode;
}

void DrawList::Clear() {
    if (direct_) {
        SDL_RenderClear(r_);
        return;
    }
    // A clear ignores the clip; as a fill it can be drawn again through one.
    Call c;
    c.op = Op::Fill;
    c.blend = SDL_BLENDMODE_NONE;
    c.colour = colour_;
    c.dst = SDL_Rect{0, 0, cur_.w, cur_.h};
    // Sealed and stored here because Add would attach the current clip. With clipOn false and no
    // blending, bounds and solid are both the whole output, so everything recorded earlier in the
    // frame counts as covered.
    Seal(c);
    cur_.calls.push_back(c);
}

void DrawList::FillRect(const SDL_Rect& rect) {
    if (direct_) {
        SDL_RenderFillRect(r_, &rect);
        return;
    }
    Call c;
    c.op = Op::Fill;
    c.blend = blend_;
    c.colour = colour_;
    c.dst = rect;
    Add(c);
}

// A copy of t as it is set now: its colour and alpha mods, its blend mode, its pixels.
DrawList::Call DrawList::TextureCall(Op op, SDL_Texture* t, const SDL_Rect* src) {
    Call c;
    c.op = op;
    c.texture = t;
    c.pixels = TexturePixels(t);
    // The mods are read now because the same texture may be tinted differently later in the frame;
    // Draw sets them again from the record.
    TextureLook(t, &c.colour, &c.blend);
    c.hasSrc = src != nullptr;
    // src is filled in even when the caller gave none, so that Seal can compare its size with the
    // destination. hasSrc remembers that SDL should get null.
    c.src = src ? *src : TextureRect(t);
    return c;
}

void DrawList::Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst) {
    if (direct_) {
        SDL_RenderCopy(r_, t, src, dst);
        return;
    }
    if (!t) return;
    Call c = TextureCall(Op::Copy, t, src);
    c.dst = dst ? *dst : SDL_Rect{0, 0, cur_.w, cur_.h};
    Add(c);
}

void DrawList::CopyF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst) {
    if (direct_) {
        SDL_RenderCopyF(r_, t, src, dst);
        return;
    }
    if (!t || !dst) return;
    Call c = TextureCall(Op::CopyF, t, src);
    c.dstF = *dst;
    Add(c);
}

void DrawList::CopyEx(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
                      SDL_RendererFlip flip) {
    if (direct_) {
        SDL_RenderCopyExF(r_, t, src, dst, angle, centre, flip);
        return;
    }
    if (!t || !dst) return;
    Call c = TextureCall(Op::CopyEx, t, src);
    c.dstF = *dst;
    c.angle = angle;
    c.hasCentre = centre != nullptr;
    if (centre) c.centre = *centre;
    c.flip = flip;
    Add(c);
}

void DrawList::Geometry(const SDL_Vertex* vertices, int count) {
    if (direct_) {
        SDL_RenderGeometry(r_, nullptr, vertices, count, nullptr, 0);
        return;
    }
    // Fewer than three vertices make no triangle, and Seal needs at least one point to measure.
    if (!vertices || count < 3) return;
    Call c;
    c.op = Op::Geometry;
    // An index, not a pointer, because later calls can make the vector reallocate. The vertices
    // must be in place before Add, as Seal reads them.
    c.firstVertex = static_cast<uint32_t>(cur_.vertices.size());
    c.vertexCount = static_cast<uint32_t>(count);
    cur_.vertices.insert(cur_.vertices.end(), vertices, vertices + count);
    Add(c);
}

void DrawList::RoundedBox(const SDL_Rect& box, int radius, SDL_Texture* corner) {
    if (direct_ || !corner) return;
    Call c;
    c.op = Op::RoundedBox;
    // The recorded blend mode is ignored here: an opaque colour overwrites, any other alpha
    // blends.
    c.blend = colour_.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    c.colour = colour_;
    c.texture = corner;
    c.pixels = TexturePixels(corner);
    c.dst = box;
    c.radius = radius;
    Add(c);
}

void DrawList::CopyPixels(SDL_Surface* pixels, const SDL_Rect& src, const SDL_Rect& dst) {
    if (direct_ || !pixels) return;
    Call c;
    c.op = Op::Copy;
    c.pixels = pixels;
    // White at full alpha leaves the pixels untinted.
    c.colour = SDL_Color{255, 255, 255, 255};
    c.blend = SDL_BLENDMODE_NONE;
    c.hasSrc = true;
    c.src = src;
    c.dst = dst;
    Add(c);
}

void DrawList::Add(Call c) {
    c.clipOn = clipOn_;
    c.clip = clip_;
    Seal(c);
    // A call wholly outside the output or the clip is dropped, so it can neither mark tiles nor
    // cost a comparison.
    if (!Empty(c.bounds)) cur_.calls.push_back(c);
}

// Works out what the call touches, what it surely covers and its fingerprint.
void DrawList::Seal(Call& c) {
    const SDL_Rect output{0, 0, cur_.w, cur_.h};
    SDL_Rect area{};
    switch (c.op) {
    case Op::Fill:
    case Op::RoundedBox:
        area = c.dst;
        break;
    case Op::Copy: {
        area = c.dst;
        // A source reaching past its texture is shrunk by SDL and the rest stretched.
        const SDL_Rect size = c.pixels ? SDL_Rect{0, 0, c.pixels->w, c.pixels->h} : TextureRect(c.texture);
        SDL_Rect inside{};
        // Exact means one source pixel for each destination pixel, with the source wholly inside.
        // A 16-wide source at x 56 of a 64-wide texture has just 8 columns there, so it fails.
        c.exactWhenCut = c.src.w == c.dst.w && c.src.h == c.dst.h && SDL_IntersectRect(&c.src, &size, &inside) &&
                         SDL_RectEquals(&inside, &c.src);
        break;
    }
    case Op::CopyF: {
        const SDL_FPoint corners[2] = {{c.dstF.x, c.dstF.y}, {c.dstF.x + c.dstF.w, c.dstF.y + c.dstF.h}};
        area = AroundPoints(corners, 2);
        c.exactWhenCut = Whole(c.dstF.x) && Whole(c.dstF.y) && c.dstF.w == static_cast<float>(c.src.w) &&
                         c.dstF.h == static_cast<float>(c.src.h);
        break;
    }
    case Op::CopyEx: {
        // The centre is relative to the destination's corner. For a 100 by 20 box at the origin
        // turned by 90 degrees about its middle (50, 10), corner (0, 0) moves to (60, -40), so the
        // area spans x 40 to 60 and y -40 to 60 before the margin.
        const float cx = c.dstF.x + (c.hasCentre ? c.centre.x : c.dstF.w * 0.5f);
        const float cy = c.dstF.y + (c.hasCentre ? c.centre.y : c.dstF.h * 0.5f);
        const float rad = static_cast<float>(c.angle * 3.14159265358979 / 180.0);
        const float cs = std::cos(rad), sn = std::sin(rad);
        SDL_FPoint p[4] = {{c.dstF.x, c.dstF.y},
                           {c.dstF.x + c.dstF.w, c.dstF.y},
                           {c.dstF.x, c.dstF.y + c.dstF.h},
                           {c.dstF.x + c.dstF.w, c.dstF.y + c.dstF.h}};
        for (SDL_FPoint& q : p) {
            const float dx = q.x - cx, dy = q.y - cy;
            q = SDL_FPoint{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs};
        }
        area = AroundPoints(p, 4);
        c.exactWhenCut = false;
        break;
    }
    case Op::Geometry: {
        std::vector<SDL_FPoint> p(c.vertexCount);
        for (uint32_t i = 0; i < c.vertexCount; ++i) p[i] = cur_.vertices[c.firstVertex + i].position;
        area = AroundPoints(p.data(), static_cast<int>(p.size()));
        c.exactWhenCut = false;
        break;
    }
    }
    c.bounds = Cut(area, output);
    if (c.clipOn) c.bounds = Cut(c.bounds, c.clip);

    // Solid must never claim too much, or FindCover would hide calls that still show; claiming too
    // little just costs extra drawing. An unblended fill overwrites even with a translucent
    // colour, while a blended copy may have see-through pixels and does not count.
    const bool paints = c.op == Op::Fill ? (c.blend == SDL_BLENDMODE_NONE || (c.blend == SDL_BLENDMODE_BLEND && c.colour.a == 255))
                                         : (c.op == Op::Copy && c.exactWhenCut && c.blend == SDL_BLENDMODE_NONE);
    c.solid = paints ? c.bounds : SDL_Rect{0, 0, 0, 0};
    // The corner rows are left out, as the curves show what lies beneath. A box at y 100, 40 high
    // with radius 8, is solid for 24 rows from y 108.
    if (c.op == Op::RoundedBox && c.colour.a == 255)
        c.solid = Cut(c.bounds, SDL_Rect{c.dst.x, c.dst.y + c.radius, c.dst.w, c.dst.h - 2 * c.radius});

    CallHash h;
    // Each field has its own bits, so two different settings cannot add up to the same value.
    h.Add(static_cast<uint64_t>(c.op) | static_cast<uint64_t>(c.clipOn) << 8 | static_cast<uint64_t>(c.hasSrc) << 9 |
          static_cast<uint64_t>(c.hasCentre) << 10 | static_cast<uint64_t>(c.flip) << 12 |
          static_cast<uint64_t>(c.blend) << 16);
    h.Add(static_cast<uint64_t>(c.colour.r) | c.colour.g << 8 | c.colour.b << 16 | static_cast<uint64_t>(c.colour.a) << 24);
    // Hashed just when in use: a leftover clip_ would otherwise make equal calls look different.
    if (c.clipOn) h.Add(c.clip);
    if (c.texture) {
        // The serial joins the pointer because a new texture can get the address of a freed one.
        h.Add(static_cast<const void*>(c.texture));
        h.Add(TextureSerial(c.texture));
    }
    if (c.pixels) {
        h.Add(static_cast<const void*>(c.pixels));
        h.Add(SurfaceSerial(c.pixels));
    }
    h.Add(c.src);
    h.Add(static_cast<uint64_t>(static_cast<uint32_t>(c.radius)));
    if (c.op == Op::Fill || c.op == Op::Copy || c.op == Op::RoundedBox) h.Add(c.dst);
    else h.Add(c.dstF);
    if (c.op == Op::CopyEx) {
        uint64_t bits = 0;
        std::memcpy(&bits, &c.angle, sizeof bits);
        h.Add(bits);
        h.Add(c.centre.x);
        h.Add(c.centre.y);
    }
    // firstVertex stays out of the fingerprint, so a shape still matches when earlier geometry has
    // grown or shrunk and moved it along the array. Other ops have a vertexCount of 0 and skip the
    // loop.
    for (uint32_t i = 0; i < c.vertexCount; ++i) {
        const SDL_Vertex& v = cur_.vertices[c.firstVertex + i];
        h.Add(v.position.x);
        h.Add(v.position.y);
        h.Add(static_cast<uint64_t>(v.color.r) | v.color.g << 8 | v.color.b << 16 | static_cast<uint64_t>(v.color.a) << 24);
        h.Add(v.tex_coord.x);
        h.Add(v.tex_coord.y);
    }
    c.print = h.value(); // bounds and solid follow from the rest
}

} // namespace ie::app
