// The "eShop" scene (tabs of entry cards, the header with money and BTC, the skins), its
// popups, and the office's time-pack and mail-booster panels.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "base/Lang.h"
#include "core/DestroyAfter.h"
#include "core/FalseSecondsLater.h"
#include "core/office_view.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/layout.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "shop/MarketSelections.h"
#include "shop/SatinAlinanPaketler.h"
#include "shop/SkinShop.h"
#include "shop/office_sales.h"
#include "shop/shop.h"
#include "shop/shop_texts.h"
#include "ui/BottomButtons.h"
#include "ui/bottom_bar_view.h"

namespace {

constexpr float kCardH = 250;
constexpr float kTextX = 104, kTextRightPad = 16; // a card's words keep clear of its right edge
// The position here is also the page number: the first four follow the order of
// ShopContent::pages, and the skins, which are stored apart, come last.
constexpr ShopText kTabs[] = {ShopText::Boosts, ShopText::Programs, ShopText::Items, ShopText::Machines, ShopText::Skins};

// The tabs share the row by the length of their words in the language in use, and all take
// one text size that every word fits at, so that "Программы" is drawn as large as the
// short words beside it (the renderer still shrinks a word that would not fit).
struct TabLayout {
    std::array<float, MarketSelections::kPages> widths{};
    float textSize = ui::text::Small;
};

// Splits the width by letters plus room, then takes the largest whole text size that all words fit
// at, with ui::text::Small as the ceiling. For a total of 636 and the English words, the sum is 32
// letters + 5 x 3 = 47. "Programs" gets 636 x 11 / 47 = 148.9, and fits at (148.9 - 20) / (8 x
// 0.66), rounded down to 24.
TabLayout LayTabs(float total) {
    constexpr float kRoom = 3;            // letters' worth of space around each word
    constexpr float kLetterEm = 0.66f;    // a bold letter's mean width, in text sizes
    constexpr float kLabelInset = 20;     // a button's label is this much narrower
    TabLayout out;
    std::array<float, MarketSelections::kPages> letters{};
    float sum = 0;
    for (size_t k = 0; k < letters.size(); ++k) {
        const std::string& word = ShopWords(kTabs[k]);
        // Counts letters and not bytes by skipping UTF-8 continuation bytes, which have the form
        // 10xxxxxx. "Программы" is 18 bytes but 9 letters; counted by bytes, it would take about
        // twice its share of the row.
        letters[k] = static_cast<float>(
            std::count_if(word.begin(), word.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        // The added room also keeps the sum above zero when words are empty, so the division below
        // stays defined.
        sum += letters[k] + kRoom;
    }
    for (size_t k = 0; k < letters.size(); ++k) {
        out.widths[k] = total * (letters[k] + kRoom) / sum;
        // An empty word sets no limit on the text size, and would otherwise divide by zero.
        if (letters[k] > 0)
            out.textSize = std::min(out.textSize, std::floor((out.widths[k] - kLabelInset) / (letters[k] * kLetterEm)));
    }
    return out;
}

// Binds a label to a shop word and passes the label on, so that building and binding fit in one
// expression. The id is captured by copy, as the parameter is gone once this returns.
ie::Label* Words(ie::Label* l, ShopText id) {
    return kit::BindText(l, [id] { return ShopWords(id); });
}

// Builds one card and hands its price, effects and widgets to the SatinAlinanPaketler on it. The
// entry is kept by address for the bound texts, so it must be the loaded content itself and not a
// local copy.
void BuildEntry(ie::Node& page, const ShopEntryContent& e, int position, const ui::Rect& r) {
    ie::Node* card = ui::Panel(page, "Entry" + std::to_string(position), r, ui::color::Panel, 18);
    auto* entry = card->AddBehaviour<SatinAlinanPaketler>();
    entry->kind = e.kind;
    entry->Fiyat = e.price;
    // The number comes from the entry's place on its page, so moving entries in the content file
    // makes a number stand for another entry.
    entry->programNo = e.kind == EntryKind::Machine ? position + 1 : position;
    entry->effects = e.effects;
    ie::Label* title = ui::Text(*card, "Title", "", kTextX, 12, r.w - kTextX - kTextRightPad, 60, ui::text::Small, ui::color::Text, ie::Align::Left);
    title->bold = true;
    const ShopEntryContent* content = &e;
    kit::BindText(title, [content] { return InLanguage(content->title); });
    entry->buyButton = ui::TextButton(*card, "Buy", "", 14, r.h - 78, r.w - 28, 64, nullptr,
                                      e.kind == EntryKind::Machine ? ui::color::Btc : ui::color::Good, ui::text::Body);
    entry->priceLabel = ui::ButtonLabel(*entry->buyButton->node);
    entry->priceLabel->bold = true;
    ie::Label* sub = ui::Text(*card, "Subtitle", "", kTextX, 74, r.w - kTextX - kTextRightPad, 90, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left);
    // The subtitle is made from the same effects that the entry was given above, so the
    // description follows the content's values without a text of its own.
    kit::BindText(sub, [content] { return effects::Describe(content->effects); });
    ui::Icon(*card, "Picture", e.icon, 14, 22, 80, 80);
    entry->purchased = ui::Icon(*card, "Purchased", "check-mark-button", r.w - 52, -10, 50, 50)->node;
    // Choose takes the same rectangle as Buy, so the card has room for one of them at a time.
    // Boosts and programs are not chosen, and their chooseButton and chooseLabel stay null.
    if (e.kind == EntryKind::Item || e.kind == EntryKind::Machine) {
        entry->chooseButton = ui::TextButton(*card, "Choose", "CHOOSE", 14, r.h - 78, r.w - 28, 64, nullptr);
        entry->chooseLabel = ui::ButtonLabel(*entry->chooseButton->node);
        entry->chooseLabel->bold = true;
    }
}

// Builds page k as a scrolling list over the whole area. The pages lie on top of each other, and
// MarketSelections holds them by the same index as their tabs. Index 0 makes "ShopPage1".
ie::Node* BuildPage(ie::Node& area, int k) {
    ie::Node* page = ui::Group(area, "ShopPage" + std::to_string(k + 1), ui::Local(area));
    page->SetWidget<ie::ScrollList>()->color = ie::Color{0, 0, 0, 0};
    ui::Rect cards = ui::Inset(ui::Local(area), 4);
    // Taken off before either grid is made, so the two-column cards and the three-column skins
    // both keep clear of the scroll bar.
    cards.w -= ui::kScrollBarRoom; // the bar's own lane
    ui::Grid grid{cards, 2, 14, kCardH, 16};
    // The four content pages share one card layout; the index after them falls through to the
    // skins.
    if (k < 4) {
        const auto& entries = ShopSettings().pages[static_cast<size_t>(k)];
        for (size_t i = 0; i < entries.size(); ++i) BuildEntry(*page, entries[i], static_cast<int>(i), grid.Cell(static_cast<int>(i)));
        return page;
    }
    ui::Grid skins{cards, 3, 12, 250, 14};
    const auto& list = ShopSettings().skins;
    for (size_t i = 0; i < list.size(); ++i) {
        const ui::Rect r = skins.Cell(static_cast<int>(i));
        ie::Node* card = ui::Panel(*page, "Skin" + std::to_string(list[i].skin), r, ui::color::Panel, 18);
        auto* skin = card->AddBehaviour<SkinShop>();
        skin->SkinCharNum = list[i].skin;
        skin->fiyat = list[i].price;
        // The whole card is the button. Its handler isn't given here: SkinShop::Start connects it
        // to Press, which is why the pointer must be set before then.
        skin->button = card->SetWidget<ie::Button>(ui::color::Panel, 18);
        skin->button->outline = ui::color::Outline;
        skin->button->outlineWidth = 2;
        ui::Icon(*card, "Character", WorkerIcon(list[i].skin), (r.w - 140) / 2, 16, 140, 140);
        // Starts empty and stays so for skin 0, because SkinShop writes a price or "PURCHASED"
        // only for the other numbers.
        skin->priceLabel = ui::Text(*card, "Price", "", 6, 170, r.w - 12, 60, ui::text::Small, ui::color::Btc);
        skin->priceLabel->bold = true;
        skin->activeMark = ui::Icon(*card, "InUse", "check-mark-button", r.w - 52, 6, 44, 44)->node;
    }
    return page;
}

// Builds a small bubble for the prefabs below. It carries its own 1.2 second timer, so
// SkinShop::Press can spawn one without keeping a pointer to it.
void Popup(ie::Node& root, const char* name, ShopText text, const char* icon) {
    ie::Node* bubble = ui::Panel(root, name, 20, 8, 240, 60, ie::Color{34, 40, 52, 230}, 30);
    ui::Icon(*bubble, "Icon", icon, 10, 8, 44, 44);
    ie::Label* l = Words(ui::Text(*bubble, "Text", "", 58, 4, 176, 52, ui::text::Small, ui::color::TextOnDark), text);
    l->bold = true;
    bubble->AddBehaviour<DestroyAfter>(1.2f);
}

} // namespace

// Builds the shop card downwards: heading, money and BTC chips, tabs, then the pages in the space
// that is left. The strips come from one stack, so moving a rows.Next call moves that part on
// screen.
void BuildShopScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ui::Group(root, "Background", 0, 0, W, H)->SetWidget<ie::Image>(ie::Color{250, 230, 236, 255});
    const ui::Rect cardRect = ui::CentreX(ui::kContentArea, 700, 1080);
    ui::Card card = ui::MakeCard(root, "ShopCard", cardRect);
    ie::Label* title = ui::BackToOfficeHeader(*card.node, "shopping-cart", cardRect.w);
    kit::BindText(title, [] { return Lang::Get().ShopMap(); });

    ui::Stack rows(ui::Inset(ui::Local(*card.node), 16, 112), 12);
    auto* header = card.node->AddBehaviour<GenelShoppingRules>();
    ui::Grid chips{rows.Next(64), 2, 14};
    ie::Node* money = ui::Panel(*card.node, "MoneyChip", chips.Cell(0), ui::color::PanelAlt, 32);
    ui::Icon(*money, "Icon", "money-bag", 10, 8, 48, 48);
    header->PARA = ui::Text(*money, "PARA", "", 66, 0, chips.Cell(0).w - 76, 64, ui::text::Heading, ui::color::Money, ie::Align::Left);
    header->PARA->bold = true;
    ie::Node* btc = ui::Panel(*card.node, "BtcChip", chips.Cell(1), ui::color::PanelAlt, 32);
    ui::Icon(*btc, "Icon", "coin", 10, 8, 48, 48);
    header->BTC = ui::Text(*btc, "BTC", "", 66, 0, chips.Cell(1).w - 76, 64, ui::text::Heading, ui::color::Btc, ie::Align::Left);
    header->BTC->bold = true;

    auto* tabs = card.node->AddBehaviour<MarketSelections>();
    const ui::Rect tabArea = rows.Next(64);
    constexpr float kTabGap = 8;
    // The gaps are taken off first: five tabs have four gaps of 8, so 32 of the row's width isn't
    // shared out. Without this the last tab would run past the edge.
    const TabLayout tabLayout = LayTabs(tabArea.w - kTabGap * (MarketSelections::kPages - 1));
    ui::Row tabRow(tabArea, kTabGap);
    for (int k = 0; k < MarketSelections::kPages; ++k) {
        ie::Button* tab = ui::TextButton(*card.node, "Tab" + std::to_string(k + 1), "",
                                         tabRow.Next(tabLayout.widths[static_cast<size_t>(k)]), nullptr, ui::color::PanelAlt,
                                         tabLayout.textSize);
        ie::Label* label = Words(ui::ButtonLabel(*tab->node), kTabs[k]);
        label->bold = true;
        label->wrap = false; // one line, smaller where a language's word is long
        tabs->tabs[static_cast<size_t>(k)] = tab;
    }
    // Must come after the other strips, as it takes what they left. With the stack at 112 + 64 +
    // 12 + 64 + 12 = 264 in a card 1080 high, the pages get 1080 - 264 - 16 = 800.
    const ui::Rect pageRect = rows.Next(cardRect.h - rows.Top() - 16);
    ie::Node* area = ui::Group(*card.node, "Pages", pageRect);
    for (int k = 0; k < MarketSelections::kPages; ++k) tabs->pages[static_cast<size_t>(k)] = BuildPage(*area, k);
}

// Builds the countdown first, because the booster panel at the end needs its inner node. Both
// panels put their behaviour on the modal's layer: Buy hides its own node, and that has to take
// the whole modal away.
void BuildShopOfficePanels(ie::Node& root) {
    // The booster's countdown, above the bottom bar while a booster runs.
    ie::Node* timer = ui::Group(root, "BoosterTimer", 250, 1030, 200, 64);
    // The behaviour sits on the outer node and switches only the inner one, so it doesn't turn off
    // the node it runs on.
    auto* boosterUi = timer->AddBehaviour<BoosterUi>();
    ie::Node* back = ui::Panel(*timer, "timeBack", 0, 0, 200, 64, ie::Color{34, 40, 52, 220}, 32);
    ui::Icon(*back, "Icon", "rocket", 10, 8, 48, 48);
    boosterUi->_timer = ui::Text(*back, "_timer", "", 64, 0, 126, 64, ui::text::Heading, ui::color::TextOnDark);
    boosterUi->_timer->bold = true;
    boosterUi->timeBack = back;
    back->SetActive(false);

    // The time-speed packs.
    ie::Node* card = ui::Modal(root, "ShopTimePacks", 580, 600);
    ie::Node* layer = card->parent();
    auto* packs = layer->AddBehaviour<ShopTimePacks>();
    // Closing by hand clears BackgroundAktif::Aktif just as Buy does, so the flag is down
    // whichever way the panel goes.
    ie::Label* heading = ui::PanelHeader(*card, "stopwatch", 580, "TimePacksClose", [layer] {
        SoundManager::Click();
        layer->SetActive(false);
        BackgroundAktif::Aktif = false;
    });
    Words(heading, ShopText::TimeTitle);
    packs->baslik1 = ui::Text(*card, "baslik1", "", 24, 120, 532, 50, ui::text::Heading);
    packs->baslik1->bold = true;
    packs->yuzde = ui::Text(*card, "yuzde", "", 24, 176, 532, 70, ui::text::Title, ui::color::Accent);
    packs->yuzde->bold = true;
    ui::Icon(*card, "Money", "money-bag", 60, 264, 56, 56);
    packs->Fiyat = ui::Text(*card, "Fiyat", "", 124, 264, 420, 56, ui::text::Heading, ui::color::Money, ie::Align::Left);
    ui::Icon(*card, "Coin", "coin", 60, 330, 56, 56);
    packs->btc = ui::Text(*card, "btc", "", 124, 330, 420, 56, ui::text::Heading, ui::color::Btc, ie::Align::Left);
    packs->button = ui::TextButton(*card, "TimePackBuy", "", 140, 420, 300, 90, nullptr, ui::color::Good);
    packs->buybutton = ui::ButtonLabel(*packs->button->node);
    packs->GunxDays = ui::Text(*card, "GunxDays", "", 24, 520, 532, 60, ui::text::Heading, ui::color::Good);
    // Placed under the root and not in the card: Buy shows the sparkle and then hides the panel,
    // which would hide a child of it at once.
    ie::Node* sparkle = ui::Icon(root, "TimePackParticle", "sparkles", 260, 500, 200, 200)->node;
    sparkle->AddAnimator()->state = "pulse";
    sparkle->AddBehaviour<FalseSecondsLater>()->seconds = 1.5f;
    sparkle->SetActive(false);
    packs->_particle = sparkle;
    // The prices are still empty here; OnEnable fills them when the panel is shown, from the level
    // stored at that time.
    layer->SetActive(false);

    // The mail booster.
    ie::Node* bcard = ui::Modal(root, "MailBoosterSatinAl", 560, 520);
    ie::Node* blayer = bcard->parent();
    auto* booster = blayer->AddBehaviour<MailBoosterSatinAl>();
    Words(ui::PanelHeader(*bcard, "rocket", 560, "BoosterClose", [blayer] {
              SoundManager::Click();
              blayer->SetActive(false);
              BackgroundAktif::Aktif = false;
          }),
          ShopText::BoosterTitle);
    ui::Icon(*bcard, "Art", "envelope-with-arrow", (560 - 140) / 2, 116, 140, 140);
    Words(ui::Text(*bcard, "Line", "", 30, 262, 500, 90, ui::text::Body, ui::color::TextMuted), ShopText::BoosterLine);
    booster->button = ui::TextButton(*bcard, "BoosterBuy", "", 130, 380, 300, 100, nullptr, ui::color::Btc);
    booster->fiyatbtc = ui::ButtonLabel(*booster->button->node);
    booster->fiyatbtc->bold = true;
    // This is the same node as BoosterUi::timeBack. Buy shows it at once, and BoosterUi hides it
    // when the booster's flag falls.
    booster->_boostertimer = back;
    blayer->SetActive(false);
}

// Adds the two round buttons from a table, each with the BottomButtons method it calls. A further
// button needs one more row and a free x.
void BuildShopOfficeButtons(ie::Node& root) {
    struct Round {
        const char* name;
        const char* icon;
        float x;
        void (BottomButtons::*open)();
    };
    // Left of the office's tap hint, which starts at x 190.
    static constexpr Round kButtons[] = {{"TimerButton", "stopwatch", 8, &BottomButtons::TimerOpen},
                                         {"BoosterButton", "rocket", 98, &BottomButtons::BoosterOpen}};
    // The buttons span x 8 to 92 and 98 to 182, which leaves 8 before the hint.
    for (const Round& r : kButtons) {
        auto open = r.open;
        ie::Button* b = ui::IconButton(root, r.name, r.icon, "", r.x, 1030, 84, 84, [open] {
            // The bar is looked up at each press and not while building, so it may be built after
            // these buttons. Without a bar, or without the behaviour on it, the press does
            // nothing.
            ie::Node* bar = ie::Engine::Current().FindAny("BottomButtons");
            if (BottomButtons* buttons = bar ? bar->GetBehaviour<BottomButtons>() : nullptr) (buttons->*open)();
        });
        b->outline = ui::color::Outline;
        b->outlineWidth = 2;
        // Half of the 84 side, which makes the square button a circle.
        b->cornerRadius = 42;
        if (ie::Node* icon = b->node->FindChild("Icon")) icon->SetRect(14, 14, 56, 56);
    }
}

// Ties names to builders. SkinShop::Press spawns "Shop/SelectedShop" by this exact string, so a
// rename has to be made in both places.
void RegisterShopScenes(ie::Engine& engine) {
    engine.RegisterScene("Coupons", BuildCouponScene);
    engine.RegisterScene("eShop", BuildShopScene);
    engine.RegisterPrefab("Shop/PurchasedShop",
                          [](ie::Node& root) { Popup(root, "Bubble", ShopText::Purchased, "check-mark-button"); });
    engine.RegisterPrefab("Shop/SelectedShop", [](ie::Node& root) { Popup(root, "Bubble", ShopText::Selected, "sparkles"); });
}
