// The "BlackMarket" scene: a dark neon market. Locked, it shows the back door with the
// entrance fee and its confirmation; open, the three upgrade rows and the goods.
#include <optional>
#include <string>

#include "base/GameManagerState.h"
#include "base/Lang.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"
#include "core/FalseSecondsLater.h"
#include "kit/SoundManager.h"
#include "kit/layout.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "underworld/BlackMarketAccess.h"
#include "underworld/BlackMarketUpgrade.h"
#include "underworld/BlackMarketitemShop.h"
#include "underworld/blackmarket_content.h"
#include "underworld/blackmarket_texts.h"
#include "underworld/underworld.h"

namespace {

namespace neon {
constexpr ie::Color Night{10, 8, 24, 255};
// Night is the top of the backdrop's gradient and Dusk its foot.
constexpr ie::Color Dusk{44, 14, 70, 255};
constexpr ie::Color Card{20, 16, 38, 255};
constexpr ie::Color Row{32, 26, 58, 255};
constexpr ie::Color RowOwned{24, 44, 52, 255};
constexpr ie::Color Pink{255, 64, 190, 255};
constexpr ie::Color Cyan{40, 230, 255, 255};
constexpr ie::Color Lime{120, 255, 120, 255};
constexpr ie::Color Amber{255, 176, 40, 255};
constexpr ie::Color Text{236, 232, 255, 255};
constexpr ie::Color Muted{170, 160, 210, 255};
} // namespace neon

// Shows the balance whenever it changes.
class BtcBalance : public ie::Behaviour {
public:
    ie::Label* label = nullptr;
    void Update(float) override {
        // shown_ starts empty, which equals no number, so the first Update writes the label even
        // for a balance of 0. The label must be set before then.
        if (shown_ == GameManagerState::_Crystal) return;
        shown_ = GameManagerState::_Crystal;
        label->text = std::to_string(*shown_) + " BTC";
    }

private:
    std::optional<int> shown_;
};

// Returns the same label, so it can wrap a ui::Text or kit::BindText call in place.
ie::Label* Neon(ie::Label* l, bool bold = true) {
    l->bold = bold;
    return l;
}

// The node must carry an ie::Image, as ui::Panel nodes do here: the widget is used without a null
// check.
void Outline(ie::Node* n, ie::Color c, float width = 3) {
    auto* img = n->As<ie::Image>();
    img->outline = c;
    img->outlineWidth = width;
}

void Backdrop(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = ui::Group(root, "Background", 0, 0, W, H);
    back->stillLayer = true;
    constexpr int kBands = 16;
    for (int i = 0; i < kBands; ++i) {
        // Divided by kBands - 1 so that the last band reaches t = 1 and shows Dusk exactly. Band 5
        // has t = 1/3, and its red is 10 + 34 / 3, cut to 21.
        const float t = static_cast<float>(i) / (kBands - 1);
        auto mix = [t](unsigned char a, unsigned char b) { return static_cast<unsigned char>(a + (b - a) * t); };
        // Each band is one pixel taller than its share, so neighbours overlap and rounding leaves
        // no gap between them.
        ui::Group(*back, "Band" + std::to_string(i), 0, H * i / kBands, W, H / kBands + 1)
            ->SetWidget<ie::Image>(ie::Color{mix(neon::Night.r, neon::Dusk.r), mix(neon::Night.g, neon::Dusk.g),
                                             mix(neon::Night.b, neon::Dusk.b), 255});
    }
    // Neon haze and a floor grid glowing under the stalls.
    ui::Group(*back, "GlowPink", -160, 240, 460, 460)->SetWidget<ie::Image>(ie::Color{255, 64, 190, 34}, 230);
    ui::Group(*back, "GlowCyan", 440, 700, 420, 420)->SetWidget<ie::Image>(ie::Color{40, 230, 255, 30}, 210);
    for (int i = 0; i < 6; ++i)
        ui::Group(*back, "GridLine" + std::to_string(i), 0, 1120 + i * 28.0f, W, 2)
            ->SetWidget<ie::Image>(ie::Color{255, 64, 190, static_cast<unsigned char>(40 + i * 14)});
}

// The card between the head-up display and the foot of the screen, with its header.
ui::Card MarketCard(ie::Node& root, const ui::Rect& r) {
    // Builds the frame that both states of the market share; the caller puts the balance and then
    // the market or the gate below the 96 px header.
    ui::Card card = ui::MakeCard(root, "MarketCard", r, neon::Card, 24);
    Outline(card.node, neon::Pink, 3);
    ie::Node* band = ui::Panel(*card.node, "Header", 0, 0, r.w, 96, ie::Color{40, 18, 70, 255}, 24);
    // Width 0 takes the line off the header, leaving the card's own outline as the only frame.
    Outline(band, neon::Pink, 0);
    ui::Icon(*band, "Icon", "ninja", 20, 14, 68, 68);
    // The words start at 100 and stop 120 px before the right edge, clear of the close button. On
    // a card 700 wide they end at 580 and the button starts at 614.
    ie::Label* title = Neon(ui::Text(*band, "Title", "", 100, 6, r.w - 220, 54, ui::text::Heading, neon::Pink, ie::Align::Left));
    title->wrap = false;
    kit::BindText(title, MarketWordsFn(MarketText::Title));
    kit::BindText(ui::Text(*band, "Line", "", 100, 56, r.w - 220, 32, ui::text::Tiny, neon::Muted, ie::Align::Left),
                  MarketWordsFn(MarketText::Line))
        ->wrap = false;
    ie::Button* close = ui::IconButton(*card.node, "BackButton", "cross-mark", "", r.w - 86, 14, 68, 68, [] {
        SoundManager::Click();
        ie::Engine::Current().LoadScene("Sahne");
    }, ie::Color{60, 30, 90, 255});
    close->node->tag = "close"; // Escape goes back to the office
    return card;
}

ie::Node* BalanceChip(ie::Node& parent, const ui::Rect& r) {
    ie::Node* chip = ui::Panel(parent, "BtcChip", r, ie::Color{14, 10, 30, 255}, r.h / 2);
    Outline(chip, neon::Amber, 2);
    // Centred by height: in a chip 60 high the 44 px coin sits at y 8.
    ui::Icon(*chip, "Icon", "coin", 10, (r.h - 44) / 2, 44, 44);
    auto* balance = chip->AddBehaviour<BtcBalance>();
    // Left empty here; BtcBalance fills it on its first Update.
    balance->label = Neon(ui::Text(*chip, "BTC", "", 62, 0, r.w - 72, r.h, ui::text::Body, neon::Amber, ie::Align::Left));
    balance->label->wrap = false;
    return chip;
}

// Keeps only the pointer and picks the language on each call, so a bound label can follow a
// language change. The words must outlive the label, which is why callers pass entries of
// BlackMarketSettings() and not local copies.
std::function<std::string()> Column(const LocalWords* texts) {
    return [texts] { return InLanguage(*texts); };
}

void BuildUpgradeRow(ie::Node& list, MarketUpgrade kind, const ui::Rect& r) {
    // Indexed by MarketUpgrade, so the names must keep the enum's order.
    static const char* kNames[] = {"MailUpgrade", "LlamaUpgrade", "SiliconUpgrade"};
    const BlackMarketUpgradeContent& c = BlackMarketSettings().upgrades[static_cast<size_t>(kind)];
    ie::Node* row = ui::Panel(list, kNames[static_cast<size_t>(kind)], r, neon::Row, 18);
    Outline(row, neon::Cyan, 2);
    BlackMarketUpgrade* up = nullptr;
    // The three behaviours share the base BlackMarketUpgrade, so the rest of the row is wired the
    // same way through up. Silicon is the default case, which also keeps up from staying null; a
    // new upgrade needs its own case or it would act as Silicon.
    switch (kind) {
    case MarketUpgrade::Mail: up = row->AddBehaviour<BlackMarketMailKazanc>(); break;
    case MarketUpgrade::Llama: up = row->AddBehaviour<BlackMarketLamaKazanc>(); break;
    default: up = row->AddBehaviour<BlackMarketSliconKazanc>(); break;
    }
    up->BtcFiyat = c.price;
    ie::Node* disc = ui::Group(*row, "Glow", 12, (r.h - 96) / 2, 96, 96);
    disc->SetWidget<ie::Image>(ie::Color{40, 230, 255, 40}, 48);
    ui::Icon(*disc, "Picture", c.icon, 12, 12, 72, 72);
    const float textW = r.w - 120 - 216; // to 16 px before the button
    ie::Label* title = Neon(ui::Text(*row, "Title", "", 120, 10, textW, 40, ui::text::Small, neon::Text, ie::Align::Left));
    title->wrap = false;
    kit::BindText(title, Column(&c.title));
    kit::BindText(ui::Text(*row, "Subtitle", "", 120, 50, textW, 50, ui::text::Tiny, neon::Muted, ie::Align::Left),
                  Column(&c.subtitle));
    up->nowLabel = Neon(ui::Text(*row, "Now", "", 120, r.h - 42, 150, 34, ui::text::Small, neon::Lime, ie::Align::Left));
    // Starts where the 150 px of the Now label end, at 270, and is 150 narrower than the title, so
    // both stop at the same right edge.
    up->levelLabel = ui::Text(*row, "Level", "", 270, r.h - 42, textW - 150, 34, ui::text::Tiny, neon::Muted, ie::Align::Left);
    // Built without a click handler; the button is handed to the upgrade behaviour through
    // buyButton. The price label below is handed over empty in the same way.
    up->buyButton = ui::TextButton(*row, "Upgrade", "", r.w - 200, 14, 186, r.h - 28, nullptr, ie::Color{255, 64, 190, 255});
    ie::Node* button = up->buyButton->node;
    ie::Label* action = Neon(ui::ButtonLabel(*button));
    // The action moves to the top of the button to make room for the price. In a row 140 high the
    // button is 112 high: the action takes 8 to 48 and the price 62 to 102.
    action->node->SetRect(0, 8, 186, 40);
    action->fontSize = ui::text::Small;
    kit::BindText(action, [] { return Lang::Get().UpgradeText(); });
    up->priceLabel = Neon(ui::Text(*button, "Price", "", 0, r.h - 28 - 50, 186, 40, ui::text::Body, neon::Text));
    up->priceLabel->wrap = false;
    ie::Node* sparkle = ui::Icon(*row, "Sparkle", "sparkles", 60, 4, 64, 64)->node;
    sparkle->AddAnimator()->state = "pulse";
    sparkle->AddBehaviour<FalseSecondsLater>()->seconds = 1.0f;
    // Built hidden and handed to the behaviour as its sparkle, so a fresh row shows no effect.
    sparkle->SetActive(false);
    up->sparkle = sparkle;
}

// Builds one card of the goods grid. c must be an entry of the loaded content, since the bound
// labels keep pointers to its title, subtitle and effects. position is its index in the content's
// rows.
void BuildGoodsRow(ie::Node& list, const BlackMarketRowContent& c, int position, const ui::Rect& r) {
    ie::Node* card = ui::Panel(list, "Row" + std::to_string(position), r, neon::Row, 18);
    Outline(card, c.item ? neon::Lime : neon::Pink, 2);
    auto* row = card->AddBehaviour<BlackMarketitemShop>();
    row->BtcFiyat = c.price;
    row->effects = c.effects;
    row->Esyadir = c.item;
    row->DontForget = c.dontForget;
    // The same position that the content reader checked: 3 to 10 are the office items, so a
    // shifted number would no longer match the row's item flag.
    row->programNo = position;
    ui::Icon(*card, "Picture", c.icon, 12, 16, 76, 76);
    // The words keep 16 px from the card's right edge (an office item's, from its check mark).
    constexpr float kTextX = 96, kRightPad = 16;
    ie::Label* title = Neon(ui::Text(*card, "Title", "", kTextX, 8, r.w - kTextX - (c.item ? 54 : kRightPad), 56, ui::text::Small,
                                     neon::Text, ie::Align::Left));
    kit::BindText(title, Column(&c.title));
    kit::BindText(ui::Text(*card, "Subtitle", "", kTextX, 64, r.w - kTextX - kRightPad, 52, ui::text::Tiny, neon::Muted, ie::Align::Left),
                  Column(&c.subtitle));
    // The lambda below copies this pointer, not the list, so the text is described from the loaded
    // content each time it is asked for.
    const EffectList* effects = &c.effects;
    ie::Label* unit = Neon(ui::Text(*card, "Unit", "", 14, 116, r.w - 28, 46, ui::text::Tiny, neon::Lime, ie::Align::Left));
    if (c.item) kit::BindText(unit, MarketWordsFn(MarketText::ForOffice));
    else kit::BindText(unit, [effects] { return effects::Describe(*effects); });

    row->buyButton = ui::TextButton(*card, "Buy", "", 12, r.h - 92, r.w - 24, 80, nullptr, ie::Color{255, 64, 190, 255});
    ie::Label* action = Neon(ui::ButtonLabel(*row->buyButton->node));
    kit::BindText(action, MarketWordsFn(MarketText::Purchase));
    // Action and price share the 80 px button: the action takes 4 to 38, the price 34 to 76.
    action->node->SetRect(0, 4, r.w - 24, 34);
    action->fontSize = ui::text::Tiny;
    // Unlike an upgrade's price, this one is written once, straight from the content.
    row->priceLabel = Neon(ui::Text(*row->buyButton->node, "Price", std::to_string(c.price) + " BTC", 0, 34, r.w - 24, 42,
                                    ui::text::Body, neon::Text));
    row->priceLabel->wrap = false;
    // Bought: a check mark, and an office item says it stands in the office.
    ie::Node* marker = ui::Group(*card, "Purchased", ui::Local(*card));
    ui::Icon(*marker, "Check", "check-mark-button", r.w - 50, 8, 42, 42);
    if (c.item) {
        // Covers the Unit line, which runs from y 116 to 162, with a panel from 112 to 164. It has
        // the row's own colour and no outline, so the old words vanish and only the new ones show.
        ie::Node* owned = ui::Panel(*marker, "Owned", 8, 112, r.w - 16, 52, neon::Row, 8);
        owned->As<ie::Image>()->outlineWidth = 0;
        Neon(kit::BindText(ui::Text(*owned, "Text", "", 6, 0, r.w - 28, 52, ui::text::Tiny, neon::Lime, ie::Align::Left),
                           MarketWordsFn(MarketText::Placed)));
    }
    row->purchased = marker;
    if (c.item) {
        // Has the same rectangle as the Buy button and is added later, so it lies over Buy when
        // both are active. Only office items get one; other rows leave placeAgain unassigned here.
        row->placeAgain = ui::TextButton(*card, "PlaceAgain", "", 12, r.h - 92, r.w - 24, 80, nullptr, ie::Color{30, 150, 110, 255},
                                         ui::text::Small);
        Neon(kit::BindText(ui::ButtonLabel(*row->placeAgain->node), MarketWordsFn(MarketText::PlaceAgain)));
    }
}

ie::Label* Heading(ie::Node& list, const std::string& name, MarketText text, const ui::Rect& r) {
    ie::Label* l = Neon(ui::Text(list, name, "", r, ui::text::Body, neon::Cyan, ie::Align::Left));
    l->wrap = false;
    return kit::BindText(l, MarketWordsFn(text));
}

void BuildMarket(ie::Node& card, const ui::Rect& area) {
    ie::Node* list = ui::Group(card, "MarketList", area);
    list->SetWidget<ie::ScrollList>()->color = ie::Color{0, 0, 0, 0};
    ui::Rect inner = ui::Local(*list);
    // Narrowed before the stack is made, so that no row reaches under the scroll bar.
    inner.w -= ui::kScrollBarRoom;
    ui::Stack rows(inner, 12);
    Heading(*list, "UpgradesHeading", MarketText::Upgrades, rows.Next(40));
    for (int k = 0; k < static_cast<int>(MarketUpgrade::Count); ++k) BuildUpgradeRow(*list, static_cast<MarketUpgrade>(k), rows.Next(140));
    rows.Skip(8);
    Heading(*list, "GoodsHeading", MarketText::Goods, rows.Next(40));
    const auto& goods = BlackMarketSettings().rows;
    constexpr float kRowH = 262;
    // Rounds up for two columns: 11 goods need (11 + 1) / 2 = 6 lines, the last one half empty.
    // The grid then asks for 6 * (262 + 14) = 1656 px.
    const int lines = static_cast<int>((goods.size() + 1) / 2);
    ui::Grid grid{rows.Next(lines * (kRowH + 14)), 2, 14, kRowH, 14};
    // i is both the cell and the content position. Skipping or sorting goods here would give the
    // later cards wrong positions.
    for (size_t i = 0; i < goods.size(); ++i) BuildGoodsRow(*list, goods[i], static_cast<int>(i), grid.Cell(static_cast<int>(i)));
}

// Locked: the back door, its fee and the confirmation.
void BuildGate(ie::Node& root, ie::Node& card, const ui::Rect& area) {
    // Sits on the card, while the confirmation is built under root. The buttons of both keep this
    // pointer, so the card must live as long as the dialog.
    auto* access = card.AddBehaviour<BlackMarketAccess>();
    ie::Node* door = ui::Group(card, "Gate", area);
    // The corner radius of 150 is half the width of 300, which rounds the panel into an arch.
    ie::Node* arch = ui::Panel(*door, "Door", (area.w - 300) / 2, 30, 300, 380, ie::Color{14, 10, 30, 255}, 150);
    Outline(arch, neon::Pink, 5);
    ui::Icon(*arch, "Guard", "ninja", 50, 60, 200, 200);
    ui::Icon(*arch, "Lock", "locked", 110, 270, 80, 80);
    ui::Icon(*door, "Skull", "skull-and-crossbones", 40, 60, 90, 90)->node->AddAnimator()->state = "pulse";
    ui::Icon(*door, "Coins", "money-bag", area.w - 130, 300, 90, 90);
    ie::Label* title = Neon(ui::Text(*door, "GateTitle", "", 0, 440, area.w, 60, ui::text::Title, neon::Pink));
    title->wrap = false;
    kit::BindText(title, MarketWordsFn(MarketText::GateTitle));
    kit::BindText(ui::Text(*door, "GateLine", "", 30, 510, area.w - 60, 120, ui::text::Body, neon::Muted), MarketWordsFn(MarketText::GateLine));
    ie::Node* badge = ui::Panel(*door, "btclimit", (area.w - 220) / 2, 650, 220, 64, ie::Color{14, 10, 30, 255}, 32);
    Outline(badge, neon::Amber, 3);
    ui::Icon(*badge, "Icon", "coin", 14, 10, 44, 44);
    // Taken from kFee, so the badge follows the constant without a change here.
    Neon(ui::Text(*badge, "Price", std::to_string(BlackMarketAccess::kFee) + " BTC", 64, 0, 146, 64, ui::text::Heading, neon::Amber));
    access->btclimit = badge;
    // Entering is a two-step path: this button calls GoMarket, and the answers in the dialog call
    // AreusureYES or AreusureNO on the same behaviour.
    ie::Button* enter = ui::TextButton(*door, "EnterButton", "", 80, 740, area.w - 160, 96, [access] { access->GoMarket(); },
                                       ie::Color{255, 64, 190, 255});
    Neon(kit::BindText(ui::ButtonLabel(*enter->node), MarketWordsFn(MarketText::Enter)));

    ie::Node* sure = ui::Modal(root, "areusure", 560, 420);
    Outline(sure, neon::Pink, 3);
    sure->As<ie::Image>()->color = neon::Card;
    ui::Icon(*sure, "Icon", "door", 220, 24, 120, 120);
    kit::BindText(Neon(ui::Text(*sure, "Title", "", 20, 150, 520, 56, ui::text::Heading, neon::Pink)), MarketWordsFn(MarketText::SureTitle));
    kit::BindText(ui::Text(*sure, "Body", "", 30, 206, 500, 80, ui::text::Body, neon::Muted), MarketWordsFn(MarketText::SureBody));
    ie::Button* yes = ui::TextButton(*sure, "AreusureYES", "", 30, 304, 240, 88, [access] { access->AreusureYES(); },
                                     ie::Color{255, 64, 190, 255});
    Neon(kit::BindText(ui::ButtonLabel(*yes->node), MarketWordsFn(MarketText::Yes)));
    ie::Button* no = ui::TextButton(*sure, "AreusureNO", "", 290, 304, 240, 88, [access] { access->AreusureNO(); },
                                    ie::Color{60, 50, 100, 255});
    Neon(kit::BindText(ui::ButtonLabel(*no->node), MarketWordsFn(MarketText::No)));
    // ui::Modal returns the inner box that was styled above. The behaviour gets its parent, so
    // that it handles the dialog as a whole and not just the box.
    access->areusure = sure->parent();
}

} // namespace

// Builds the scene from back to front, so the backdrop must come first to lie behind the card.
void BuildBlackMarketScene(ie::Node& root) {
    Backdrop(root);
    const ui::Rect cardRect = ui::CentreX(ui::kContentArea, 700, 1080);
    ui::Card card = MarketCard(root, cardRect);
    // The stack starts 110 px down, which clears the 96 px header by 14.
    ui::Stack rows(ui::Inset(ui::Local(*card.node), 16, 110), 12);
    // Only the y of the strip is used; the chip is then centred across the card at 280 by 60.
    BalanceChip(*card.node, ui::CentredAcross(*card.node, rows.Next(60).y, 280, 60));
    // Takes what is left of the card's full height, less 16 px at the foot.
    const ui::Rect area = rows.Next(cardRect.h - rows.Top() - 16);
    // Only a stored 1 opens the market; other values show the gate. The choice is made once, while
    // building, so a change of the key shows only when the scene is built again.
    if (keys::BlackMarketAccess.Get() == 1) BuildMarket(*card.node, area);
    else BuildGate(root, *card.node, area);
}
