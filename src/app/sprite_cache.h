// Pictures at their drawn size: SVG icons rasterised per pixel size (scaled copies cost
// 5 to 10 times a 1:1 copy in software), and antialiased corner pieces for rounded boxes.
#pragma once

#include <cstdint>
#include <string>

#include "app/sdl_util.h"
#include "platform/node.h"

namespace ie::app {

struct SpriteTexture {
    TexturePtr texture; ///< nullptr when the icon is missing or unreadable
    int w = 0, h = 0;   ///< rasterised size, fitting the asked box with the icon's aspect
};

// Icon names are lowercase words joined by "-" ("mirror-ball"); anything else is refused
// so that a name can never reach outside the icon folder.
bool IsValidIconName(const std::string& name);

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, std::string iconDir, size_t capacity = 512, size_t maxBytes = 128u << 20);
    // The icon rasterised to fit w x h output pixels (aspect kept).
    const SpriteTexture* Get(const std::string& name, int w, int h);
    size_t hits() const { return cache_.hits(); }
    size_t misses() const { return cache_.misses(); }
    // Each new texture keeps its pixels in memory too (our own blending draws from them).
    void SetKeepPixels(bool on) { keepPixels_ = on; }
    // Textures pushed out stay alive until ReleaseDropped (the frame that used them is drawn).
    void KeepDropped(bool on) { cache_.KeepDropped(on); }
    void ReleaseDropped() { cache_.ReleaseDropped(); }

private:
    struct Key {
        std::string name;
        int w, h;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return std::hash<std::string>()(k.name) ^ (static_cast<size_t>(k.w) * 73856093u) ^ (static_cast<size_t>(k.h) * 19349663u);
        }
    };
    SDL_Renderer* renderer_;
    bool keepPixels_ = false;
    std::string iconDir_;
    LruCache<Key, SpriteTexture, KeyHash> cache_;
};

// White, antialiased coverage shapes tinted at draw time.
class ShapeCache {
public:
    explicit ShapeCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    // A full circle of radius r (filled when ring is 0, else a ring ring pixels wide), 2r x 2r;
    // its quarters are the corners of rounded boxes.
    SDL_Texture* Corner(int radius, int ring);
    // A whole rounded box w x h, for boxes drawn rotated.
    SDL_Texture* Box(int w, int h, int radius, int ring);

    // The box turned by degrees about its centre, coloured and antialiased, in a texture of
    // the turned size (*outW x *outH): drawn with one plain copy instead of a turn per frame.
    SDL_Texture* TurnedBox(int w, int h, int radius, int ring, float degrees, Color colour, int* outW, int* outH);
    // A square tile of one opaque colour, kSolidTile pixels wide. Large translucent fills are
    // copies of it with an alpha mod: SDL's software blend of an opaque texture is several
    // times faster than its blended fill.
    static constexpr int kSolidTile = 256;
    SDL_Texture* Solid(Color rgb);
    void SetKeepPixels(bool on) { keepPixels_ = on; }
    void KeepDropped(bool on) {
        cache_.KeepDropped(on);
        turned_.KeepDropped(on);
        solids_.KeepDropped(on);
    }
    void ReleaseDropped() {
        cache_.ReleaseDropped();
        turned_.ReleaseDropped();
        solids_.ReleaseDropped();
    }

private:
    struct Key {
        int w, h, radius, ring;
        bool operator==(const Key&) const = default;
    };
    struct TurnedKey {
        int w, h, radius, ring, angle; ///< angle in 1/16 degree
        uint32_t colour;
        bool operator==(const TurnedKey&) const = default;
    };
    struct TurnedHash {
        size_t operator()(const TurnedKey& k) const {
            return (static_cast<size_t>(k.w) * 73856093u) ^ (static_cast<size_t>(k.h) * 19349663u) ^
                   (static_cast<size_t>(k.radius) * 83492791u) ^ (static_cast<size_t>(k.angle) * 2654435761u) ^
                   (static_cast<size_t>(k.colour) * 40503u) ^ static_cast<size_t>(k.ring);
        }
    };
    struct Turned {
        TexturePtr texture;
        int w = 0, h = 0;
    };
    struct ColourHash {
        size_t operator()(uint32_t c) const { return static_cast<size_t>(c) * 2654435761u; }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const {
            return (static_cast<size_t>(k.w) * 73856093u) ^ (static_cast<size_t>(k.h) * 19349663u) ^
                   (static_cast<size_t>(k.radius) * 83492791u) ^ static_cast<size_t>(k.ring);
        }
    };
    SDL_Texture* Make(const Key& k);
    SDL_Renderer* renderer_;
    bool keepPixels_ = false;
    LruCache<Key, TexturePtr, KeyHash> cache_{256, 48u << 20};
    LruCache<TurnedKey, Turned, TurnedHash> turned_{128, 32u << 20};
    LruCache<uint32_t, TexturePtr, ColourHash> solids_{32, 8u << 20};
};

} // namespace ie::app
