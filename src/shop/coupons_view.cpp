// The coupon screen: the coupons held, the pending-coupon preview and six upgrade rows.
#include <algorithm>
#include <string>

#include "kit/SoundManager.h"
#include "kit/layout.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "shop/CouponBuyShop.h"
#include "shop/TotalCouponsText.h"
#include "shop/shop.h"
#include "shop/shop_texts.h"
#include "ui/bottom_bar_view.h"

namespace {

// These three tables and the loaded couponRows are all indexed by the CouponKind value, so a new
// or moved kind has to change in each of them together.
constexpr const char* kKindIcons[] = {"envelope", "technologist", "bank", "star", "admission-tickets", "video-game"};
constexpr ie::Color kKindTints[] = {{226, 238, 252, 255}, {224, 244, 232, 255}, {222, 240, 246, 255},
                                    {252, 242, 214, 255}, {250, 228, 236, 255}, {236, 230, 252, 255}};
constexpr const char* kRowNames[] = {"MailRow", "FreelancerRow", "InvestRow", "ReputationRow", "CouponRow", "GameRow"};

// Builds one upgrade row and hands its labels and button to the CouponBuyShop on the same node.
// The texts start empty because that behaviour holds the pointers and the level they depend on.
void BuildRow(ie::Node& parent, CouponKind kind, const ui::Rect& r) {
    const size_t k = static_cast<size_t>(kind);
    ie::Node* row = ui::Panel(parent, kRowNames[k], r, kKindTints[k], 18);
    // The behaviour reads its level when the scene goes live, after these are set.
    auto* shop = row->AddBehaviour<CouponBuyShop>();
    shop->kind = kind;
    shop->birim = ShopSettings().couponRows[k].birim;
    shop->kupon = ShopSettings().couponRows[k].kupon;
    ui::Icon(*row, "Icon", kKindIcons[k], 14, (r.h - 64) / 2, 64, 64);
    constexpr float kButtonW = 200, kTextX = 92, kGap = 14;
    // In a row 640 wide the button starts at 640 - 200 - 14 = 426 and the words end at 412, which
    // leaves the description 412 - 92 = 320.
    const float buttonX = r.w - kButtonW - 14, textEnd = buttonX - kGap; // the words stop short of the button
    shop->_yuzdekac = ui::Text(*row, "_yuzdekac", "", kTextX, 8, textEnd - kTextX, 44, ui::text::Small, ui::color::Text, ie::Align::Left);
    shop->_yuzdekac->bold = true;
    ie::Label* lv = ui::Text(*row, "LevelWord", "", 92, 54, 90, 40, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left);
    kit::BindText(lv, [] { return ShopWords(ShopText::Level); });
    shop->_upgkac = ui::Text(*row, "_upgkac", "", 180, 54, 60, 40, ui::text::Body, ui::color::Text, ie::Align::Left);
    shop->_upgkac->bold = true;
    shop->_birimkac = ui::Text(*row, "_birimkac", "", 240, 54, 90, 40, ui::text::Body, ui::color::Good, ie::Align::Left);
    shop->_birimkac->bold = true;
    // The last number on the line gives way first: at a text end of 412 it gets 82 instead of 100,
    // so it can't run under the button.
    shop->_nextyuzde = ui::Text(*row, "_nextyuzde", "", 330, 54, std::min(100.0f, textEnd - 330), 40, ui::text::Small, ui::color::TextMuted,
                                ie::Align::Left);
    shop->_upgbtn = ui::TextButton(*row, "_upgbtn", "", buttonX, (r.h - 80) / 2, kButtonW, 80, nullptr, ui::color::Accent);
    ui::Icon(*shop->_upgbtn->node, "Arrow", "up-arrow", 8, 20, 40, 40);
    shop->_couponfiyati = ui::ButtonLabel(*shop->_upgbtn->node);
    // Moves the button's own label to x 44 through 194, so the price stands beside the arrow and
    // not across it.
    shop->_couponfiyati->node->SetRect(44, 0, 150, 80);
    shop->_couponfiyati->bold = true;
}

// Builds the pending-coupon panel and fills the fields that TotalCouponsText::Start binds words
// to, so it has to run before the scene goes live.
void BuildPreview(ie::Node& root, TotalCouponsText& totals) {
    ie::Node* card = ui::Modal(root, "CouponPreview", 560, 470);
    // The modal's parent is the layer that holds the card. Switching the layer, as OpenPreview and
    // ClosePreview do, takes the card with it.
    totals.preview = card->parent();
    ui::Icon(*card, "Art", "wrapped-gift", (560 - 120) / 2, 24, 120, 120);
    totals._birikentitle = ui::Text(*card, "_birikentitle", "", 24, 150, 512, 50, ui::text::Heading);
    totals._birikentitle->bold = true;
    totals._couponsBirikmisOlan = ui::Text(*card, "_couponsBirikmisOlan", "", 24, 204, 512, 70, ui::text::Title, ui::color::Good);
    totals._couponsBirikmisOlan->bold = true;
    totals._birikensubtitle = ui::Text(*card, "_birikensubtitle", "", 24, 276, 512, 90, ui::text::Small, ui::color::TextMuted);
    // The handler keeps a reference to the behaviour, so the two must live equally long; both are
    // built under the same root.
    ie::Button* ok = ui::TextButton(*card, "PreviewClose", "", 150, 376, 260, 72, [&totals] { totals.ClosePreview(); });
    kit::BindText(ui::ButtonLabel(*ok->node), [] { return ShopWords(ShopText::Close); });
    ok->node->tag = "close";
    totals.preview->SetActive(false);
}

} // namespace

