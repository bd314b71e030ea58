// The scene "CreateGames": a header with the page's question, a row of five steps, the page
// itself and the way on, back and out. Pages: platform, category, name and icon, focus, summary.
#include "studio/wizard_view.h"

#include <string>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "core/ExtensionMethod.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "studio/AppCreateTurToogle.h"
#include "studio/AppCreateiconToggle.h"
#include "studio/CreateApplication.h"
#include "studio/FinalizeCheck.h"
#include "studio/appCreateDikkatToggle.h"
#include "studio/studio_content.h"
#include "studio/studio_look.h"
#include "studio/studio_texts.h"
#include "ui/bottom_bar_view.h"

namespace studio {

namespace {

// The way on and back sit at the foot of the screen; the way out is the header's cross, far
// from them, so a player going back a page never leaves the wizard by mistake.
constexpr float kPageTop = 420, kCardH = 700, kNextY = 1160;

std::string Money(int price) { return "$" + ExtensionMethod::formatStringWithDot(price); }

const std::string& Shown(const Option& o) { return InLanguage(o.texts); }

// An option card: the card is what the player taps, the tick box shows the choice.
template <class T> T* OptionCard(ie::Node& parent, const std::string& name, const ui::Rect& r, float tick) {
    // Builds the parts shared by all option cards and returns the behaviour, so the caller can add
    // its own data and pictures. T needs Choose() and a toggle member, as WizardOption has.
    ie::Node* card = ui::Group(parent, name, r);
    auto* b = card->SetWidget<ie::Button>(ui::color::Panel, 16);
    b->outline = ui::color::Outline;
    b->outlineWidth = 2;
    T* option = card->AddBehaviour<T>();
    // The behaviour must exist before this line, because the click holds a pointer to it. Both sit
    // on the same card node.
    b->onClick = [option] { option->Choose(); };
    // The box keeps 12 units from the card's top and right edges. Callers find it again by the
    // name "Check" to move or reorder it.
    ie::Node* box = ui::Group(*card, "Check", r.w - tick - 12, 12, tick, tick);
    auto* t = box->SetWidget<ie::Toggle>();
    t->color = ui::color::PanelAlt;
    t->cornerRadius = tick / 2;
    t->outline = ui::color::Outline;
    t->outlineWidth = 2;
    t->raycastTarget = false; // the card takes the tap
    option->toggle = t;
    return option;
}

// One builder serves both priced pages: platform decides which flag is set and how the node is
// named, row decides between the wide one-line layout and the compact grid cell.
void PricedRow(ie::Node& list, const Option& o, int index, bool platform, const ui::Rect& r, bool row) {
    auto* opt = OptionCard<AppCreateTurToogle>(list, (platform ? "Platform" : "Category") + std::to_string(index), r, 40);
    opt->platform = platform;
    opt->category = !platform;
    // The stored name goes into the option, while the label below shows the translated one, so the
    // choice doesn't depend on the language.
    opt->PlatformOrCategory = o.name;
    opt->Maliyeti = o.price;
    ie::Node& card = *opt->node();
    if (row) {
        ui::Icon(card, "Icon", o.icon, 16, (r.h - 64) / 2, 64, 64);
        // In the row layout the name ends at r.w - 264, the price runs from r.w - 260 to r.w - 70,
        // and the tick box starts at r.w - 56. Widening one of them means moving its neighbours.
        ie::Label* n = ui::Text(card, "Name", "", 96, 0, r.w - 360, r.h, ui::text::Heading, ui::color::Text, ie::Align::Left);
        n->bold = true;
        // The option is captured by copy, so the binding doesn't depend on the reference passed
        // in. The translation is picked when the function runs, not fixed while building.
        kit::BindText(n, [o] { return Shown(o); });
        ie::Label* p = ui::Text(card, "Price", Money(o.price), r.w - 260, 0, 190, r.h, ui::text::Heading, ui::color::Money,
                                ie::Align::Right);
        p->bold = true;
        opt->priceLabel = p;
        // Moves the box from the corner where OptionCard put it to the middle of the row's height:
        // with r.h = 104 its top is at 32.
        card.FindChild("Check")->SetRect(r.w - 56, (r.h - 40) / 2, 40, 40);
    } else {
        ui::Icon(card, "Icon", o.icon, 16, 14, 70, 70);
        ie::Label* n = ui::Text(card, "Name", "", 14, 86, r.w - 28, 36, ui::text::Body, ui::color::Text, ie::Align::Left);
        n->bold = true;
        kit::BindText(n, [o] { return Shown(o); });
        ie::Label* p = ui::Text(card, "Price", Money(o.price), 100, 40, r.w - 114, 40, ui::text::Body, ui::color::Money,
                                ie::Align::Right);
        p->bold = true;
        opt->priceLabel = p;
    }
}

// Positions inside a page count from the page's top, so kNextY - kPageTop = 740 puts the button at
// 1160 on the canvas, level with the Previous button. That one ends at x = 170, leaving 16 units
// before this one at 186.
ie::Button* NextButton(ie::Node& page, const std::string& name, std::function<void()> onClick, LangId text,
                       ie::Color c = ui::color::Good) {
    ie::Button* b = ui::TextButton(page, name, "", 186, kNextY - kPageTop, 524, 84, std::move(onClick), c, ui::text::Heading);
    // The label keeps the text's id and looks the words up when the binding runs, so they come
    // from the language in use then.
    kit::BindText(ui::ButtonLabel(*b->node), [text] { return Lang::Get()[text]; });
    return b;
}

// The card is 700 high and the next button starts at 740 in the page, which leaves 40 units
// between them.
ie::Node* PageCard(ie::Node& page) {
    ie::Node* card = ui::Panel(page, "Card", 10, 0, 700, kCardH);
    return card;
}

// Here n counts from 1 and only makes the node's name, while the wizard's pages array counts from
// 0: "page1" is pages[0]. Each page reaches from kPageTop to the foot of the canvas.
ie::Node* Page(ie::Node& wizard, int n) {
    return ui::Group(wizard, "page" + std::to_string(n), 0, kPageTop, ie::kCanvasWidth, ie::kCanvasHeight - kPageTop);
}

// Cards follow the order of the content file, which also gives them rising prices. They are direct
// children of one card node, so choosing one platform clears the others.
void BuildPlatformPage(CreateApplication& w, ie::Node& page) {
    ie::Node* card = PageCard(page);
    const auto& list = Content().platforms;
    for (size_t i = 0; i < list.size(); ++i)
        PricedRow(*card, list[i], static_cast<int>(i), true,
                  ui::ListRow({20, 20, 660, kCardH - 40}, static_cast<int>(i), 104, 14), true);
    // The click holds the wizard by reference. That behaviour sits on an ancestor node of this
    // page. The button is also stored in the wizard, as on the other pages.
    w.setPlatform = NextButton(page, "setPlatform", [&w] { w.Set_platform(); }, LangId::GamesSonraki);
}

// Uses the same priced option as the platform page, but in two columns of compact cells. The false
// after the index marks the options as categories.
void BuildCategoryPage(CreateApplication& w, ie::Node& page) {
    ie::Node* card = PageCard(page);
    const auto& list = Content().categories;
    const ui::Grid grid{{20, 20, 660, kCardH - 40}, 2, 16, 136, 14};
    for (size_t i = 0; i < list.size(); ++i)
        PricedRow(*card, list[i], static_cast<int>(i), false, grid.Cell(static_cast<int>(i)), false);
    w.setCategory = NextButton(page, "setCategory", [&w] { w.Set_category(); }, LangId::GamesSonraki);
}

// Holds two inputs, a typed name and an icon, with one button for both. The text field is handed
// to the wizard through namefield, and the icons are options like those on the other pages.
void BuildNamePage(CreateApplication& w, ie::Node& page) {
    ie::Node* card = PageCard(page);
    ie::Node* field = ui::Group(*card, "NameField", 30, 30, 640, 92);
    auto* input = field->SetWidget<ie::InputField>();
    input->color = ui::color::PanelAlt;
    input->cornerRadius = 16;
    input->outline = ui::color::Accent;
    input->outlineWidth = 3;
    input->characterLimit = 24;
    // The placeholder is a plain string of the field and not a label, so it is written by a watch
    // instead of BindText.
    kit::Binder(*field).Watch([input] { input->placeholder = Say(Text::NamePlaceholder); });
    w.namefield = input;
    kit::BindText(ui::Text(*card, "IconsCaption", "", 30, 146, 640, 44, ui::text::Heading, ui::color::Text, ie::Align::Left),
                  [] { return Lang::Get().GamesChooseicon(); })
        ->bold = true;
    // The icons get a group of their own, so Choose looks only at icon cards when it clears
    // siblings.
    ie::Node* icons = ui::Group(*card, "Icons", 30, 204, 640, 400);
    const auto& list = Content().icons;
    const ui::Grid grid{{0, 0, 640, 400}, 4, 16, 120, 16};
    for (size_t i = 0; i < list.size(); ++i) {
        ui::Rect r = grid.Cell(static_cast<int>(i));
        // Nodes are named from 1, in step with the icon paths: list[0] becomes "Icon1" and has the
        // path "App/icons/1".
        auto* opt = OptionCard<AppCreateiconToggle>(*icons, "Icon" + std::to_string(i + 1), r, 30);
        ui::Icon(*opt->node(), "Picture", list[i], (r.w - 84) / 2, (r.h - 84) / 2, 84, 84);
        // OptionCard made the box first, so it has index 0 and the picture 1. Moving the box to 1
        // puts it behind the picture in the order of children.
        opt->node()->FindChild("Check")->SetSiblingIndex(1); // the tick above the picture
    }
    w.setType_name = NextButton(page, "setType_name", [&w] { w.Set_name_type(); }, LangId::GamesSonraki);
}

// Focuses carry no price, so this page fills its cards itself instead of calling PricedRow. The
// option again gets the stored name and the label the translated one.
void BuildFocusPage(CreateApplication& w, ie::Node& page) {
    ie::Node* card = PageCard(page);
    const auto& list = Content().focuses;
    const ui::Grid grid{{20, 20, 660, kCardH - 40}, 2, 16, 190, 16};
    for (size_t i = 0; i < list.size(); ++i) {
        const Option& o = list[i];
        ui::Rect r = grid.Cell(static_cast<int>(i));
        auto* opt = OptionCard<appCreateDikkatToggle>(*card, "Focus" + std::to_string(i), r, 40);
        opt->dikkatadi = o.name;
        ui::Icon(*opt->node(), "Icon", o.icon, (r.w - 100) / 2, 18, 100, 100);
        ie::Label* n = ui::Text(*opt->node(), "Name", "", 10, 126, r.w - 20, 50, ui::text::Heading, ui::color::Text);
        n->bold = true;
        kit::BindText(n, [o] { return Shown(o); });
    }
    w.setDikkat = NextButton(page, "setDikkat", [&w] { w.Set_dikkat(); }, LangId::GamesSonraki);
}

void BuildSummaryPage(CreateApplication& w, ie::Node& page) {
    ie::Node* card = PageCard(page);
    // The behaviour is added first and then handed the icon and the four labels it works with.
    // Those labels are left empty here; only the caption, the hint and the button get bound texts.
    auto* check = card->AddBehaviour<FinalizeCheck>();
    kit::BindText(ui::Text(*card, "Preview", "", 30, 20, 640, 40, ui::text::Small, ui::color::TextMuted),
                  [] { return Lang::Get().GamesPreview(); });
    // The tile is centred in the 700-wide card: (700 - 200) / 2 = 250. The icon inside follows the
    // same rule, as (200 - 150) / 2 = 25.
    ie::Node* tile = ui::Panel(*card, "IconTile", (700 - 200) / 2, 68, 200, 200, ie::Color{240, 236, 255, 255}, 40);
    tile->As<ie::Image>()->outline = ie::Color{94, 72, 190, 255};
    tile->As<ie::Image>()->outlineWidth = 4;
    check->icon = ui::Icon(*tile, "Icon", "video-game", 25, 25, 150, 150);
    check->nameLabel = ui::Text(*card, "AppName", "", 30, 284, 640, 60, ui::text::Title, ui::color::Text);
    check->nameLabel->bold = true;
    check->kindLabel = ui::Text(*card, "AppKind", "", 30, 346, 640, 40, ui::text::Body, ui::color::TextMuted);
    ie::Node* costChip = ui::Panel(*card, "CostChip", 40, 404, 300, 80, ui::color::PanelAlt, 20);
    ui::Icon(*costChip, "Icon", "money-bag", 12, 14, 52, 52);
    check->costLabel = ui::Text(*costChip, "Cost", "", 70, 0, 212, 80, ui::text::Body, ui::color::Money, ie::Align::Left);
    check->costLabel->bold = true;
    check->costLabel->wrap = false; // one line, smaller when long
    ie::Node* unitChip = ui::Panel(*card, "UnitChip", 360, 404, 300, 80, ui::color::PanelAlt, 20);
    ui::Icon(*unitChip, "Icon", "high-voltage", 12, 14, 52, 52);
    check->unitLabel = ui::Text(*unitChip, "Units", "", 70, 0, 212, 80, ui::text::Body, ui::color::Accent, ie::Align::Left);
    check->unitLabel->bold = true;
    check->unitLabel->wrap = false;
    ui::Icon(*card, "HintIcon", "laptop", 40, 516, 70, 70);
    kit::BindText(ui::Text(*card, "Hint", "", 124, 506, 540, 90, ui::text::Body, ui::color::Text, ie::Align::Left),
                  [] { return Say(Text::TapToBuild); });
    // Unlike the other pages, the last one takes a text and a colour of its own, so the final step
    // stands out from the plain next buttons.
    w.setfinalize = NextButton(page, "setfinalize", [&w] { w.Set_finalize(); }, LangId::GamesBaslat, ui::color::Warn);
}

// The header's texts and the step row follow the page shown.
struct StepRow {
    ie::Label* title = nullptr;
    ie::Label* line = nullptr;
    ie::Node* prev = nullptr;
    std::array<ie::Image*, CreateApplication::kPages> dots{};
    std::array<ie::Label*, CreateApplication::kPages> numbers{};
    std::array<ie::Label*, CreateApplication::kPages> names{};
    // Links sit between steps, so there is one fewer than pages: links[k - 1] joins step k - 1 to
    // step k.
    std::array<ie::Image*, CreateApplication::kPages - 1> links{};
    // The page shown last, kept so that the header can be redrawn without being told the page
    // again.
    int page = 0;

