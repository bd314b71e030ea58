/*
 * Draws on 32-bit pixels in software: Fill paints a rectangle in one colour, and Copy puts a
 * rectangle of one view onto another under colour and alpha mods. Both deal with plain overwriting
 * and wholly clear input themselves, then pass blended work row by row to the routines Best chose
 * on first use. The vector rows take eight or four pixels at a time and hand the remainder to a
 * narrower routine. They share one rounded division by 255, so the result does not depend on the
 * processor. Nothing is clipped here: rectangles must already lie inside their views.
 */
#include "app/raster.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#endif

namespace ie::app {

// A null surface or another pixel format returns the view unfilled. RGB888 has no alpha, so its
// top byte means nothing and the view is marked opaque. The view borrows the pixels and must not
// outlive the surface.
PixelView PixelView::Of(SDL_Surface* s, bool opaque) {
    PixelView v;
    if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888)) return v;
    v.px = static_cast<Uint32*>(s->pixels);
    // SDL counts the pitch in bytes, the view in pixels.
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
    // For 200 * 100 = 20000: 20128 + 78 = 20206, shifted down by 8 gives 78, the rounded value of
    // 78.43.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// A source pixel after the colour mods, its alpha after the alpha mod.
inline Uint32 Tinted(Uint32 s, SDL_Color m) {
    // The top byte passes through unchanged; CopyRowScalar applies the alpha mod separately.
    return (s & 0xFF000000u) | Div255(((s >> 16) & 255) * m.r) << 16 | Div255(((s >> 8) & 255) * m.g) << 8 |
           Div255((s & 255) * m.b);
}

// s over d with coverage a (0 to 255); the alpha as if s were opaque: a + dA (1 - a).
inline Uint32 Over(Uint32 s, Uint32 a, Uint32 d) {
    // The weights a and na add up to 255, so each sum stays within Div255's range. With a = 128,
    // 200 over 100 gives 38300 / 255 = 150, and an opaque destination stays opaque.
    const Uint32 na = 255 - a;
    const Uint32 alpha = Div255(255 * a + (d >> 24) * na);
    const Uint32 r = Div255(((s >> 16) & 255) * a + ((d >> 16) & 255) * na);
    const Uint32 g = Div255(((s >> 8) & 255) * a + ((d >> 8) & 255) * na);
    const Uint32 b = Div255((s & 255) * a + (d & 255) * na);
    return alpha << 24 | r << 16 | g << 8 | b;
}

void CopyRowScalar(Uint32* out, const Uint32* in, int n, bool opaque, SDL_Color mods);

#if defined(__SSE2__)
// Four pixels at once, the same sums as Over: x / 255 rounded as (x + 128 + (x + 128) / 256) / 256.
inline __m128i Div255x8(__m128i x) {
    // The largest input, 65025, grows to at most 65407 and still fits 16 unsigned bits. The shifts
    // must be logical, since values above 32767 look negative as signed lanes.
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16 bits a channel: s over d, with a (per pixel, in all four lanes).
inline __m128i Over2(__m128i s, __m128i a, __m128i d) {
    // Keeping only the low 16 bits of each product loses nothing: the two weighted products
    // together never exceed 65025.
    const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)));
}

// Each pixel's alpha lane copied into its four lanes.
inline __m128i SpreadAlpha(__m128i p) {
    // A pixel's lanes run blue, green, red, alpha from the low end, so lane 3 is the alpha.
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four source pixels (alpha already final in their alpha lane) over four destination pixels.
inline __m128i Over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaqueLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
    // Alpha is spread before the lines below overwrite its lane with 255. That 255 makes the
    // common formula yield 255 * a + dA * (255 - a), the same alpha as in Over.
    const __m128i alo = SpreadAlpha(slo), ahi = SpreadAlpha(shi);
    const __m128i rgbMask = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    slo = _mm_or_si128(_mm_and_si128(slo, rgbMask), opaqueLane);
    shi = _mm_or_si128(_mm_and_si128(shi, rgbMask), opaqueLane);
    const __m128i lo = Over2(slo, alo, _mm_unpacklo_epi8(d, zero));
    const __m128i hi = Over2(shi, ahi, _mm_unpackhi_epi8(d, zero));
    // The values are at most 255 by now, so the saturating pack changes none of them and puts the
    // pixels back in order.
    return _mm_packus_epi16(lo, hi);
}

// One row of n pixels under a translucent colour (alpha in src's top byte, 1 to 254).
void FillRowSse2(Uint32* row, int n, Uint32 src) {
    const __m128i s4 = _mm_set1_epi32(static_cast<int>(src));
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        auto* p = reinterpret_cast<__m128i*>(row + x);
        _mm_storeu_si128(p, Over4(s4, _mm_loadu_si128(p)));
    }
    for (; x < n; ++x) row[x] = Over(src, src >> 24, row[x]);
}

