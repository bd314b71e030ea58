// The changed region of a frame and its drawing: see draw_list.h.
#include "app/draw_list.h"

#include <algorithm>

namespace ie::app {

bool DrawList::MarkDirty(const SDL_Rect& r) {
    if (Empty(r)) return false;
    const int x0 = std::max(0, r.x / kTile), y0 = std::max(0, r.y / kTile);
    const int x1 = std::min(tilesX_ - 1, (r.x + r.w - 1) / kTile), y1 = std::min(tilesY_ - 1, (r.y + r.h - 1) / kTile);
    bool grew = false;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            uint8_t& tile = dirty_[static_cast<size_t>(y * tilesX_ + x)];
            grew = grew || !tile;
            tile = 1;
        }
    return grew;
}

bool DrawList::AnyDirty(const SDL_Rect& r) const {
    if (Empty(r)) return false;
    const int x0 = std::max(0, r.x / kTile), y0 = std::max(0, r.y / kTile);
    const int x1 = std::min(tilesX_ - 1, (r.x + r.w - 1) / kTile), y1 = std::min(tilesY_ - 1, (r.y + r.h - 1) / kTile);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (dirty_[static_cast<size_t>(y * tilesX_ + x)]) return true;
    return false;
}

// Pairs each call with an equal one of the last frame, walking both frames in order: a
// call with no partner a little further on in the last frame is new; the last frame's calls
// skipped over to reach a partner are gone. Either marks what it touches.
void DrawList::FindChanges() {
    constexpr size_t kLookAhead = 64;
    const std::vector<Call>& old = prev_.calls;
    const std::vector<Call>& now = cur_.calls;
    size_t j = 0;
    auto skipHidden = [&](size_t k) {
        while (k < old.size() && old[k].hidden) ++k;
        return k;
    };
    j = skipHidden(j);
    for (const Call& c : now) {
        if (c.hidden) continue;
        if (j < old.size() && old[j].print == c.print) {
            j = skipHidden(j + 1);
            continue;
        }
        size_t k = j, seen = 0;
        while (k < old.size() && seen < kLookAhead && (old[k].hidden || old[k].print != c.print)) {
            if (!old[k].hidden) ++seen;
            ++k;
        }
        if (k < old.size() && seen < kLookAhead) {
            for (; j < k; ++j)
                if (!old[j].hidden) MarkDirty(old[j].bounds);
            j = skipHidden(k + 1);
            continue;
        }
        MarkDirty(c.bounds);
    }
    for (; j < old.size(); ++j)
        if (!old[j].hidden) MarkDirty(old[j].bounds);
}

// The tiles x0..x1, y0..y1 (inclusive) that pass take, as rectangles in pixels added to out:
// the runs of each row, rows with the same runs as the row above merged into its rectangles.
// Returns how many tiles passed.
template <class Take>
size_t DrawList::TileRects(int x0, int x1, int y0, int y1, const Take& take, std::vector<SDL_Rect>* out) {
    size_t passed = 0;
    lastRuns_.clear();
    open_.clear();
    for (int y = y0; y <= y1; ++y) {
        runs_.clear();
        for (int x = x0; x <= x1;) {
            if (!take(x, y)) {
                ++x;
                continue;
            }
            int end = x;
            while (end <= x1 && take(end, y)) ++end;
            runs_.emplace_back(x, end);
            passed += static_cast<size_t>(end - x);
            x = end;
        }
        if (!runs_.empty() && runs_ == lastRuns_) {
            for (size_t k : open_) (*out)[k].h += kTile;
            continue;
        }
        open_.clear();
        for (const auto& [a, b] : runs_) {
            open_.push_back(out->size());
            out->push_back(SDL_Rect{a * kTile, y * kTile, (b - a) * kTile, kTile});
        }
        std::swap(lastRuns_, runs_);
    }
    return passed;
}

// A call that cannot be cut is drawn whole: all it touches joins the changed region.
void DrawList::GrowForUncuttable() {
    for (int round = 0; round < 8; ++round) {
        bool grew = false;
        for (const Call& c : cur_.calls) {
            if (c.exactWhenCut || c.hidden || !AnyDirty(c.bounds)) continue;
            grew = MarkDirty(c.bounds) || grew;
        }
        if (!grew) return;
    }
    std::fill(dirty_.begin(), dirty_.end(), uint8_t{1});
}

// Rows of changed tiles as rectangles, rows with the same runs merged; one rectangle for
// the whole output when most of it changed or the pieces are too many to pay.
void DrawList::CollectRects() {
    constexpr size_t kMostRects = 96;
    const SDL_Rect output{0, 0, cur_.w, cur_.h};
    rects_.clear();
    const size_t tiles = TileRects(0, tilesX_ - 1, 0, tilesY_ - 1,
                                   [this](int x, int y) { return dirty_[static_cast<size_t>(y * tilesX_ + x)] != 0; }, &rects_);
    const size_t all = static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_);
    if (rects_.size() > kMostRects || tiles * 10 > all * 7) rects_.assign(1, output);
    double area = 0;
    for (SDL_Rect& r : rects_) {
        r = Cut(r, output);
        area += static_cast<double>(r.w) * r.h;
    }
    lastShare_ = cur_.w > 0 && cur_.h > 0 ? area / (static_cast<double>(cur_.w) * cur_.h) : 0.0;
}

