// Layout helpers: a screen says how its parts stand (a stack of rows, a grid of cells, a
// list, a card with padding) and gets the rectangles, instead of spelling pixel positions.
// Plain maths in the parent's design pixels; the kit's builders take the rectangles:
//
//   ui::Stack rows(ui::Inset(ui::Local(card), 20, 166), 12); // rows 12 apart under the header
//   SwitchRow(*card, "MusicRow", rows.Next(80));
//   ui::Grid buttons{rows.Next(96), 2, 20};                    // two buttons side by side
//   ui::TextButton(*card, "Rate", "", buttons.Cell(0), onRate);
//   for (int i = 0; i < n; ++i) BuildCard(*list, ui::ListRow(listArea, i, 84, 8));
#pragma once

#include "platform/node.h"

namespace ui {

using Rect = ie::RectF;

// The inside of a node of size w x h in its own coordinates: {0, 0, w, h}.
Rect Local(const ie::Node& node);
// r shrunk by pad on every side, or by padX left and right and padY at the top only
// (the bottom stays, so a stack below a header keeps the card's height as its limit).
Rect Inset(const Rect& r, float pad);
Rect Inset(const Rect& r, float padX, float padTop);
// A w x h rectangle centred in area; CentreX keeps area's top and centres across only.
Rect Centre(const Rect& area, float w, float h);
Rect CentreX(const Rect& area, float w, float h);
// A w x h rectangle centred across node (in node's coordinates), y from its top.
Rect CentredAcross(const ie::Node& node, float y, float w, float h);
// The square a row's leading icon sits in: pad from the row's left edge, centred down it.
Rect LeadingIcon(const ie::Node& row, float pad, float size);

// Rows from the top of an area down, gap apart, each as wide as the area.
class Stack {
public:
    explicit Stack(const Rect& area, float gap = 0) : area_(area), gap_(gap), next_(area.y) {}
    Rect Next(float h);               ///< the next row, h tall
    void Skip(float space) { next_ += space; } ///< extra space before the next row
    float Top() const { return next_; }         ///< where the next row starts

private:
    Rect area_;
    float gap_;
    float next_;
};

// Cells from the left of an area to the right, gap apart, each as tall as the area.
class Row {
public:
    explicit Row(const Rect& area, float gap = 0) : area_(area), gap_(gap), next_(area.x) {}
    Rect Next(float w);               ///< the next cell, w wide
    void Skip(float space) { next_ += space; }
    float Left() const { return next_; }

private:
    Rect area_;
    float gap_;
    float next_;
};

// Equal cells filling the area's width in columns, row after row (cell index i is row
// i / columns, column i % columns). A cell is as tall as cellH, or the area when it is 0.
struct Grid {
    Rect area;
    int columns = 1;
    float gapX = 0;
    float cellH = 0;
    float gapY = 0;
    float CellWidth() const;
    Rect Cell(int index) const;
};

// Row index of a list whose rows are height tall and gap apart, from the list's top.
Rect ListRow(const Rect& list, int index, float height, float gap = 0);

} // namespace ui
