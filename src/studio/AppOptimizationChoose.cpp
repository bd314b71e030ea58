/*
 * Builds the portfolio list and the card used for each of its entries. RegisterPrefab ties the
 * prefab name to BuildEntry, and Start then spawns one card per released game, sizes the scroll
 * area and shows the empty notice when there are none. BuildEntry lays out a card and hands its
 * widgets to an AppOneListed, which fills them and answers the buttons. A small separate behaviour
 * writes the count of games made into its own label.
 */
#include "studio/AppOptimizationChoose.h"

#include <string>

#include "base/Lang.h"
#include "base/stored_keys.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "studio/AppOneListed.h"
#include "studio/studio_texts.h"

void AppOptimizationChoose::Start() {
    // A negative stored count is treated as no games, which keeps the height from going below
    // zero.
    const int n = std::max(0, keys::SonAppid.Get());
    if (list) list->contentHeight = static_cast<float>(n) * kEntryHeight;
    if (title) kit::BindText(title, [] { return Lang::Get().GamesCreatedGamesTitle(); });
    if (empty) empty->SetActive(n == 0);
    ie::Engine& engine = ie::Engine::Current();
    // Counting from the children already present adds only the missing entries. AppOneListed takes
    // its sibling index as the game's id, so any other child in this node would shift the games
    // shown.
    for (int i = static_cast<int>(node()->childCount()); i < n; ++i) {
        ie::Node* entry = engine.Spawn(kPrefab, node());
        if (!entry) break;
        // Replaces the rectangle BuildEntry set: entry 2 lands at y = 340 and is 160 high, leaving
        // 10 before the next.
        entry->SetRect(10, static_cast<float>(i) * kEntryHeight, 680, kEntryHeight - kEntryGap);
    }
}

void appcounter::OnEnable() {
    if (auto* l = node()->As<ie::Label>()) l->text = std::to_string(keys::YapilanToplamOyun.Get());
}