    // Rewrites every text and colour of the header for page p, which counts from 0 and must be
    // below kPages. All the pointers above must be set first, since none is checked for null.
    void Show(int p) {
        page = p;
        const Lang& lang = Lang::Get();
        // Titles are picked by page index, as are the step names in kNames below. A page added or
        // moved needs the same change in both lists, or the index picks the wrong text or runs
        // past the end.
        static constexpr LangId kTitles[] = {LangId::GamesChoosePlatform, LangId::GamesChooseCategory,
                                             LangId::GamesOyunismine, LangId::GamesChoosePriority,
                                             LangId::GamesReadytoBuild};
        title->text = lang[kTitles[p]];
        // The player sees pages counted from 1: with five pages, p = 2 gives "Step 3/5" in
        // English. Only the platform and focus pages, 0 and 3, add a subtitle after it.
        std::string step = Say(Text::Step) + " " + std::to_string(p + 1) + "/" + std::to_string(CreateApplication::kPages);
        if (p == 0) step += "  ·  " + lang.GamesPlatformSubtitle();
        if (p == 3) step += "  ·  " + lang.GamesChooseFocussubtitle();
        line->text = step;
        static constexpr Text kNames[] = {Text::StepPlatform, Text::StepCategory, Text::StepName, Text::StepFocus,
                                          Text::StepBuild};
        for (int i = 0; i < CreateApplication::kPages; ++i) {
            const size_t k = static_cast<size_t>(i);
            const bool done = i < p, now = i == p;
            // With p = 2, dots 0 and 1 are done, dot 2 is current and the rest stay faint. The
            // links leading up to the current step, 0 and 1, count as done too.
            dots[k]->color = done ? ui::color::Good : now ? ui::color::Warn : ie::Color{255, 255, 255, 90};
            numbers[k]->text = std::to_string(i + 1);
            names[k]->text = Say(kNames[i]);
            names[k]->color = now ? ui::color::TextOnDark : ie::Color{236, 230, 255, 200};
            if (i > 0) links[k - 1]->color = i <= p ? ui::color::Good : ie::Color{255, 255, 255, 70};
        }
        // The first page has nothing to go back to, so the button is hidden there.
        prev->SetActive(p > 0);
    }
};

// Only places the parts and stores their pointers in s. Texts stay empty and colours provisional
// until StepRow::Show runs.
void BuildSteps(ie::Node& root, StepRow& s) {
    ie::Node* row = ui::Group(root, "Steps", 10, 310, 700, 100);
    const float cell = 700.0f / CreateApplication::kPages;
    // With five pages a cell is 140 wide. Link 1 then runs from 100 to 180, while the dots beside
    // it end at 99 and start at 181. Its top of 25 and height of 8 centre it at 29, the middle of
    // the 58-high dots.
    for (int i = 0; i < CreateApplication::kPages; ++i) {
        const float cx = cell * static_cast<float>(i) + cell / 2;
        if (i > 0)
            s.links[static_cast<size_t>(i - 1)] =
                ui::Group(*row, "Link" + std::to_string(i), cx - cell + 30, 25, cell - 60, 8)->SetWidget<ie::Image>(ie::Color{}, 4);
    }
    for (int i = 0; i < CreateApplication::kPages; ++i) {
        const size_t k = static_cast<size_t>(i);
        const float cx = cell * static_cast<float>(i) + cell / 2;
        ie::Node* dot = ui::Group(*row, "Step" + std::to_string(i + 1), cx - 29, 0, 58, 58);
        s.dots[k] = dot->SetWidget<ie::Image>(ui::color::Warn, 29);
        s.dots[k]->outline = ui::color::Panel;
        s.dots[k]->outlineWidth = 3;
        s.numbers[k] = ui::Text(*dot, "Number", "", 0, 0, 58, 58, ui::text::Body, ui::color::TextOnDark);
        s.numbers[k]->bold = true;
        s.names[k] = ui::Text(*row, "StepName" + std::to_string(i + 1), "", cx - cell / 2, 62, cell, 34, ui::text::Small,
                              ui::color::TextOnDark);
        s.names[k]->bold = true;
    }
}

// Builds from back to front: backdrop, header, steps, then the wizard with its pages. The header
// is linked to the wizard only at the end, when both sides are complete.
void BuildScene(ie::Node& root) {
    StudioBackdrop(root);
    ui::Card head = ui::MakeCard(root, "Header", {10, ui::kContentTop, 700, 120});
    ui::Icon(*head.node, "Icon", "joystick", 18, 16, 88, 88);
    // Shared ownership keeps the StepRow alive after this function returns, because the callbacks
    // set at the end still use it.
    auto steps = std::make_shared<StepRow>();
    constexpr float kLeaveX = 700 - 96, kTextW = kLeaveX - 16 - 120; // the words end 16 px before the cross
    steps->title = ui::Text(*head.node, "Title", "", 120, 10, kTextW, 60, ui::text::Title, ui::color::Text, ie::Align::Left);
    steps->title->bold = true;
    steps->line = ui::Text(*head.node, "Line", "", 120, 70, kTextW, 40, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    // The cross is 78 high in a header of 120, so a top of 21 centres it: (120 - 78) / 2.
    LeaveWizardButton(*head.node, kLeaveX, 21);
    BuildSteps(root, *steps);

    ie::Node* wizardNode = ui::Group(root, CreateApplication::kNodeName, 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    auto* w = wizardNode->AddBehaviour<CreateApplication>();
    // The page nodes must exist before the builders below dereference them. The builders use pages
    // 0 to 4 by fixed number, so kPages can't go below five without changing them.
    for (int i = 0; i < CreateApplication::kPages; ++i) w->pages[static_cast<size_t>(i)] = Page(*wizardNode, i + 1);
    BuildPlatformPage(*w, *w->pages[0]);
    BuildCategoryPage(*w, *w->pages[1]);
    BuildNamePage(*w, *w->pages[2]);
    BuildFocusPage(*w, *w->pages[3]);
    BuildSummaryPage(*w, *w->pages[4]);

    // Belongs to the wizard node and not to a page, so one button serves all the pages and Show
    // decides when it is visible.
    ie::Button* prev = ui::TextButton(*wizardNode, "PreviousButton", "", 10, kNextY, 160, 84, [w] { w->Previous(); },
                                      ui::color::Panel, ui::text::Body);
    prev->outline = ui::color::Outline;
    prev->outlineWidth = 2;
    kit::BindText(ui::ButtonLabel(*prev->node), [] { return "‹ " + Say(Text::Previous); });
    steps->prev = prev->node;
    // Gives the wizard a way to report the page without knowing the header. The number passed
    // counts from 0, as Show expects.
    w->onPageShown = [steps](int p) { steps->Show(p); };
    // Repeats the remembered page, so a redraw renews the translated words without sending the
    // header back to the first step.
    kit::Binder(*head.node).Watch([steps] { steps->Show(steps->page); }, false);
    // Must come after steps->prev is set, since Show uses it. It fills in the empty texts and
    // hides the Previous button for the first page.
    steps->Show(0);
}

} // namespace

// BuildScene keeps nothing between calls: each run makes its own wizard and StepRow, so no choice
// carries over through this code.
void RegisterWizardScene(ie::Engine& engine) { engine.RegisterScene("CreateGames", BuildScene); }

} // namespace studio
