// Our own blending for a software screen: fills and whole-pixel copies straight into ARGB8888
// memory, several times faster than SDL's software blend for the pictures a frame is made of.
// Straight (not premultiplied) alpha, as SDL's blend mode: out = src * a + dst * (1 - a),
// out alpha = a + dst alpha * (1 - a).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace ie::app {

// ARGB8888 pixels in memory; opaque: the alpha bytes are not kept (taken as 255).
struct PixelView {
    Uint32* px = nullptr;
    int pitch = 0; ///< pixels from one row to the next
    int w = 0, h = 0;
    bool opaque = false;
    static PixelView Of(SDL_Surface* s, bool opaque = false);
    Uint32* Row(int y) const { return px + static_cast<ptrdiff_t>(y) * pitch; }
};

namespace raster {

// rect must lie inside dst.
void Fill(const PixelView& dst, const SDL_Rect& rect, SDL_Color c, bool blend);
// Copies src's pixels from (sx, sy) to rect of dst, with colour and alpha mods; blend false
// copies the pixels as they are. rect must lie inside dst and its source inside src.
void Copy(const PixelView& dst, const SDL_Rect& rect, const PixelView& src, int sx, int sy, SDL_Color mods, bool blend);

} // namespace raster

} // namespace ie::app
