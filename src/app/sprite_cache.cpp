// Icon rasterising and shape masks.
#include "app/sprite_cache.h"

#include "app/texture_tag.h"

#include <SDL_image.h>

#include <algorithm>
#include <vector>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace ie::app {

// Returns a new surface and leaves s with its owner. Null comes back for a null s and for a failed
// conversion alike.
SurfacePtr ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

// Takes 1 to 100 characters. The plain range tests leave out dots, slashes, capitals and bytes
// outside ASCII: "a_b" passes, "-a" and "../a" do not.
bool IsValidIconName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name.front() == '-' || name.back() == '-') return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')) return false;
    return true;
}

namespace {

// Fits (iw, ih) into (w, h) keeping the aspect.
void Fit(int iw, int ih, int w, int h, int* ow, int* oh) {
    // An empty source has no aspect to keep and would divide by zero below, so it takes the whole
    // box.
    if (iw <= 0 || ih <= 0) {
        *ow = w;
        *oh = h;
        return;
    }
    // The smaller ratio makes both sides fit: 100 x 50 into 40 x 40 gives min(0.4, 0.8) = 0.4, so
    // 40 x 20. The floor of 1 keeps a very thin picture from rounding to nothing.
    double s = std::min(static_cast<double>(w) / iw, static_cast<double>(h) / ih);
    *ow = std::max(1, static_cast<int>(std::lround(iw * s)));
    *oh = std::max(1, static_cast<int>(std::lround(ih * s)));
}

// Tries the SVG first and falls back to the PNG when the SVG is absent or does not load. The
// result may be smaller than w x h on one side, so callers read the size from the surface.
SurfacePtr LoadIcon(const std::string& dir, const std::string& name, int w, int h) {
    std::string svg = dir + "/" + name + ".svg";
    if (SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb")) {
        SurfacePtr s(IMG_LoadSizedSVG_RW(rw, w, h));
        // The SVG loader does not close the stream it is given, so it is closed here whether or
        // not loading worked.
        SDL_RWclose(rw);
        if (s) return ToArgb(s.get());
    }
    std::string png = dir + "/" + name + ".png";
    SurfacePtr raw(IMG_Load(png.c_str()));
    if (!raw) return nullptr;
    SurfacePtr argb = ToArgb(raw.get());
    if (!argb) return nullptr;
    int fw, fh;
    Fit(argb->w, argb->h, w, h, &fw, &fh);
    if (fw == argb->w && fh == argb->h) return argb;
    SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, fw, fh, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!scaled) return nullptr;
    // Without this the blit would blend the icon over the empty target instead of copying its
    // colour and alpha as they are.
    SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
    SDL_BlitScaled(argb.get(), nullptr, scaled.get(), nullptr);
    return scaled;
}

// Coverage of pixel centres by a rounded box, antialiased over one pixel.
float BoxCoverage(float px, float py, float x0, float y0, float x1, float y1, float r) {
    // Signed distance to the rounded edge: the box is shrunk by r to an inner core, the distance
    // to that core is measured, and r is taken off again. Negative is inside. A centre right on
    // the edge gives 0.5, half a pixel inside gives 1, half a pixel outside gives 0.
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    float sd = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    return std::clamp(0.5f - sd, 0.0f, 1.0f);
}

} // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string iconDir, size_t capacity, size_t maxBytes)
    : renderer_(renderer), iconDir_(std::move(iconDir)), cache_(capacity, maxBytes) {}

// The pointer leads into the cache entry and holds only until a later Get pushes that entry out. A
// missing icon is cached too, with a null texture and size 0 x 0, so the disk is not searched
// again on every call.
const SpriteTexture* SpriteCache::Get(const std::string& name, int w, int h) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    Key key{name, w, h};
    if (SpriteTexture* t = cache_.Find(key)) return t;
    SpriteTexture t;
    SurfacePtr s;
    if (IsValidIconName(name)) s = LoadIcon(iconDir_, name, w, h);
    if (s) {
        t.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (t.texture) SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
        t.w = s->w;
        t.h = s->h;
        // The size is read above because release() empties s; the surface then belongs to the
        // texture's tag.
        if (keepPixels_ && t.texture) KeepTexturePixels(t.texture.get(), s.release());
    } else {
        // Said once per name: a missing icon is a build problem, not a player's.
        static std::unordered_set<std::string> told;
        if (told.insert(name).second) std::fprintf(stderr, "inbox-empire: icon \"%s\" not found in %s\n", name.c_str(), iconDir_.c_str());
    }
    // Pixels kept in memory as well count twice.
    size_t cost = static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * (keepPixels_ ? 8 : 4) + 64;
    return cache_.Insert(key, std::move(t), cost);
}

SDL_Texture* ShapeCache::Corner(int radius, int ring) {
    radius = std::max(1, radius);
    return Box(radius * 2, radius * 2, radius, ring);
}

SDL_Texture* ShapeCache::Box(int w, int h, int radius, int ring) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    // At most half the shorter side, so the core in BoxCoverage never gets a negative size: 10 x 5
    // with radius 4 becomes radius 2. Clamping before the key is built lets equal shapes share one
    // entry.
    radius = std::clamp(radius, 0, std::min(w, h) / 2);
    ring = std::max(0, ring);
    Key k{w, h, radius, ring};
    // A hit may hold a null texture: a failed Make is remembered as well, until its entry is
    // pushed out.
    if (TexturePtr* t = cache_.Find(k)) return t->get();
    return cache_.Insert(k, TexturePtr(Make(k)), static_cast<size_t>(w) * static_cast<size_t>(h) * 4)->get();
}