// For each tile, the last call that paints all of it: nothing drawn there before shows.
void DrawList::FindCover() {
    cover_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), 0);
    std::vector<Call>& calls = cur_.calls;
    for (size_t i = 0; i < calls.size(); ++i) {
        const SDL_Rect& r = calls[i].solid;
        if (Empty(r)) continue;
        const int x0 = (r.x + kTile - 1) / kTile, y0 = (r.y + kTile - 1) / kTile;
        const int x1 = std::min(tilesX_, (r.x + r.w) / kTile), y1 = std::min(tilesY_, (r.y + r.h) / kTile);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) cover_[static_cast<size_t>(y * tilesX_ + x)] = static_cast<uint32_t>(i);
    }
    for (size_t i = 0; i < calls.size(); ++i) calls[i].hidden = CoveredAfter(calls[i].bounds, i);
}

bool DrawList::CoveredAfter(const SDL_Rect& r, size_t call) const {
    if (Empty(r)) return true;
    const int x0 = std::max(0, r.x / kTile), y0 = std::max(0, r.y / kTile);
    const int x1 = std::min(tilesX_ - 1, (r.x + r.w - 1) / kTile), y1 = std::min(tilesY_ - 1, (r.y + r.h - 1) / kTile);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (cover_[static_cast<size_t>(y * tilesX_ + x)] <= call) return false;
    return true;
}

bool DrawList::Finish() {
    if (direct_) return true;
    failed_ = false;
    tilesX_ = (cur_.w + kTile - 1) / kTile;
    tilesY_ = (cur_.h + kTile - 1) / kTile;
    FindCover();
    const bool whole = !havePrevious_ || prev_.w != cur_.w || prev_.h != cur_.h;
    dirty_.assign(static_cast<size_t>(tilesX_) * static_cast<size_t>(tilesY_), whole ? 1 : 0);
    if (!whole) {
        FindChanges();
        GrowForUncuttable();
    }
    CollectRects();

    // The changed rectangles each tile row meets, so a call looks only at those of its rows.
    rowStart_.assign(static_cast<size_t>(tilesY_) + 1, 0);
    for (const SDL_Rect& rect : rects_)
        for (int y = rect.y / kTile; y <= (rect.y + rect.h - 1) / kTile && y < tilesY_; ++y) ++rowStart_[static_cast<size_t>(y) + 1];
    for (size_t y = 1; y < rowStart_.size(); ++y) rowStart_[y] += rowStart_[y - 1];
    rowRects_.assign(rowStart_.back(), 0);
    rowFill_.assign(rowStart_.begin(), rowStart_.end() - 1);
    for (uint32_t j = 0; j < rects_.size(); ++j)
        for (int y = rects_[j].y / kTile; y <= (rects_[j].y + rects_[j].h - 1) / kTile && y < tilesY_; ++y)
            rowRects_[rowFill_[static_cast<size_t>(y)]++] = j;
    seenBy_.assign(rects_.size(), UINT32_MAX);

    const std::vector<Call>& calls = cur_.calls;
    for (size_t i = 0; i < calls.size(); ++i) {
        const Call& c = calls[i];
        if (c.hidden) continue;
        bool drawnWhole = false;
        const int y0 = c.bounds.y / kTile, y1 = std::min(tilesY_ - 1, (c.bounds.y + c.bounds.h - 1) / kTile);
        for (int y = y0; y <= y1 && !drawnWhole; ++y) {
            for (uint32_t k = rowStart_[static_cast<size_t>(y)]; k < rowStart_[static_cast<size_t>(y) + 1]; ++k) {
                const uint32_t j = rowRects_[k];
                if (seenBy_[j] == i) continue; // a rectangle over several rows
                seenBy_[j] = static_cast<uint32_t>(i);
                const SDL_Rect part = Cut(c.bounds, rects_[j]);
                if (CoveredAfter(part, i)) continue;
                if (c.exactWhenCut) {
                    DrawUncovered(c, i, part);
                    continue;
                }
                // Drawn once, whole: all it touches is in the changed region.
                Draw(c, cur_, c.clipOn ? &c.clip : nullptr);
                drawnWhole = true;
                break;
            }
        }
    }
    if (sdlQueued_) {
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_RenderFlush(r_);
        sdlQueued_ = false;
    }
    std::swap(prev_, cur_);
    havePrevious_ = true;
    return !failed_;
}

