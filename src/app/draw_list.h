// What a frame asks of SDL, kept until the next frame so that a software screen is drawn
// again only where the two differ. Drawing calls go through here: drawn at once in direct
// mode (a GPU screen, whose back buffer is lost at each present, and pictures drawn into
// textures), recorded otherwise and drawn by Finish.
//
// The changed region is worked out on a grid of tiles: a call whose fingerprint (every value
// that decides its pixels) has no partner in the last frame, in the same order relative to
// the other matched calls, marks the tiles it can touch, and so does a call of the last frame
// that has none in this one. Outside those tiles both frames made the same calls over each
// pixel, in the same order: its pixels stand. Inside them, each call is drawn again through
// each changed rectangle it touches, starting from the last call that covers the rectangle
// with solid colour. A scaled or turned copy does not give the same pixels when cut by a
// smaller clip, so its whole area joins the changed region and it is drawn once.
#pragma once

#include <cstdint>
#include <vector>

#include "app/raster.h"
#include "app/sdl_util.h"

namespace ie::app {

// The part two rectangles share (empty when none).
inline SDL_Rect Cut(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    const int x1 = a.x + a.w < b.x + b.w ? a.x + a.w : b.x + b.w, y1 = a.y + a.h < b.y + b.h ? a.y + a.h : b.y + b.h;
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0 || x1 <= x0 || y1 <= y0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

inline bool Empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

class DrawList {
public:
    explicit DrawList(SDL_Renderer* renderer) : r_(renderer) {}

    // Recording (partial frames) or drawing at once.
    void SetDirect(bool direct) { direct_ = direct; }
    bool direct() const { return direct_; }
    // The ARGB8888 surface the output is, when known: fills and whole-pixel copies are then
    // blended by our own code straight into it, the rest by SDL.
    void SetTarget(SDL_Surface* target) { target_ = PixelView::Of(target); }
    bool ownBlending() const { return target_.px != nullptr; }
    // Everything must be drawn by our own blending (a picture in memory has no SDL renderer);
    // Finish then says whether it was.
    void SetOwnBlendingOnly(bool on) { ownOnly_ = on; }
    // Starts a frame's recording on an output of w x h pixels.
    void Begin(int w, int h);
    // Draws what changed since the last finished frame, or everything after Forget. False
    // when a call could not be drawn (only with SetOwnBlendingOnly).
    bool Finish();
    // The screen's pixels are no longer the last frame's (a window shown again, resized).
    void Forget() { havePrevious_ = false; }

    void SetClipRect(const SDL_Rect* clip);
    void SetDrawColor(Uint8 r, Uint8 g, Uint8 b, Uint8 a);
    void SetDrawBlendMode(SDL_BlendMode mode);
    void Clear();
    void FillRect(const SDL_Rect& rect);
    void Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect* dst);
    void CopyF(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst);
    void CopyEx(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect* dst, double angle, const SDL_FPoint* centre,
                SDL_RendererFlip flip);
    void Geometry(const SDL_Vertex* vertices, int count);
    // A box of the draw colour with rounded corners: bands, and the quarters of corner (a
    // coverage circle of the radius, tinted like the box) at the corners. Our own blending
    // only (draws through SDL give the pieces one by one).
    void RoundedBox(const SDL_Rect& box, int radius, SDL_Texture* corner);
    // A whole-pixel copy of pixels in memory, drawn by our own blending only.
    void CopyPixels(SDL_Surface* pixels, const SDL_Rect& src, const SDL_Rect& dst);

    // What the last Finish drew: the share of the output (0 to 1) and the rectangles.
    double lastDrawnShare() const { return lastShare_; }
    int lastRects() const { return static_cast<int>(rects_.size()); }

    static constexpr int kTile = 16; ///< output pixels a side of a tile of the changed region

private:
    enum class Op : uint8_t { Fill, Copy, CopyF, CopyEx, Geometry, RoundedBox };
    struct Call {
        Op op = Op::Fill;
        bool clipOn = false;
        bool exactWhenCut = true; ///< drawn through a smaller clip, the same pixels there
        SDL_BlendMode blend = SDL_BLENDMODE_NONE;
        SDL_Color colour{};       ///< the fill's colour, or the texture's colour and alpha mods
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr; ///< the texture's pixels in memory, when kept
        SDL_Rect clip{};
        SDL_Rect src{};
        bool hasSrc = false;
        SDL_Rect dst{};
        SDL_FRect dstF{};
        double angle = 0;
        SDL_FPoint centre{};
        bool hasCentre = false;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        uint32_t firstVertex = 0, vertexCount = 0;
        int radius = 0;           ///< a rounded box's corners
        SDL_Rect bounds{};        ///< every pixel the call can touch
        SDL_Rect solid{};         ///< pixels it surely paints over, whatever lies beneath
        bool hidden = false;      ///< later calls paint over all it touches
        uint64_t print = 0;       ///< fingerprint of everything above
    };
    struct Frame {
        std::vector<Call> calls;
        std::vector<SDL_Vertex> vertices;
        int w = 0, h = 0;
    };

    Call TextureCall(Op op, SDL_Texture* t, const SDL_Rect* src);
    void Add(Call c);
    void Seal(Call& c);
    void Draw(const Call& c, const Frame& f, const SDL_Rect* clip);
    void DrawUncovered(const Call& c, size_t index, const SDL_Rect& part);
    bool CanDrawOwn(const Call& c) const;
    void DrawOwn(const Call& c, const SDL_Rect& part);
    bool MarkDirty(const SDL_Rect& r); ///< true when a tile was not marked yet
    bool AnyDirty(const SDL_Rect& r) const;
    void FindCover();
    bool CoveredAfter(const SDL_Rect& r, size_t call) const; ///< later calls paint all of r
    void FindChanges();
    void GrowForUncuttable();
    void CollectRects();
    template <class Take>
    size_t TileRects(int x0, int x1, int y0, int y1, const Take& take, std::vector<SDL_Rect>* out);

    SDL_Renderer* r_;
    bool direct_ = true;
    PixelView target_;
    bool ownOnly_ = false;
    bool failed_ = false;   ///< a call of this Finish could not be drawn
    bool sdlQueued_ = false; ///< SDL holds drawing not yet done (flushed before our own)
    bool havePrevious_ = false;
    Frame cur_, prev_;
    // The state later calls are recorded with.
    bool clipOn_ = false;
    SDL_Rect clip_{};
    SDL_Color colour_{0, 0, 0, 255};
    SDL_BlendMode blend_ = SDL_BLENDMODE_NONE;
    // The changed region of the frame being finished.
    int tilesX_ = 0, tilesY_ = 0;
    std::vector<uint8_t> dirty_;
    std::vector<SDL_Rect> rects_;
    std::vector<uint32_t> cover_; ///< per tile: the last call that paints all of it
    // Per tile row, the changed rectangles it meets (rowRects_ from rowStart_[y] on).
    std::vector<uint32_t> rowStart_, rowRects_, rowFill_, seenBy_;
    // Scratch for TileRects.
    std::vector<std::pair<int, int>> runs_, lastRuns_;
    std::vector<size_t> open_;
    std::vector<SDL_Rect> pieces_;
    double lastShare_ = 0;
};

} // namespace ie::app
