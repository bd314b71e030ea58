// The kit's layout helpers: stacks, rows, grids, list rows and cards give the rectangles a
// screen's parts stand in.
#include <gtest/gtest.h>

#include <vector>

#include "kit/layout.h"
#include "kit/ui_kit.h"

namespace {

using ui::Rect;

// Checks the rectangles from the layout helpers against figures worked out by hand. ExpectRect
// compares position and size value by value without stopping, so a wrong rectangle shows
// everything that is off, labelled by the caller. The tests build their own stacks, grids and
// nodes and share no state.
void ExpectRect(const Rect& r, const Rect& want, const char* what) {
    EXPECT_FLOAT_EQ(r.x, want.x) << what;
    EXPECT_FLOAT_EQ(r.y, want.y) << what;
    EXPECT_FLOAT_EQ(r.w, want.w) << what;
    EXPECT_FLOAT_EQ(r.h, want.h) << what;
}

TEST(Layout, StacksAndRowsPlaceEachPartAfterTheLastWithTheGap) {
    // The settings card: switch rows 12 apart under the header, a bigger gap, a button row.
    ui::Stack rows({20, 166, 600, 700}, 12);
    const std::vector<float> heights = {80, 80, 80, 80};
    std::vector<Rect> got;
    for (float h : heights) got.push_back(rows.Next(h));
    // Skip adds to the gap already taken: the fourth row ends at 522, so the next one starts at
    // 522 + 12 + 2 = 536.
    rows.Skip(2);
    got.push_back(rows.Next(84));
    const Rect want[] = {{20, 166, 600, 80}, {20, 258, 600, 80}, {20, 350, 600, 80}, {20, 442, 600, 80},
                         {20, 536, 600, 84}};
    for (size_t i = 0; i < got.size(); ++i) ExpectRect(got[i], want[i], "stack row");
    // Top already counts the gap after the last part: 536 + 84 + 12.
    EXPECT_FLOAT_EQ(rows.Top(), 632);

    ui::Row chips({12, 36, 640, 76}, 6);
    ExpectRect(chips.Next(84), {12, 36, 84, 76}, "first chip");
    ExpectRect(chips.Next(84), {102, 36, 84, 76}, "second chip");
    chips.Skip(10);
    ExpectRect(chips.Next(20), {202, 36, 20, 76}, "after a skip");
}

TEST(Layout, GridCellsFillTheWidthRowAfterRow) {
    struct Case {
        // Gaps come off before the width is shared: (600 - 20) / 2 = 290, so the second cell
        // starts at 20 + 290 + 20 = 330.
        ui::Grid grid;
        int index;
        Rect want;
    } cases[] = {
        {{{20, 644, 600, 96}, 2, 20}, 0, {20, 644, 290, 96}},
        {{{20, 644, 600, 96}, 2, 20}, 1, {330, 644, 290, 96}},
        {{{0, 0, 300, 0}, 3, 0, 50, 10}, 4, {100, 60, 100, 50}}, // second row, middle column
        {{{0, 0, 300, 40}, 0, 0}, 2, {0, 80, 300, 40}},          // no columns counts as one: a third row
        {{{0, 0, 300, 40}, 2, 0}, -3, {0, 0, 150, 40}},           // a negative index is the first cell
    };
    for (const Case& c : cases) ExpectRect(c.grid.Cell(c.index), c.want, "grid cell");
}

TEST(Layout, ListRowsInsetsCentresAndCards) {
    ExpectRect(ui::ListRow({16, 280, 656, 600}, 3, 84, 8), {16, 556, 656, 84}, "list row 3");
    ExpectRect(ui::Inset({0, 0, 640, 870}, 20), {20, 20, 600, 830}, "inset all round");
    // The third argument replaces the top inset and leaves none at the bottom: 870 - 166 = 704.
    ExpectRect(ui::Inset({0, 0, 640, 870}, 20, 166), {20, 166, 600, 704}, "inset below a header");
    ExpectRect(ui::Centre({0, 0, 560, 470}, 110, 110), {225, 180, 110, 110}, "centred");
    ExpectRect(ui::CentreX({0, 26, 560, 470}, 110, 110), {225, 26, 110, 110}, "centred across");

    ie::Node row("row");
    row.SetRect(20, 410, 560, 104);
    // The answer is in the row's own space, so its position of 20, 410 plays no part; (104 - 64) /
    // 2 = 20 centres the icon.
    ExpectRect(ui::LeadingIcon(row, 14, 64), {14, 20, 64, 64}, "leading icon");
    ExpectRect(ui::CentredAcross(row, 6, 100, 40), {230, 6, 100, 40}, "centred across a node");

    ie::Node root("root");
    ui::Card card = ui::MakeCard(root, "Card", {30, 180, 660, 900});
    ASSERT_NE(card.node, nullptr);
    EXPECT_EQ(card.node->parent(), &root);
    ExpectRect({card.node->pos.x, card.node->pos.y, card.node->size.x, card.node->size.y}, {30, 180, 660, 900}, "card");
    // The inside starts at the padding itself, not at 30 plus the padding, because it is measured
    // from the card's corner.
    ExpectRect(card.inner, {ui::kPad, ui::kPad, 660 - 2 * ui::kPad, 900 - 2 * ui::kPad}, "card inside");
}

} // namespace
