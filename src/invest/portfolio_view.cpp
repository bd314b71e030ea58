// The portfolio screen "Portfolio": the eleven investments as buildings along three city
// streets, the offer bubble or upgrade page of the one tapped, and the list of all of them
// that slides up from the bottom.
#include <string>

#include "base/Lang.h"
#include "core/ExtensionMethod.h"
#include "core/FalseSecondsLater.h"
#include "invest/investButton.h"
#include "invest/investSystem.h"
#include "invest/investmentAssagiYukari.h"
#include "invest/portfolio_content.h"
#include "invest/portfolio_rules.h"
#include "invest/portfolio_scenery.h"
#include "invest/portfolio_texts.h"
#include "invest/portfolio_view.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace portfolio {

namespace {

using portfolio::Text;
// Size of one building's lot. LotOf derives the gaps from the width, so a wider lot narrows them,
// and four lots have to stay within 720.
constexpr float kLotW = 156, kLotH = 170;
// The streets are 216 apart. Measured from a street's top, the pavement starts at 162 and the road
// ends at 202, which leaves 14 free before the next lot. The last road ends at 984, just above the
// card area at 990.
constexpr float kStreetTop[] = {350, 566, 782};
// The hint and every bubble and upgrade page use this same rectangle, so they lie on top of one
// another. It ends at 1174, above the bottom buttons at 1184.
constexpr ui::Rect kCardArea{16, 990, 688, 184};
// Six colours serve eleven buildings: the index wraps, so building 7 has the colour of building 1.
constexpr ie::Color kFacades[] = {{255, 224, 178, 255}, {206, 231, 255, 255}, {220, 237, 200, 255},
                                  {255, 205, 210, 255}, {225, 215, 250, 255}, {255, 243, 190, 255}};

// The screen takes pay from investSystem and not from the rules' table directly, so the offer, the
// list and the total share one source.
int DailyOf(int k) { return investSystem::DailyOf(k); }
std::string Dollars(int64_t v) { return "$" + ExtensionMethod::formatStringWithDot(v); }
// Where building k stands: four on each of the first two streets, three on the last.
ui::Rect LotOf(int k) {
    // Building 6 is on street 1 at place 1: the gap is (720 - 624) / 5 = 19.2, so x is 19.2 +
    // 175.2 = 194.4 and y is 566. Building 11 is on street 2 at place 2: with three lots the gap
    // grows to 63, so x is 63 + 2 * 219 = 501 and the row stays centred.
    const int street = (k - 1) / 4;
    const int inStreet = (k - 1) % 4;
    const int count = street < 2 ? 4 : 3;
    const float gap = (720 - count * kLotW) / (count + 1);
    return {gap + static_cast<float>(inStreet) * (kLotW + gap), kStreetTop[street], kLotW, kLotH};
}

// Adds the scenery from back to front: sky, skyline, ground, then streets and trees. It holds no
// game state, and the buildings go into a separate node added later.
void BuildCity(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = SkyBackground(root, 10, 80, ie::Color{122, 180, 240, 255}, ie::Color{196, 226, 250, 255});
    // A far skyline behind the streets.
    const float towers[][2] = {{0, 150}, {70, 210}, {150, 120}, {230, 250}, {320, 170}, {400, 230}, {490, 140}, {570, 200}, {650, 160}};
    // The second number is the height above the horizon at y 520. Each tower continues 40 below
    // it, and the ground added next starts at 520, so no gap can open at the foot.
    for (size_t i = 0; i < std::size(towers); ++i)
        ui::Group(*back, "Tower" + std::to_string(i), towers[i][0], 520 - towers[i][1], 78, towers[i][1] + 40)
            ->SetWidget<ie::Image>(ie::Color{150, 178, 214, 255}, 6);
    ui::Group(*back, "Ground", 0, 520, W, H - 520)->SetWidget<ie::Image>(ie::Color{196, 214, 176, 255});
    for (int s = 0; s < 3; ++s) {
        const float y = kStreetTop[s] + kLotH - 8;
        ui::Group(*back, "Pavement" + std::to_string(s), 0, y, W, 22)->SetWidget<ie::Image>(ie::Color{214, 214, 206, 255});
        ui::Group(*back, "Road" + std::to_string(s), 0, y + 22, W, 18)->SetWidget<ie::Image>(ie::Color{96, 104, 118, 255});
        // Eight dashes 90 apart run from x 20 to 694, which spans the 720 wide road.
        for (int d = 0; d < 8; ++d)
            ui::Group(*back, "Dash" + std::to_string(s) + "_" + std::to_string(d), 20 + 90.0f * d, y + 29, 44, 4)
                ->SetWidget<ie::Image>(ie::Color{250, 236, 160, 255});
    }
    ui::Icon(*back, "Tree0", "deciduous-tree", 0, 740, 48, 60);
    ui::Icon(*back, "Tree1", "evergreen-tree", 672, 740, 48, 60);
}

// The title and the city caption are bound to the language here, but the income label is left
// empty for PortfolioList to write.
void BuildHeader(ie::Node& root) {
    ui::Card head = ui::MakeCard(root, "Header", {10, ui::kContentTop, 700, 120});
    ui::Icon(*head.node, "Icon", "money-bag", 18, 16, 86, 86);
    Bound(ui::Text(*head.node, "Title", "", 116, 10, 360, 50, ui::text::Title, ui::color::Text, ie::Align::Left), Text::ScreenTitle)
        ->bold = true;
    // BuildScene finds this label by the name "Income". If the name changes, the list gets a null
    // pointer and the total is no longer shown.
    ie::Label* income = ui::Text(*head.node, "Income", "", 116, 62, 360, 44, ui::text::Body, ui::color::Money, ie::Align::Left);
    income->bold = true;
    ie::Button* city = ui::IconButton(*head.node, "CityButton", "cityscape", "", 500, 14, 184, 92, [] {
        SoundManager::Click();
        ie::Engine::Current().LoadScene("invest");
    }, ui::color::PanelAlt);
    city->outline = ui::color::Outline;
    city->outlineWidth = 2;
    // Moves the button's first child, its icon, to the left so that the caption fits from x 74 on.
    // This depends on the order in which IconButton creates its children.
    city->node->child(0)->SetRect(8, 14, 64, 64);
    ie::Label* cityText = ui::Text(*city->node, "Caption", "", 74, 6, 104, 80, ui::text::Small, ui::color::Text);
    cityText->bold = true;
    Bound(cityText, Text::CityButton);
}

// The offer bubble and the upgrade page of investment k, both in the card area.
void BuildPanels(ie::Node& root, investButton& b, const InvestmentLook& look) {
    // The investment number must already be set on b, because the node names, the title and the
    // pay all derive from it.
    const int k = b.investkac;
    const int D = DailyOf(k);
    // Each investment has its own bubble and page, both switched off after they are built. The
    // pointers stored in b are how the behaviour reaches them later.
    ie::Node* bubble = ui::Panel(root, "Bubble" + std::to_string(k), kCardArea, ui::color::Panel, 24);
    bubble->As<ie::Image>()->outline = ui::color::Gold;
    bubble->As<ie::Image>()->outlineWidth = 4;
    ui::Icon(*bubble, "Icon", look.picture, 20, 27, 130, 130);
    b._baslikBubble = ui::Text(*bubble, "Title", "", 170, 18, 500, 50, ui::text::Heading, ui::color::Text, ie::Align::Left);
    b._baslikBubble->bold = true;
    // The pay and its unit on one line, so the unit follows a short or a long amount.
    ie::Label* daily = ui::Text(*bubble, "Daily", "", 170, 74, 250, 40, ui::text::Body, ui::color::Money, ie::Align::Left);
    daily->bold = true;
    daily->wrap = false;
    // D is captured by value because it is a local, while the unit is looked up inside the binding
    // so that it follows the language.
    kit::BindText(daily, [D] { return Dollars(D) + " " + Say(Text::ADay); });
    // The group starts at 0, 0 with the full card size, so the button inside it uses the same
    // coordinates as the bubble's other children.
    ie::Node* area = ui::Group(*bubble, "PriceArea", 0, 0, kCardArea.w, kCardArea.h);
    b._cashareaallBubble = area;
    ie::Label* caption = nullptr;
    // TwoLineButton returns its two labels through pointers: the caption is bound to "Buy" below,
    // and the price label goes straight into b. The click handler keeps a reference to b, so the
    // behaviour has to live as long as the button; both are under the same scene root.
    ui::TwoLineButton(*area, "BuyButton", {430, 80, 238, 90}, ui::color::Good, {6, 36, 44}, &caption, &b._cashBubble,
                      [&b] { b.investButtonum(); });
    Bound(caption, Text::Buy);
    bubble->SetActive(false);
    b._investbubble = bubble;

    ie::Node* page = ui::Panel(root, "UpgradePage" + std::to_string(k), kCardArea, ui::color::Panel, 24);
    page->As<ie::Image>()->outline = ui::color::Accent;
    page->As<ie::Image>()->outlineWidth = 4;
    ui::Icon(*page, "Icon", look.picture, 20, 27, 130, 130);
    // The name is written once in the language current at build time, unlike the labels that go
    // through Bound.
    ui::Text(*page, "Title", Title(k), 170, 14, 500, 46, ui::text::Heading, ui::color::Text, ie::Align::Left)->bold = true;
    b.upgradeyazisi = ui::Text(*page, "upgradeyazisi", "", 170, 62, 250, 124, ui::text::Small, ui::color::TextMuted,
                               ie::Align::Left);
    // Here both lines of the button, the caption and the price, are handed to b, and no text is
    // set for them in this function.
    b._upgrade = ui::TwoLineButton(*page, "UpgradeButton", {430, 80, 238, 90}, ui::color::Accent, {6, 36, 44},
                                   &b.upgradebuttonyazisi, &b.upgradeFiyat, [&b] { b.Upgrade(); });
    page->SetActive(false);
    b._UpgSayfasi = page;
}

// Wires one investButton: the look data and pointers to its visible parts go in here, and the taps
// come back to its methods. The building goes under city and its panels under root, so the panels
// come after the whole city among root's children and not between two buildings.
void BuildBuilding(ie::Node& city, ie::Node& root, int k, const InvestmentLook& look, int language) {
    const ui::Rect lot = LotOf(k);
    ie::Node* n = ui::Group(city, "Investment" + std::to_string(k), lot);
    auto* b = n->AddBehaviour<investButton>();
    // Set before BuildPanels is called at the end, since that function reads it.
    b->investkac = k;
    // The place name is resolved to one language now, so the behaviour holds a plain string and
    // not the four variants.
    b->yerinismi = InLanguage(look.place, language);
    b->fan = look.fan;

    // The ring is 6 larger than the lot on each side and is added before the facade, so only its
    // edge shows as a frame.
    ie::Node* ring = ui::Panel(*n, "Selected", -6, -6, lot.w + 12, lot.h + 12, ie::Color{255, 214, 64, 255}, 24);
    b->selection = ring;
    // The facade ends 14 above the lot's bottom. The badge covers the lot's last 30, so it
    // overlaps the facade by 16 and hangs over its lower edge.
    ie::Node* facade = ui::Group(*n, "Facade", 0, 0, lot.w, lot.h - 14);
    auto* button = facade->SetWidget<ie::Button>(kFacades[(k - 1) % std::size(kFacades)], 18);
    button->outline = ie::Color{120, 132, 156, 255};
    button->outlineWidth = 2;
    button->onClick = [b] { b->Tapped(); };
    ui::Group(*facade, "Roof", 0, 0, lot.w, 18)->SetWidget<ie::Image>(ie::Color{120, 132, 156, 255}, 9);
    // Room for a name on two lines ("Музыкальная школа"), rather than one squeezed small.
    ui::Icon(*facade, "Icon", look.picture, (lot.w - 76) / 2, 20, 76, 76);
    ie::Label* name = ui::Text(*facade, "Name", Title(k), 4, 96, lot.w - 8, 44, ui::text::Tiny, ui::color::Text);
    name->bold = true;
    ie::Node* tag = ui::Panel(*n, "Badge", 22, lot.h - 30, lot.w - 44, 30, ui::color::Header, 15);
    tag->As<ie::Image>()->outlineWidth = 0;
    b->badge = ui::Text(*tag, "Text", "", 0, 0, lot.w - 44, 30, ui::text::Tiny, ui::color::TextOnDark);
    b->badge->bold = true;

    // The collect indicator over the roof: a tap collects.
    ie::Node* indicator = ui::Group(*n, "Collect", 8, -16, lot.w - 16, 50);
    // This is a button of its own beside the facade, not inside it, so a tap here runs
    // investCollect and one on the facade runs Tapped.
    auto* collect = indicator->SetWidget<ie::Button>(ui::color::Gold, 26);
    collect->outline = ie::Color{196, 140, 20, 255};
    collect->outlineWidth = 3;
    collect->onClick = [b] { b->investCollect(); };
    ui::Icon(*indicator, "Coin", "coin", 6, 5, 40, 40);
    // The label starts at 46, just where the 40 wide coin at x 6 ends.
    b->_cash = ui::Text(*indicator, "_cash", "", 46, 1, lot.w - 66, 48, ui::text::Small, ui::color::Text);
    b->_cash->bold = true;
    indicator->AddAnimator()->state = "bounce";
    b->effect = indicator;

    ie::Node* burst = ui::Group(*n, "Parasac", 20, 10, lot.w - 40, 100);
    ui::Icon(*burst, "Bills", "money-with-wings", (lot.w - 40 - 90) / 2, 0, 90, 90);
    burst->AddAnimator()->state = "bounce";
    b->parasaclast = burst;
    ie::Node* sparkle = ui::Icon(*n, "UpgEffect", "sparkles", (lot.w - 110) / 2, 10, 110, 110)->node;
    sparkle->AddAnimator()->state = "pulse";
    sparkle->AddBehaviour<FalseSecondsLater>()->seconds = 1.0f;
    b->UpgEffect = sparkle;

    BuildPanels(root, *b, look);
}

// One row of the sliding list: what each investment earns or costs, kept up to date.
class PortfolioList : public ie::Behaviour {
public:
    // Slot k - 1 belongs to investment k. The slots start null and BuildList fills them; Update
    // skips any that are still null.
    std::array<ie::Label*, kCount> state{};
    std::array<ie::Label*, kCount> sums{};
    ie::Label* income = nullptr;
    // Rebuilds the texts every frame, so purchases, upgrades, collected cash and a language change
    // show without any notification. Only owned investments count towards the total: daily amounts
    // of 1200 at multiplier 3 and 400 at multiplier 1 give 4000.
    void Update(float) override {
        int64_t daily = 0;
        for (int k = 1; k <= kCount; ++k) {
            // From the day start's copies: no store reads in a frame.
            const bool owned = *investSystem::Bought(k);
            const int U = investSystem::MultiplierOf(k);
            // Widened before the multiplication, so neither a large multiplier nor the running
            // total wraps at 32 bits.
            if (owned) daily += int64_t{DailyOf(k)} * U;
            if (ie::Label* l = state[static_cast<size_t>(k - 1)])
                l->text = owned ? Dollars(int64_t{DailyOf(k)} * U) + " " + Say(Text::ADay) + "  ·  x" + std::to_string(U)
                                : Say(Text::ForSale) + "  " + Dollars(PurchasePrice(DailyOf(k)));
            // An investment that is not owned gets an empty sum, which also clears any earlier
            // text.
            if (ie::Label* l = sums[static_cast<size_t>(k - 1)]) l->text = owned ? Dollars(*investSystem::Cash(k)) : "";
        }
        if (income) income->text = Say(Text::DailyIncome) + ": " + Dollars(daily);
    }
};

// Creates the sliding panel and hands each row's two changing labels to rows. The sliding itself
// is left to investmentAssagiYukari, which gets both end positions, both arrows and the list node
// from here.
void BuildList(ie::Node& root, PortfolioList& rows) {
    // The raised position is 1280 - 790 - 100 = 390, so the panel then ends at 1180, just above
    // the up arrow at 1184. The panel is created at the lowered position, 1280.
    constexpr float kPanelH = 790, kUpY = 1280 - kPanelH - 100, kDownY = 1280;
    ie::Node* panel = ui::Panel(root, "investmentAssagiYukari", 10, kDownY, 700, kPanelH, ui::color::Panel, 28);
    auto* slide = panel->AddBehaviour<investmentAssagiYukari>();
    slide->upY = kUpY;
    slide->downY = kDownY;
    ui::Icon(*panel, "Icon", "chart-increasing", 22, 14, 60, 60);
    Bound(ui::Text(*panel, "Title", "", 96, 16, 480, 56, ui::text::Heading, ui::color::Text, ie::Align::Left), Text::MyBusinesses)
        ->bold = true;
    ie::Button* down = ui::IconButton(*panel, "DownArrow", "downwards-button", "", 610, 10, 70, 70, [slide] { slide->Assagiin(); });
    slide->downArrow = down->node;
    ie::Node* listNode = ui::Group(*panel, "List", 10, 90, 680, kPanelH - 100);
    listNode->SetWidget<ie::ScrollList>()->color = ie::Color{0, 0, 0, 0};
    const auto& looks = Loaded().investments;
    for (int k = 1; k <= kCount; ++k) {
        // Rows are 56 high and 62 apart, so the eleventh ends at 676, inside the list's height of
        // 690.
        const float y = static_cast<float>(k - 1) * 62;
        ie::Node* row = ui::Panel(*listNode, "Row" + std::to_string(k), 0, y, 680, 56, k % 2 ? ui::color::PanelAlt : ui::color::Panel, 12);
        row->As<ie::Image>()->outlineWidth = 0;
        ui::Icon(*row, "Icon", looks[static_cast<size_t>(k - 1)].picture, 8, 4, 48, 48);
        ie::Label* title = ui::Text(*row, "Title", Title(k), 66, 2, 226, 52, ui::text::Small, ui::color::Text, ie::Align::Left);
        title->bold = true;
        title->wrap = false; // a long name shrinks on its line, clear of the state beside it
        // The columns do not overlap: title 66 to 292, state 300 to 560, sum 560 to 672.
        rows.state[static_cast<size_t>(k - 1)] =
            ui::Text(*row, "State", "", 300, 2, 260, 52, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left);
        ie::Label* sum = ui::Text(*row, "Sum", "", 560, 2, 112, 52, ui::text::Small, ui::color::Money, ie::Align::Right);
        sum->bold = true;
        rows.sums[static_cast<size_t>(k - 1)] = sum;
    }
    slide->list = listNode;
    // The up arrow is attached to root and not to the panel, so it keeps its place while the panel
    // slides. The down arrow travels with the panel.
    ie::Button* up = ui::IconButton(root, "UpArrow", "upwards-button", "", 616, 1184, 84, 84, [slide] { slide->YukariCik(); });
    up->outline = ui::color::Outline;
    up->outlineWidth = 2;
    slide->upArrow = up->node;
}

// Builds the whole screen each time the scene is loaded. The order matters: the header must exist
// before its income label is looked up, and the list is built last so that its panel comes after
// the city and the cards.
void BuildScene(ie::Node& root) {
    const Content& content = Loaded();
    const int language = Lang::Get().number();
    // This value is static and survives a scene change, so it is set back to 0 before new
    // buildings replace those of an earlier visit.
    investSystem::bubbleackapa = 0;
    BuildCity(root);
    BuildHeader(root);
    // The hint fills the card area while no panel is open. It is added before the bubbles and
    // pages, which take the same place.
    ie::Node* hint = ui::Panel(root, "Hint", kCardArea, ie::Color{255, 255, 255, 200}, 24);
    hint->As<ie::Image>()->outlineWidth = 0;
    ie::Label* hintText = Bound(ui::Text(*hint, "Text", "", 30, 20, kCardArea.w - 60, kCardArea.h - 40, ui::text::Body,
                                         ui::color::TextMuted),
                                Text::ScreenLine);
    hintText->bold = true;
    // The group covers the whole canvas from 0, 0, so the positions from LotOf are canvas
    // positions.
    ie::Node* city = ui::Group(root, "City", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    // The index is valid because ReadContent rejects a file that does not have exactly kCount
    // investments.
    for (int k = 1; k <= kCount; ++k) BuildBuilding(*city, root, k, content.investments[static_cast<size_t>(k - 1)], language);

    ui::BackToOfficeButton(root, {20, 1184, 580, 84});

    // The updater has a node of its own, apart from the sliding panel, because it also writes the
    // header's total.
    auto* rows = root.CreateChild("PortfolioList")->AddBehaviour<PortfolioList>();
    rows->income = root.FindDescendant("Income") ? root.FindDescendant("Income")->As<ie::Label>() : nullptr;
    BuildList(root, *rows);
}

} // namespace

void RegisterPortfolioScene(ie::Engine& engine) { engine.RegisterScene(kPortfolioScene, BuildScene); }

} // namespace portfolio