namespace {

// A figure with its caption: the caption above (two lines for the long ones), the value below.
// The cell keeps a gap on each side so neighbouring captions never touch.
ie::Label* Figure(ie::Node& card, const std::string& name, float x, float w, LangId caption, ie::Color c) {
    // A cell of width 98 leaves 90 for the text, and the caption's 44 plus the value's 38 fit the
    // height of 84.
    constexpr float kGap = 4, kCaptionH = 44;
    ie::Node* cell = ui::Group(card, name, x + kGap, 70, w - 2 * kGap, 84);
    ie::Label* text = ui::Text(*cell, "Caption", "", 0, 0, w - 2 * kGap, kCaptionH, ui::text::Tiny, ui::color::TextMuted);
    text->valign = ie::VAlign::Bottom;
    // The id is captured by value because the binding can run after this function has returned.
    kit::BindText(text, [caption] { return Lang::Get()[caption]; });
    ie::Label* value = ui::Text(*cell, "Value", "0", 0, kCaptionH, w - 2 * kGap, 38, ui::text::Body, c);
    value->bold = true;
    return value;
}

void BuildEntry(ie::Node& root) {
    constexpr float W = 680, H = AppOptimizationChoose::kEntryHeight - AppOptimizationChoose::kEntryGap;
    root.SetRect(10, 0, W, H);
    auto* card = root.SetWidget<ie::Image>(ui::color::Panel, ui::kRadius);
    card->outline = ui::color::Outline;
    card->outlineWidth = 2;
    // Added before the widgets so they can be stored in its fields as they are made. The button
    // callbacks keep this pointer, which belongs to the same root as the buttons.
    auto* e = root.AddBehaviour<AppOneListed>();

    ie::Node* tile = ui::Group(root, "IconButton", 10, 10, 96, 96);
    auto* tileButton = tile->SetWidget<ie::Button>(ie::Color{240, 236, 255, 255}, 24);
    tileButton->onClick = [e] { e->OpenRelease(); };
    e->icon = ui::Icon(*tile, "Icon", "video-game", 10, 10, 76, 76);
    e->ratingLabel = ui::Text(root, "Rating", "0.0/5", 8, 112, 100, 32, ui::text::Small, ui::color::Warn);
    e->ratingLabel->bold = true;

    e->nameLabel = ui::Text(root, "Name", "", 118, 6, 206, 36, ui::text::Body, ui::color::Text, ie::Align::Left);
    e->nameLabel->bold = true;
    e->kindLabel = ui::Text(root, "Kind", "", 118, 40, 206, 26, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left);
    ui::Icon(root, "Star", "star", 330, 10, 26, 26);
    e->starBar = ui::Bar(root, "StarBar", 362, 17, 140, 12, ui::color::Gold);
    ie::Node* pill = ui::Panel(root, "DownloadsPill", 330, 38, 172, 28, ie::Color{232, 240, 255, 255}, 14);
    pill->As<ie::Image>()->outlineWidth = 0;
    kit::BindText(ui::Text(*pill, "Caption", "", 6, 0, 92, 28, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left),
                  [] { return Lang::Get().GamesDownloads(); });
    e->downloadsLabel = ui::Text(*pill, "Text", "+10", 96, 0, 72, 28, ui::text::Tiny, ui::color::Accent, ie::Align::Right);
    e->downloadsLabel->bold = true;

    // Four cells from x = 110 end at 110 + 4 * 98 = 502, just short of the ad button at 512.
    constexpr float kCell = 98;
    e->onlineLabel = Figure(root, "Online", 110, kCell, LangId::GamesOnlineUsers, ui::color::Text);
    e->reviewsLabel = Figure(root, "Reviews", 110 + kCell, kCell, LangId::GamesStarReviews, ui::color::Text);
    e->incomeLabel = Figure(root, "Income", 110 + 2 * kCell, kCell, LangId::GamesTotalincome, ui::color::Money);
    e->expenseLabel = Figure(root, "Expense", 110 + 3 * kCell, kCell, LangId::GamesTotalExpense, ui::color::Bad);

    ie::Button* ad = ui::TextButton(root, "AdButton", "", 512, 10, 158, H - 20, [e] { e->BuyAd(); }, ui::color::Accent,
                                    ui::text::Body);
    // Press and release only set the flag; the entry's Update steps the hold and does the repeated
    // buying, while onClick covers the single tap.
    ad->onPointerDown = [e] { e->hold.held = true; };
    ad->onPointerUp = [e] { e->hold.held = false; };
    e->_optimizationbutton = ad;
    e->reklamfiyat = ui::ButtonLabel(*ad->node);
    // The price label moves to the button's middle, leaving the top for the megaphone and caption
    // and the bottom for the ad count.
    e->reklamfiyat->node->SetRect(6, 60, 146, 46);
    ui::Icon(*ad->node, "Megaphone", "megaphone", 8, 8, 40, 40);
    kit::BindText(ui::Text(*ad->node, "Caption", "", 50, 8, 102, 44, ui::text::Tiny, ui::color::TextOnDark), [] {
        return Lang::Get().GamesAdsPromotion();
    })->bold = true;
    ie::Node* count = ui::Group(*ad->node, "AdCount", 6, 108, 146, 24);
    kit::BindText(ui::Text(*count, "Caption", "", 0, 0, 90, 22, ui::text::Tiny, ie::Color{255, 244, 220, 255},
                           ie::Align::Right),
                  [] { return studio::Say(studio::Text::Ads) + ":"; });
    e->upgkac = ui::Text(*count, "Count", "0", 94, 0, 52, 22, ui::text::Tiny, ui::color::TextOnDark, ie::Align::Left);
    e->upgkac->bold = true;
    // What an ad cost rises from the expense figure it adds to, clear of the ad button the
    // player keeps pressing.
    constexpr float kSpentW = 134, kSpentH = 40;
    // The figure's parent is the cell made in Figure, whose position is relative to the card, as
    // the marker's is.
    const ie::Node* expense = e->expenseLabel->node->parent();
    // Lines up the right edges: the cell starts at 408 and is 90 wide, so the marker starts at 408
    // + 90 - 134 = 364.
    const float spentX = expense->pos.x + expense->size.x - kSpentW;
    // ShowSpent counts its rise from this value, here 70 + 84 - 40 = 114, so each run starts from
    // the same height.
    e->spentBaseY = expense->pos.y + expense->size.y - kSpentH;
    ie::Node* spent = ui::Panel(root, "Spent", spentX, e->spentBaseY, kSpentW, kSpentH, ui::color::Panel, 20);
    spent->As<ie::Image>()->outline = ui::color::Bad;
    // The label must sit directly in the pill, because ShowSpent moves and hides the label's
    // parent.
    e->spent = ui::Text(*spent, "Text", "", 4, 0, kSpentW - 8, kSpentH, ui::text::Body, ui::color::Bad);
    e->spent->bold = true;
    spent->SetActive(false);
}

} // namespace

// Has to run before a list starts, since Start spawns its entries by this name.
void AppOptimizationChoose::RegisterPrefab(ie::Engine& engine) { engine.RegisterPrefab(kPrefab, BuildEntry); }