// One row of n source pixels over the destination, each channel times its mod / 255; an
// opaque source's alpha bytes are taken as 255.
void CopyRowSse2(Uint32* out, const Uint32* in, int n, bool opaque, SDL_Color mods) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const bool modded = mods.r != 255 || mods.g != 255 || mods.b != 255 || mods.a != 255;
    // The intrinsic lists the highest lane first, so this order matches blue, green, red, alpha in
    // memory.
    const __m128i mod = _mm_set_epi16(mods.a, mods.r, mods.g, mods.b, mods.a, mods.r, mods.g, mods.b);
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
        // Must come before the mods: an opaque pixel under an alpha mod of 128 has to end up at
        // 128, not back at 255.
        if (opaque) s = _mm_or_si128(s, alphaBits);
        if (modded) {
            const __m128i lo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), mod));
            const __m128i hi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), mod));
            s = _mm_packus_epi16(lo, hi);
        }
        // Wholly clear or wholly opaque runs skip the arithmetic.
        const __m128i alpha = _mm_and_si128(s, alphaBits);
        // Tested after the mods, which can round a faint alpha down to 0. All four pixels must be
        // clear to skip the group.
        if ((_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) & 0xFFFF) == 0xFFFF) continue;
        auto* p = reinterpret_cast<__m128i*>(out + x);
        if ((_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) & 0xFFFF) == 0xFFFF) {
            _mm_storeu_si128(p, s);
            continue;
        }
        // Mixed groups need no special care: alpha 0 gives back exactly the destination and alpha
        // 255 exactly the source.
        _mm_storeu_si128(p, Over4(s, _mm_loadu_si128(p)));
    }
    // The tail gets the raw source and the mods, as neither opaque nor mods has been applied to it
    // yet.
    CopyRowScalar(out + x, in + x, n - x, opaque, mods);
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define IE_RASTER_AVX2 1
// The same sums eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

// The target attribute lets these functions use AVX2 while the rest of the file is built without
// it. They may run only after the processor check in Rows.
__attribute__((target("avx2"))) inline __m256i SpreadAlpha16(__m256i p) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Widened pixels: s over d.
__attribute__((target("avx2"))) inline __m256i OverWide(__m256i s, __m256i d) {
    const __m256i opaqueLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i rgbMask = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i a = SpreadAlpha16(s);
    s = _mm256_or_si256(_mm256_and_si256(s, rgbMask), opaqueLane);
    const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
    return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, na)));
}

// Unpack and pack both work within each 128-bit half, so the pixels return to their order without
// a permute.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = OverWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = OverWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    return _mm256_packus_epi16(lo, hi);
}

// One colour for the whole row: its share, s * a with the alpha lane as 255 * a, and the
// destination's weight 255 - a are worked out once.
__attribute__((target("avx2"))) void FillRowAvx2(Uint32* row, int n, Uint32 src) {
    const Uint32 a = src >> 24;
    const short na = static_cast<short>(255 - a);
    const auto part = [&](int shift) { return static_cast<short>(((src >> shift) & 255) * a); };
    // 255 * a can exceed the range of a short: 51000 for a = 200 turns negative. The 16 bits are
    // the same, and the later steps read them as unsigned.
    const short sa = static_cast<short>(255 * a);
    const __m256i share = _mm256_set_epi16(sa, part(16), part(8), part(0), sa, part(16), part(8), part(0), sa, part(16),
                                           part(8), part(0), sa, part(16), part(8), part(0));
    const __m256i weight = _mm256_set1_epi16(na);
    const __m256i zero = _mm256_setzero_si256();
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        auto* p = reinterpret_cast<__m256i*>(row + x);
        const __m256i d = _mm256_loadu_si256(p);
        const __m256i lo = Div255x16(_mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), weight)));
        const __m256i hi = Div255x16(_mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), weight)));
        _mm256_storeu_si256(p, _mm256_packus_epi16(lo, hi));
    }
    // A row of 13 pixels is done as 8 here, 4 in FillRowSse2 and 1 in its scalar loop.
    FillRowSse2(row + x, n - x, src);
}