SDL_Texture* ShapeCache::Make(const Key& k) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, k.w, k.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    SDL_LockSurface(s.get());
    const float r = static_cast<float>(k.radius);
    // Taking the ring off the radius keeps both arcs on one centre, so the ring is equally wide
    // round the corners: radius 10 with ring 3 leaves an inner radius of 7.
    const float ir = std::max(0.0f, r - k.ring);
    for (int y = 0; y < k.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < k.w; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float c = BoxCoverage(px, py, 0, 0, static_cast<float>(k.w), static_cast<float>(k.h), r);
            if (k.ring > 0 && c > 0) {
                float f = static_cast<float>(k.ring);
                // A ring that reaches the middle leaves no hole, so the shape stays filled.
                float inner = (k.w > 2 * k.ring && k.h > 2 * k.ring)
                                  ? BoxCoverage(px, py, f, f, k.w - f, k.h - f, ir)
                                  : 0.0f;
                c = std::max(0.0f, c - inner);
            }
            Uint32 a = static_cast<Uint32>(std::lround(c * 255.0f));
            // Colour is white even where alpha is 0, so a tint applies exactly and filtered edges
            // do not darken.
            row[x] = (a << 24) | 0x00FFFFFFu;
        }
    }
    SDL_UnlockSurface(s.get());
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, s.get());
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (keepPixels_ && t) KeepTexturePixels(t, s.release());
    return t;
}

SDL_Texture* ShapeCache::TurnedBox(int w, int h, int radius, int ring, float degrees, Color colour, int* outW, int* outH) {
    w = std::clamp(w, 1, 4096);
    h = std::clamp(h, 1, 4096);
    radius = std::clamp(radius, 0, std::min(w, h) / 2);
    ring = std::max(0, ring);
    // Whole turns drop out and the rest is rounded to 1/16 degree: 370 and 10 both give 160. The
    // drawing uses this rounded angle, so the picture matches its key.
    const int angle = static_cast<int>(std::lround(std::remainder(degrees, 360.0f) * 16.0f));
    const uint32_t rgba = static_cast<uint32_t>(colour.r) << 24 | static_cast<uint32_t>(colour.g) << 16 |
                          static_cast<uint32_t>(colour.b) << 8 | colour.a;
    TurnedKey k{w, h, radius, ring, angle, rgba};
    if (Turned* t = turned_.Find(k)) {
        *outW = t->w;
        *outH = t->h;
        return t->texture.get();
    }
    const float rad = static_cast<float>(angle) / 16.0f * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Turned t;
    // Bounding box of the turned shape plus a pixel of margin on each side for the soft edge: 100
    // x 20 at 30 degrees gives 99 x 70.
    t.w = static_cast<int>(std::ceil(std::fabs(w * cs) + std::fabs(h * sn))) + 2;
    t.h = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * cs))) + 2;
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, t.w, t.h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s) {
        SDL_LockSurface(s.get());
        const float r = static_cast<float>(radius), ir = std::max(0.0f, r - ring), f = static_cast<float>(ring);
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        const Uint32 rgb = static_cast<Uint32>(colour.r) << 16 | static_cast<Uint32>(colour.g) << 8 | colour.b;
        for (int y = 0; y < t.h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < t.w; ++x) {
                // The pixel centre turned back into the box's own frame.
                const float dx = x + 0.5f - t.w * 0.5f, dy = y + 0.5f - t.h * 0.5f;
                // This is the inverse rotation, so positive degrees turn the box clockwise on
                // screen, where y points down.
                const float px = cs * dx + sn * dy + fw * 0.5f, py = -sn * dx + cs * dy + fh * 0.5f;
                float c = BoxCoverage(px, py, 0, 0, fw, fh, r);
                if (ring > 0 && c > 0 && w > 2 * ring && h > 2 * ring) c = std::max(0.0f, c - BoxCoverage(px, py, f, f, fw - f, fh - f, ir));
                const Uint32 a = static_cast<Uint32>(std::lround(c * colour.a));
                row[x] = a << 24 | rgb;
            }
        }
        SDL_UnlockSurface(s.get());
        t.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
        if (t.texture) SDL_SetTextureBlendMode(t.texture.get(), SDL_BLENDMODE_BLEND);
        if (keepPixels_ && t.texture) KeepTexturePixels(t.texture.get(), s.release());
    }
    *outW = t.w;
    *outH = t.h;
    const size_t cost = static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * 4 + 64;
    return turned_.Insert(k, std::move(t), cost)->texture.get();
}

SDL_Texture* ShapeCache::Solid(Color rgb) {
    // Alpha is left out of the key, so colours that differ only in alpha share one tile.
    const uint32_t key = static_cast<uint32_t>(rgb.r) << 16 | static_cast<uint32_t>(rgb.g) << 8 | rgb.b;
    if (TexturePtr* t = solids_.Find(key)) return t->get();
    // No alpha channel: the copy takes its alpha from the texture's alpha mod alone.
    TexturePtr t(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, kSolidTile, kSolidTile));
    if (t) {
        std::vector<Uint32> pixels(static_cast<size_t>(kSolidTile) * kSolidTile, 0xFF000000u | key);
        SDL_UpdateTexture(t.get(), nullptr, pixels.data(), kSolidTile * 4);
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        if (keepPixels_) {
            SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, kSolidTile, kSolidTile, 32, SDL_PIXELFORMAT_ARGB8888);
            if (copy) SDL_FillRect(copy, nullptr, 0xFF000000u | key);
            if (copy) KeepTexturePixels(t.get(), copy);
        }
    }
    return solids_.Insert(key, std::move(t), static_cast<size_t>(kSolidTile) * kSolidTile * 4)->get();
}

} // namespace ie::app
