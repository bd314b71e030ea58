// The investment screen: the city's skyline of what is built, then the twenty-eight rows,
// each locked until the one above is built.
#include "invest/invest.h"
#include "invest/maps.h"

#include <functional>
#include <string>

#include "base/Lang.h"
#include "core/ShortScaleString.h"
#include "invest/YatirimKazancTek.h"
#include "invest/YatirimSatinAlUpgEt.h"
#include "invest/city_content.h"
#include "invest/city_rules.h"
#include "invest/city_texts.h"
#include "invest/investPackages.h"
#include "invest/investSystem.h"
#include "invest/OfflineinvestEarningsOffer.h"
#include "invest/offline_view.h"
#include "invest/portfolio_content.h"
#include "invest/portfolio_texts.h"
#include "invest/portfolio_view.h"
#include "invest/valley_view.h"
#include "kit/SoundManager.h"
#include "kit/level_card_view.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace city {

namespace {

constexpr float kListX = 10, kListY = 300, kListW = 700, kListBottom = 1170;
constexpr float kRowW = 680, kRowH = 150, kRowGap = 12, kSkylineH = 190;
// Shared by the build and upgrade buttons, so caption and price sit at the same height in both
// states of a row.
constexpr ui::TwoLines kButtonLines{8, 36, 46}; // caption and amount in the two-line buttons

// Lays out one lot per investment and hands the pictures to investPackages, which later switches
// them on by index; the order of rows here therefore decides which picture a given built count
// reveals.
void BuildSkyline(ie::Node& list) {
    ui::Card sky = ui::MakeCard(list, "investPackages", {10, 0, kRowW, kSkylineH}, ie::Color{226, 240, 252, 255});
    auto* pictures = sky.node->AddBehaviour<investPackages>();
    kit::BindText(ui::Text(*sky.node, "Title", "", 20, 8, 400, 36, ui::text::Body, ui::color::Text, ie::Align::Left),
                  [] { return Say(Text::YourCity); })
        ->bold = true;
    const auto& rows = Rows();
    // Two lines of 14 lots hold the 28 pictures: two heights of 62 and a gap of 6 fill the 130
    // units exactly.
    ui::Grid grid{{20, 50, kRowW - 40, 130}, 14, 4, 62, 6};
    // Stops at the shorter of the picture array and the loaded rows, so a shorter content list
    // leaves null entries, which CheckFalse skips.
    for (size_t k = 0; k < pictures->invs.size() && k < rows.size(); ++k) {
        const ui::Rect cell = grid.Cell(static_cast<int>(k));
        ie::Node* lot = ui::Group(*sky.node, "Lot" + std::to_string(k + 1), cell);
        lot->SetWidget<ie::Image>(ie::Color{200, 218, 236, 255}, 12);
        pictures->invs[k] = ui::Icon(*lot, "invs" + std::to_string(k + 1), rows[k].picture, 3, 6, cell.w - 6, cell.w - 6)->node;
        // Only the picture is hidden; its lot stays visible as an empty plot until the investment
        // is built.
        pictures->invs[k]->SetActive(false);
    }
}

// Builds all three states of a row, built, for sale and locked, on top of each other in one card,
// and gives YatirimSatinAlUpgEt the pointers to switch between them. n counts from 1, so 0 would
// index far outside the content.
void BuildRow(ie::Node& list, int n, float y) {
    const RowConfig& cfg = Rows()[static_cast<size_t>(n - 1)];
    // The language is read once here, so the names taken from cfg are plain strings fixed at build
    // time, unlike the captions that go through BindText.
    const int language = Lang::Get().number();
    ui::Card card = ui::MakeCard(list, "Invest" + std::to_string(n), {10, y, kRowW, kRowH}, ui::color::Panel,
                                 ui::kRadius, 10);
    auto* row = card.node->AddBehaviour<YatirimSatinAlUpgEt>();
    row->ilkkazandirdigipara = cfg.firstDayEarning;
    row->BuildaWhat = cfg.Name(language);

    ie::Node* art = ui::Group(*card.node, "Picture", 12, 16, 112, 112);
    art->SetWidget<ie::Image>(ie::Color{226, 240, 252, 255}, 56);
    ui::Icon(*art, "Icon", cfg.picture, 12, 12, 88, 88);
    ui::Text(*card.node, "Number", std::to_string(n), 12, 6, 36, 30, ui::text::Tiny, ui::color::TextMuted);

    // Built: name, level, the day's pay, the day and milestone bars, the upgrade button.
    ie::Node* up = ui::Group(*card.node, "UpgradeArea", 0, 0, kRowW, kRowH);
    row->_upgradearea = up;
    row->_isim2 = ui::Text(*up, "Name", "", 138, 8, 300, 38, ui::text::Body, ui::color::Text, ie::Align::Left);
    row->_isim2->bold = true;
    // Fills the upgrade widgets of the row from a list of rectangles; the last of them matches the
    // build button's {462, 44, 208, 94}, so the button keeps its place when the row changes state.
    kit::BuildUpgradeParts(*row, *up, {{138, 50, 70, 30}, {204, 48, 70, 32}, {272, 48, 170, 32}, {462, 44, 208, 94}, kButtonLines});
    row->_second = ui::Text(*up, "Day", "", 138, 84, 300, 24, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left);
    row->_cashaktifSlider = ui::Bar(*up, "DayBar", 214, 90, 230, 12, ui::color::Accent);
    row->_milstoneSlider = ui::Bar(*up, "MilestoneBar", 138, 116, 306, 10, ui::color::Gold);

    // Not built: what to build and its price, or the level it needs.
    ie::Node* build = ui::Group(*card.node, "BuildArea", 0, 0, kRowW, kRowH);
    row->_satinalarea = build;
    row->_isim1 = ui::Text(*build, "Name", "", 138, 10, 310, 80, ui::text::Small, ui::color::Text, ie::Align::Left);
    row->_isim1->bold = true;
    ui::Text(*build, "Offer", MoneyText(static_cast<double>(cfg.firstDayEarning)), 138, 94, 160, 34, ui::text::Body,
             ui::color::Money, ie::Align::Left)
        ->bold = true;
    kit::BindText(ui::Text(*build, "OfferUnit", "", 300, 96, 150, 30, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left),
                  [] { return Say(Text::DailyPay); });
    ie::Label* buildCaption = nullptr;
    // The builder hands back two labels through pointers: the caption, bound just below, and the
    // price, which goes straight into the row. The tap handler may hold the raw row pointer
    // because the button sits under the card that carries the row.
    row->_satinalbutton = ui::TwoLineButton(*build, "BuildButton", {462, 44, 208, 94}, ui::color::Good, kButtonLines, &buildCaption,
                                        &row->_satinalmafiyati, [row] {
                                            SoundManager::Click();
                                            row->SatinAl();
                                        });
    kit::BindText(buildCaption, [] { return Say(Text::Build); });

    // Attached to the card and not to either area, so hiding the upgrade or build area does not
    // hide the stars.
    row->stars = ui::StarRow(*card.node, 462, 8, 28);
    kit::BuildPayFloat(*row, *card.node, {0, 44, 136, 30});

    // Created after the other parts so that it covers the whole card, stars included.
    ie::Node* locked = ui::Panel(*card.node, "Locked", 0, 0, kRowW, kRowH, ie::Color{236, 241, 248, 255}, ui::kRadius);
    // The cover takes the taps itself, so the build button underneath cannot be pressed while the
    // row is locked.
    locked->As<ie::Image>()->raycastTarget = true;
    ui::Icon(*locked, "Icon", "locked", 530, 40, 70, 70);
    ui::Text(*locked, "Name", cfg.Name(language), 138, 30, 360, 40, ui::text::Body, ui::color::TextMuted, ie::Align::Left);
    ui::Text(*locked, "Level", LevelRequiredText(RequiredLevel(n)), 138, 74, 360, 34, ui::text::Small, ui::color::TextMuted,
             ie::Align::Left);
    row->_locked = locked;
}

void BuildScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ui::Group(root, "Background", 0, 0, W, H)->SetWidget<ie::Image>(ie::Color{214, 232, 244, 255});