// Our own blending draws only the tiles of part that no later solid call paints over, in
// rectangles of tile rows with the same runs; SDL draws the whole part.
void DrawList::DrawUncovered(const Call& c, size_t index, const SDL_Rect& part) {
    if (!CanDrawOwn(c)) {
        Draw(c, cur_, &part);
        return;
    }
    const int x0 = part.x / kTile, x1 = (part.x + part.w - 1) / kTile;
    const int y0 = part.y / kTile, y1 = (part.y + part.h - 1) / kTile;
    pieces_.clear();
    TileRects(x0, x1, y0, y1, [&](int x, int y) { return cover_[static_cast<size_t>(y * tilesX_ + x)] <= index; }, &pieces_);
    for (const SDL_Rect& piece : pieces_) {
        const SDL_Rect cut = Cut(piece, part);
        if (!Empty(cut)) Draw(c, cur_, &cut);
    }
}

bool DrawList::CanDrawOwn(const Call& c) const {
    if (!target_.px || (c.blend != SDL_BLENDMODE_NONE && c.blend != SDL_BLENDMODE_BLEND)) return false;
    if (c.op == Op::Fill) return true;
    return (c.op == Op::RoundedBox || (c.op == Op::Copy && c.exactWhenCut)) && c.pixels && PixelView::Of(c.pixels).px;
}

void DrawList::DrawOwn(const Call& c, const SDL_Rect& part) {
    const bool blend = c.blend == SDL_BLENDMODE_BLEND;
    if (c.op == Op::Fill) {
        const SDL_Rect r = Cut(c.dst, part);
        if (!Empty(r)) raster::Fill(target_, r, c.colour, blend);
        return;
    }
    const PixelView src = PixelView::Of(c.pixels);
    if (c.op == Op::RoundedBox) {
        // The pieces in the order the box's own calls would come: bands, then corners.
        const int x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h, r = c.radius, w = c.dst.w;
        const SDL_Rect bands[3] = {{x0, y0 + r, w, c.dst.h - 2 * r}, {x0 + r, y0, w - 2 * r, r}, {x0 + r, y1 - r, w - 2 * r, r}};
        for (const SDL_Rect& band : bands)
            if (const SDL_Rect cut = Cut(band, part); !Empty(cut)) raster::Fill(target_, cut, c.colour, blend);
        const SDL_Point from[4] = {{0, 0}, {r, 0}, {0, r}, {r, r}};
        const SDL_Point at[4] = {{x0, y0}, {x1 - r, y0}, {x0, y1 - r}, {x1 - r, y1 - r}};
        for (int i = 0; i < 4; ++i) {
            const SDL_Rect land{at[i].x, at[i].y, r, r};
            if (const SDL_Rect cut = Cut(land, part); !Empty(cut) && from[i].x + r <= src.w && from[i].y + r <= src.h)
                raster::Copy(target_, cut, src, from[i].x + cut.x - land.x, from[i].y + cut.y - land.y, c.colour, true);
        }
        return;
    }
    // The part of the source that exists, where it lands, and what of that is drawn now.
    const SDL_Rect from = Cut(c.src, SDL_Rect{0, 0, src.w, src.h});
    const SDL_Rect land{c.dst.x + (from.x - c.src.x), c.dst.y + (from.y - c.src.y), from.w, from.h};
    const SDL_Rect to = Cut(land, part);
    if (!Empty(to)) raster::Copy(target_, to, src, from.x + (to.x - land.x), from.y + (to.y - land.y), c.colour, blend);
}

void DrawList::Draw(const Call& c, const Frame& f, const SDL_Rect* clip) {
    if (CanDrawOwn(c)) {
        if (sdlQueued_) {
            SDL_RenderFlush(r_);
            sdlQueued_ = false;
        }
        DrawOwn(c, clip ? *clip : SDL_Rect{0, 0, f.w, f.h});
        return;
    }
    if (ownOnly_ || c.op == Op::RoundedBox || (!c.texture && c.op != Op::Fill && c.op != Op::Geometry)) {
        failed_ = true;
        return;
    }
    if (target_.px) sdlQueued_ = true;
    SDL_RenderSetClipRect(r_, clip);
    const SDL_Rect* src = c.hasSrc ? &c.src : nullptr;
    switch (c.op) {
    case Op::Fill:
        SDL_SetRenderDrawBlendMode(r_, c.blend);
        SDL_SetRenderDrawColor(r_, c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SDL_RenderFillRect(r_, &c.dst);
        return;
    case Op::Geometry:
        SDL_RenderGeometry(r_, nullptr, f.vertices.data() + c.firstVertex, static_cast<int>(c.vertexCount), nullptr, 0);
        return;
    default:
        break;
    }
    SDL_SetTextureColorMod(c.texture, c.colour.r, c.colour.g, c.colour.b);
    SDL_SetTextureAlphaMod(c.texture, c.colour.a);
    SDL_SetTextureBlendMode(c.texture, c.blend);
    if (c.op == Op::Copy) SDL_RenderCopy(r_, c.texture, src, &c.dst);
    else if (c.op == Op::CopyF) SDL_RenderCopyF(r_, c.texture, src, &c.dstF);
    else SDL_RenderCopyExF(r_, c.texture, src, &c.dstF, c.angle, c.hasCentre ? &c.centre : nullptr, c.flip);
}

} // namespace ie::app