__attribute__((target("avx2"))) void CopyRowAvx2(Uint32* out, const Uint32* in, int n, bool opaque, SDL_Color mods) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const bool modded = mods.r != 255 || mods.g != 255 || mods.b != 255 || mods.a != 255;
    const __m256i mod = _mm256_set_epi16(mods.a, mods.r, mods.g, mods.b, mods.a, mods.r, mods.g, mods.b, mods.a, mods.r, mods.g,
                                         mods.b, mods.a, mods.r, mods.g, mods.b);
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
        if (opaque) s = _mm256_or_si256(s, alphaBits);
        if (modded) {
            const __m256i lo = Div255x16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), mod));
            const __m256i hi = Div255x16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), mod));
            s = _mm256_packus_epi16(lo, hi);
        }
    const __m256i alpha = _mm256_and_si256(s, alphaBits);
        // The mask has one bit for each of 32 bytes, so all set reads as -1; the SSE2 version has
        // only 16 bits to compare.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        auto* p = reinterpret_cast<__m256i*>(out + x);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphaBits)) == -1) {
            _mm256_storeu_si256(p, s);
            continue;
        }
        _mm256_storeu_si256(p, Over8(s, _mm256_loadu_si256(p)));
    }
    CopyRowSse2(out + x, in + x, n - x, opaque, mods);
}
#endif

using FillRow = void (*)(Uint32*, int, Uint32);
using CopyRow = void (*)(Uint32*, const Uint32*, int, bool, SDL_Color);

void FillRowScalar(Uint32* row, int n, Uint32 src) {
    for (int x = 0; x < n; ++x) row[x] = Over(src, src >> 24, row[x]);
}

// Declared above the vector rows, which finish their rows with it.
void CopyRowScalar(Uint32* out, const Uint32* in, int n, bool opaque, SDL_Color mods) {
    const bool tinted = mods.r != 255 || mods.g != 255 || mods.b != 255;
    for (int x = 0; x < n; ++x) {
        const Uint32 s = tinted ? Tinted(in[x], mods) : in[x];
        // An opaque view may hold anything in its top byte, so that byte is ignored here and
        // overwritten with 255 when the pixel is stored whole.
        const Uint32 sa = opaque ? 255 : s >> 24;
        const Uint32 a = mods.a == 255 ? sa : Div255(sa * mods.a);
        if (a == 0) continue;
        out[x] = a == 255 ? s | 0xFF000000u : Over(s, a, out[x]);
    }
}

// The fastest rows this processor runs; all give the same pixels.
struct Rows {
    FillRow fill = FillRowScalar;
    CopyRow copy = CopyRowScalar;
    // Goes from slowest to fastest, each step replacing the one before. AVX2 also needs a check at
    // run time, because being compiled in does not mean the processor has it.
    Rows() {
#if defined(__SSE2__)
        fill = FillRowSse2;
        copy = CopyRowSse2;
#endif
#if defined(IE_RASTER_AVX2)
        if (__builtin_cpu_supports("avx2")) {
            fill = FillRowAvx2;
            copy = CopyRowAvx2;
        }
#endif
    }
};

// The choice is made once, on the first call; C++ guards the initialisation of a local static
// against concurrent callers.
const Rows& Best() {
    static const Rows rows;
    return rows;
}

} // namespace

void Fill(const PixelView& dst, const SDL_Rect& rect, SDL_Color c, bool blend) {
    const Uint32 rgb = static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
    // At full alpha, blending equals overwriting, so both share this path. Without blend the
    // colour's own alpha is stored, even 0, which clears the rectangle.
    if (!blend || c.a == 255) {
        const Uint32 v = static_cast<Uint32>(blend ? 255 : c.a) << 24 | rgb;
        for (int y = rect.y; y < rect.y + rect.h; ++y) std::fill_n(dst.Row(y) + rect.x, rect.w, v);
        return;
    }
    if (c.a == 0) return;
    const Uint32 src = static_cast<Uint32>(c.a) << 24 | rgb;
    const FillRow row = Best().fill;
    for (int y = rect.y; y < rect.y + rect.h; ++y) row(dst.Row(y) + rect.x, rect.w, src);
}

// rect is in dst and (sx, sy) is the matching corner in src; sizes are equal, with no scaling.
// Without blend, mods.a has no effect.
void Copy(const PixelView& dst, const SDL_Rect& rect, const PixelView& src, int sx, int sy, SDL_Color mods, bool blend) {
    const bool tinted = mods.r != 255 || mods.g != 255 || mods.b != 255;
    if (!blend) {
        for (int y = 0; y < rect.h; ++y) {
            Uint32* out = dst.Row(rect.y + y) + rect.x;
            const Uint32* in = src.Row(sy + y) + sx;
            // Raw bytes can be copied only when no channel changes; an opaque source still needs
            // its alpha bytes set to 255 in the loop below.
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
    if (mods.a == 0) return;
    const CopyRow row = Best().copy;
    for (int y = 0; y < rect.h; ++y) row(dst.Row(rect.y + y) + rect.x, src.Row(sy + y) + sx, rect.w, src.opaque, mods);
}

} // namespace raster

} // namespace ie::app