    ui::Card head = ui::MakeCard(root, "Header", {10, ui::kContentTop, 700, 108});
    ui::Icon(*head.node, "Icon", "chart-increasing", 20, 14, 80, 80);
    kit::BindText(ui::Text(*head.node, "Title", "", 116, 10, 380, 50, ui::text::Title, ui::color::Text, ie::Align::Left),
                  [] { return NavString(NavText::TitleInvest); })
        ->bold = true;
    kit::BindText(ui::Text(*head.node, "Line", "", 116, 58, 380, 40, ui::text::Small, ui::color::TextMuted,
                           ie::Align::Left),
                  [] { return NavString(NavText::LineInvest); });
    // The button gets an empty text of its own; its wording is the separate Caption label below,
    // which leaves room for the icon on the left.
    ie::Button* portfolioButton = ui::IconButton(*head.node, "PortfolioButton", "money-bag", "", 500, 8, 184, 92, [] {
        SoundManager::Click();
        ie::Engine::Current().LoadScene(portfolio::kPortfolioScene);
    }, ui::color::PanelAlt);
    portfolioButton->outline = ui::color::Outline;
    portfolioButton->outlineWidth = 2;
    // Relies on the icon being the button's first child; if IconButton's child order changes, this
    // resizes the wrong node.
    portfolioButton->node->child(0)->SetRect(8, 14, 64, 64);
    ie::Label* caption = kit::BindText(ui::Text(*portfolioButton->node, "Caption", "", 72, 6, 100, 80, ui::text::Small, ui::color::Text),
                                       [] { return portfolio::Say(portfolio::Text::PortfolioButton); });
    caption->bold = true;
    caption->wrap = false; // one word: smaller rather than broken

