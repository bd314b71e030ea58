#include "app/raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ie::app {

PixelView PixelView::Of(SDL_Surface* s, bool opaque) {
    PixelView v;
    if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888)) return v;
    v.px = static_cast<Uint32*>(s->pixels);
    v.pitch = s->pitch / 4;
    v.w = s->w;
    v.h = s->h;
    v.opaque = opaque || s->format->format == SDL_PIXELFORMAT_RGB888;
    return v;
}

namespace raster {

namespace {

// x / 255, rounded, for x up to 255 * 255.
inline Uint32 Div255(Uint32 x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A source pixel after the colour mods, its alpha after the alpha mod.
inline Uint32 Tinted(Uint32 s, SDL_Color m) {
    return (s & 0xFF000000u) | Div255(((s >> 16) & 255) * m.r) << 16 | Div255(((s >> 8) & 255) * m.g) << 8 |
           Div255((s & 255) * m.b);
}

// s over d with coverage a (0 to 255); the alpha as if s were opaque: a + dA (1 - a).
inline Uint32 Over(Uint32 s, Uint32 a, Uint32 d) {
    const Uint32 na = 255 - a;
    const Uint32 alpha = Div255(255 * a + (d >> 24) * na);
    const Uint32 r = Div255(((s >> 16) & 255) * a + ((d >> 16) & 255) * na);
    const Uint32 g = Div255(((s >> 8) & 255) * a + ((d >> 8) & 255) * na);
    const Uint32 b = Div255((s & 255) * a + (d & 255) * na);
    return alpha << 24 | r << 16 | g << 8 | b;
}

#if defined(__SSE2__)
// Four pixels at once, the same sums as Over: x / 255 rounded as (x + 128 + (x + 128) / 256) / 256.
inline __m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16 bits a channel: s over d, with a (per pixel, in all four lanes).
inline __m128i Over2(__m128i s, __m128i a, __m128i d) {
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
}

// Each pixel's alpha lane copied into its four lanes.
inline __m128i SpreadAlpha(__m128i p) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four source pixels (alpha already final in their alpha lane) over four destination pixels.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaqueLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    const __m128i alo = SpreadAlpha(slo), ahi = SpreadAlpha(shi);
    const __m128i rgbMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    slo = _mm_or_si128(_mm_and_si128(slo, rgbMask), opaqueLane);
    shi = _mm_or_si128(_mm_and_si128(shi, rgbMask), opaqueLane);
    const __m128i lo = Over2(slo, alo, _mm_unpacklo_epi8(d, zero));
    const __m128i hi = Over2(shi, ahi, _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}
#endif

} // namespace

void Fill(const PixelView& dst, const SDL_Rect& rect, SDL_Color c, bool blend) {
    const Uint32 rgb = static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
    if (!blend || c.a == 255) {
        const Uint32 v = static_cast<Uint32>(blend ? 255 : c.a) << 24 | rgb;
        for (int y = rect.y; y < rect.y + rect.h; ++y) std::fill_n(dst.Row(y) + rect.x, rect.w, v);
        return;
    }
    if (c.a == 0) return;
    const Uint32 src = static_cast<Uint32>(c.a) << 24 | rgb;
    for (int y = rect.y; y < rect.y + rect.h; ++y) {
        Uint32* row = dst.Row(y) + rect.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i s4 = _mm_set1_epi32(static_cast<int>(src));
        for (; x + 4 <= rect.w; x += 4) {
            auto* p = reinterpret_cast<__m128i*>(row + x);
            _mm_storeu_si128(p, Over4(s4, _mm_loadu_si128(p)));
        }
#endif
        for (; x < rect.w; ++x) row[x] = Over(src, c.a, row[x]);
    }
}

void Copy(const PixelView& dst, const SDL_Rect& rect, const PixelView& src, int sx, int sy, SDL_Color mods, bool blend) {
    const bool tinted = mods.r != 255 || mods.g != 255 || mods.b != 255;
    if (!blend) {
        for (int y = 0; y < rect.h; ++y) {
            Uint32* out = dst.Row(rect.y + y) + rect.x;
            const Uint32* in = src.Row(sy + y) + sx;
            if (!tinted && !src.opaque) {
                std::memcpy(out, in, static_cast<size_t>(rect.w) * 4);
                continue;
            }
            for (int x = 0; x < rect.w; ++x) {
                const Uint32 s = tinted ? Tinted(in[x], mods) : in[x];
                out[x] = src.opaque ? s | 0xFF000000u : s;
            }
        }
        return;
    }
    const Uint32 modA = mods.a;
    if (modA == 0) return;
    for (int y = 0; y < rect.h; ++y) {
        Uint32* out = dst.Row(rect.y + y) + rect.x;
        const Uint32* in = src.Row(sy + y) + sx;
        int x = 0;
#if defined(__SSE2__)
        if (!tinted) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
            const __m128i mod8 = _mm_set1_epi16(static_cast<short>(modA));
            for (; x + 4 <= rect.w; x += 4) {
                __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
                if (src.opaque) s = _mm_or_si128(s, alphaBits);
                if (modA != 255) {
                    // alpha * mod / 255, in the alpha lanes only.
                    __m128i lo = _mm_unpacklo_epi8(s, zero), hi = _mm_unpackhi_epi8(s, zero);
                    const __m128i keepRgb = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
                    const __m128i modAlpha = _mm_set_epi16(static_cast<short>(modA), 1, 1, 1, static_cast<short>(modA), 1, 1, 1);
                    lo = _mm_or_si128(_mm_and_si128(lo, keepRgb), _mm_andnot_si128(keepRgb, Div255x8(_mm_mullo_epi16(lo, modAlpha))));
                    hi = _mm_or_si128(_mm_and_si128(hi, keepRgb), _mm_andnot_si128(keepRgb, Div255x8(_mm_mullo_epi16(hi, modAlpha))));
                    s = _mm_packus_epi16(lo, hi);
                    (void)mod8;
                }
                // Wholly clear or wholly opaque runs skip the arithmetic.
                const int alphaMask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alphaBits), zero)) & 0x8888;
                if (alphaMask == 0x8888) continue;
                const int opaqueMask = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(s, _mm_set1_epi32(0x00FFFFFF)),
                                                                        _mm_set1_epi32(-1))) & 0x8888;
                auto* p = reinterpret_cast<__m128i*>(out + x);
                if (opaqueMask == 0x8888) {
                    _mm_storeu_si128(p, s);
                    continue;
                }
                _mm_storeu_si128(p, Over4(s, _mm_loadu_si128(p)));
            }
        }
#endif
        for (; x < rect.w; ++x) {
            Uint32 s = tinted ? Tinted(in[x], mods) : in[x];
            const Uint32 sa = src.opaque ? 255 : s >> 24;
            const Uint32 a = modA == 255 ? sa : Div255(sa * modA);
            if (a == 0) continue;
            if (a == 255) {
                out[x] = s | 0xFF000000u;
                continue;
            }
            out[x] = Over(s, a, out[x]);
        }
    }
}

} // namespace raster

} // namespace ie::app
