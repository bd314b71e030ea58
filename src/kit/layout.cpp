/*
 * Computes rectangles from an area, paddings and gaps without touching any node. Stack and Row
 * remember where the next piece starts, so their calls must come in display order; the other
 * helpers keep no state.
 */
#include "kit/layout.h"

#include <algorithm>

namespace ui {

Rect Local(const ie::Node& node) { return {0, 0, node.size.x, node.size.y}; }

Rect Inset(const Rect& r, float pad) { return {r.x + pad, r.y + pad, r.w - 2 * pad, r.h - 2 * pad}; }

// The height shrinks by padTop once, so the bottom edge stays put.
Rect Inset(const Rect& r, float padX, float padTop) { return {r.x + padX, r.y + padTop, r.w - 2 * padX, r.h - padTop}; }

Rect Centre(const Rect& area, float w, float h) {
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

Rect CentreX(const Rect& area, float w, float h) { return {area.x + (area.w - w) / 2, area.y, w, h}; }

Rect CentredAcross(const ie::Node& node, float y, float w, float h) { return {(node.size.x - w) / 2, y, w, h}; }

Rect LeadingIcon(const ie::Node& row, float pad, float size) {
    return {pad, (row.size.y - size) / 2, size, size};
}

Rect Stack::Next(float h) {
    Rect r{area_.x, next_, area_.w, h};
    // The gap is added after every row, so Top already includes it.
    next_ += h + gap_;
    return r;
}

Rect Row::Next(float w) {
    Rect r{next_, area_.y, w, area_.h};
    next_ += w + gap_;
    return r;
}

float Grid::CellWidth() const {
    // At least one column, which avoids dividing by zero. A width of 600 with 2 columns and gapX
    // 20 gives cells of 290.
    const int n = std::max(columns, 1);
    return (area.w - gapX * static_cast<float>(n - 1)) / static_cast<float>(n);
}

Rect Grid::Cell(int index) const {
    const int n = std::max(columns, 1);
    const int i = std::max(index, 0);
    const float w = CellWidth();
    const float h = cellH > 0 ? cellH : area.h;
    // In that grid index 3 is column 1, row 1, so x is 310 from the left.
    return {area.x + static_cast<float>(i % n) * (w + gapX), area.y + static_cast<float>(i / n) * (h + gapY), w, h};
}

Rect ListRow(const Rect& list, int index, float height, float gap) {
    return {list.x, list.y + static_cast<float>(index) * (height + gap), list.w, height};
}

} // namespace ui