    ie::Node* listNode = ui::Group(root, "InvestList", kListX, kListY, kListW, kListBottom - kListY);
    // A fully transparent list colour lets the screen's background show between the cards.
    listNode->SetWidget<ie::ScrollList>()->color = ie::Color{0, 0, 0, 0};
    BuildSkyline(*listNode); // position 0: the rows stand at positions 1 to 28
    const int count = static_cast<int>(Rows().size());
    // Row 1 starts at 190 + 12 = 202 and each further row 150 + 12 = 162 lower, so row 2 stands at
    // 364 and row 28 at 4576, reached by scrolling.
    for (int n = 1; n <= count; ++n)
        BuildRow(*listNode, n, kSkylineH + kRowGap + static_cast<float>(n - 1) * (kRowH + kRowGap));

    ui::BackToOfficeButton(root);
}

} // namespace

// Hands the builders to the engine by name. The portfolio registration belongs here too, because
// the header button loads that scene by its name.
void Register(ie::Engine& engine) {
    RegisterPayerPrefab(engine);
    engine.RegisterScene("invest", BuildScene);
    portfolio::RegisterPortfolioScene(engine);
    offline::RegisterOfflinePrefabs(engine);
    portfolio::RegisterValleyScene(engine);
    maps::RegisterMapScenes(engine);
}

// Sets up the earners that must outlive a scene change; investSystem is placed under the engine's
// persistent root.
void KeepPayers() {
    KeepPayerContainer();
    portfolio::KeepSystem();
}

// Stops at the first failure: if the city content does not load, the portfolio content is not
// tried and error is left as the first loader set it.
bool LoadAllContent(std::string* error) { return LoadContent(error) && portfolio::LoadContent(error); }

// Static state outlives the scenes, so it has to be cleared explicitly; a new class here with
// static state needs its own call.
void ResetStatics() {
    investSystem::ResetStatics();
    OfflineinvestEarningsOffer::ResetStatics();
}

} // namespace city