// Lays the screen out from top to bottom. Each rows.Next call takes the next strip of the card, so
// the order of these calls is the order on screen.
void BuildCouponScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ui::Group(root, "Background", 0, 0, W, H)->SetWidget<ie::Image>(ie::Color{228, 236, 250, 255});
    const ui::Rect cardRect = ui::CentreX(ui::kContentArea, 680, 1060);
    ui::Card card = ui::MakeCard(root, "CouponCard", cardRect);
    auto* totals = card.node->AddBehaviour<TotalCouponsText>();
    totals->_couponstitle = ui::BackToOfficeHeader(*card.node, "admission-tickets", cardRect.w);

    ui::Stack rows(ui::Inset(ui::Local(*card.node), 20, 112), 12);
    totals->_couponssubtitle = ui::Text(*card.node, "_couponssubtitle", "", rows.Next(44), ui::text::Small, ui::color::TextMuted);
    ui::Grid top{rows.Next(104), 2, 14};
    ie::Node* held = ui::Panel(*card.node, "CouponsHeld", top.Cell(0), ui::color::PanelAlt, 18);
    ui::Icon(*held, "Icon", "admission-tickets", 12, 20, 64, 64);
    totals->_coupons = ui::Text(*held, "_coupons", "", 84, 0, top.Cell(0).w - 92, 104, ui::text::Heading, ui::color::Text, ie::Align::Left);
    totals->_coupons->bold = true;
    ie::Button* open = ui::IconButton(*card.node, "PreviewButton", "wrapped-gift", "", top.Cell(1), [totals] { totals->OpenPreview(); },
                                      ie::Color{255, 240, 214, 255});
    totals->_clicktoview = ui::Text(*open->node, "_clicktoview", "", 96, 0, top.Cell(1).w - 104, 104, ui::text::Small, ui::color::Text,
                                    ie::Align::Left);
    // Child 0 is taken to be the button's icon. It is moved to x 14 through 86, clear of the words
    // that start at 96.
    if (ie::Node* icon = open->node->child(0)) icon->SetRect(14, 16, 72, 72);
    // Start sets this animator's state from the first-visit key, and OpenPreview clears it.
    totals->attention = open->node->AddAnimator();
    // The strips (44 + 104 + 6 x 116) and seven gaps of 12 take 928. Starting at 112 they end at
    // 1040 of the card's 1060, so another row would need a smaller height.
    for (int i = 0; i < static_cast<int>(CouponKind::Count); ++i) BuildRow(*card.node, static_cast<CouponKind>(i), rows.Next(116));
    BuildPreview(root, *totals);
}


