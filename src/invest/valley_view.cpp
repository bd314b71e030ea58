/*
 * Builds the valley screen: a backdrop, a header with the Silicon level, and a scrolling list with
 * one card for each building in the loaded content. BuildRow copies price and pay into a
 * ValleyBuildingRow and gives it the labels, button and marks it works with; buying goes through
 * that behaviour. The level chip watches a GameManager value each frame, so the builder itself
 * keeps no state.
 */
#include "invest/valley_view.h"

#include <string>

#include "base/Lang.h"
#include "core/ExtensionMethod.h"
#include "core/FalseSecondsLater.h"
#include "core/GameManager.h"
#include "invest/ValleyBuildingRow.h"
#include "invest/portfolio_content.h"
#include "invest/portfolio_rules.h"
#include "invest/portfolio_scenery.h"
#include "invest/portfolio_texts.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace portfolio {

namespace {

// Rows repeat every 150, so the maximum of 13 buildings needs 12 * 150 + 138 = 1938, far more than
// the 750 between the list's top at 420 and its end at 1170. That is why the list scrolls.
constexpr float kRowH = 138, kRowGap = 12, kListTop = 420;

void BuildBackdrop(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = SkyBackground(root, 8, 40, ie::Color{255, 196, 140, 255}, ie::Color{255, 232, 200, 255});
    ui::Icon(*back, "Sun", "sun", 520, 200, 120, 120);
    const ie::Color hills[] = {{120, 178, 110, 255}, {96, 156, 92, 255}};
    // Both hills are 400 high with a corner radius of 200, which rounds their tops fully. They
    // reach far below y 470, where the ground added after them covers the rest.
    ui::Group(*back, "HillFar", -200, 380, 700, 400)->SetWidget<ie::Image>(hills[0], 200);
    ui::Group(*back, "HillNear", 260, 400, 700, 400)->SetWidget<ie::Image>(hills[1], 200);
    ui::Group(*back, "Ground", 0, 470, W, H - 470)->SetWidget<ie::Image>(ie::Color{226, 236, 220, 255});
}

// Makes the card for building i. The name is resolved here once, while the pay and state labels
// stay empty and are passed to the row behaviour.
void BuildRow(ie::Node& list, int i, const ValleyBuilding& b, int language) {
    const float y = static_cast<float>(i) * (kRowH + kRowGap);
    ui::Card card = ui::MakeCard(list, "Building" + std::to_string(i), {0, y, 680, kRowH}, ui::color::Panel, ui::kRadius, 10);
    auto* row = card.node->AddBehaviour<ValleyBuildingRow>();
    // The position in the content's valley array is the building's identity, so reordering that
    // array changes which building an index means.
    row->index = i;
    row->price = b.price;
    row->daily = b.daily;
    ie::Node* art = ui::Group(*card.node, "Picture", 12, 13, 112, 112);
    art->SetWidget<ie::Image>(ie::Color{222, 236, 250, 255}, 56);
    ui::Icon(*art, "Icon", b.picture, 14, 14, 84, 84);
    ui::Text(*card.node, "Name", InLanguage(b.name, language), 140, 12, 320, 44, ui::text::Body, ui::color::Text, ie::Align::Left)
        ->bold = true;
    row->payLabel = ui::Text(*card.node, "Pay", "", 140, 58, 320, 38, ui::text::Body, ui::color::Money, ie::Align::Left);
    row->payLabel->bold = true;
    row->stateLabel = ui::Text(*card.node, "State", "", 140, 96, 320, 30, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    ie::Label* caption = nullptr;
    ie::Label* amount = nullptr;
    // The handler captures the row pointer by value, since the local variable is gone by the time
    // of a tap. The row sits on the card that contains the button, so the two share a lifetime.
    row->buyButton = ui::TwoLineButton(*card.node, "BuyButton", {470, 24, 198, 90}, ui::color::Good, {6, 36, 44}, &caption,
                                       &amount, [row] {
                                           SoundManager::Click();
                                           row->Buy();
                                       });
    Bound(caption, Text::Buy);
    // A price has no words to translate, so it is set once and not bound.
    amount->text = "$" + ExtensionMethod::formatStringWithDot(int64_t{b.price});
    // The mark lies within the area of the buy button, so the two are meant as alternatives; the
    // row behaviour receives both pointers.
    ie::Node* owned = ui::Icon(*card.node, "Owned", "check-mark-button", 536, 32, 72, 72)->node;
    row->ownedMark = owned;
    ie::Node* burst = ui::Icon(*card.node, "Sparkles", "sparkles", 20, 10, 100, 100)->node;
    burst->AddAnimator()->state = "pulse";
    burst->AddBehaviour<FalseSecondsLater>()->seconds = 1.0f;
    // The burst starts switched off, so it does not play when the screen opens.
    burst->SetActive(false);
    row->buyBurst = burst;
}

// The Silicon level chip: what the black market's upgrade adds to every building's pay.
class SiliconChip : public ie::Behaviour {
public:
    ie::Label* label = nullptr;
    void Update(float) override {
        // The text is rebuilt only when the level differs from the one last shown, which spares a
        // string build in every frame.
        if (label && shown_ != GameManager::MarketSliconUpgrade) {
            shown_ = GameManager::MarketSliconUpgrade;
            label->text = Say(Text::SiliconLevel) + ": " + std::to_string(shown_);
        }
    }

private:
    // Starts at -1 so that a level of 0 still differs on the first update and gets written.
    int shown_ = -1;
};

void BuildScene(ie::Node& root) {
    const int language = Lang::Get().number();
    BuildBackdrop(root);
    ui::Card head = ui::MakeCard(root, "Header", {10, ui::kContentTop, 700, 220});
    ui::Icon(*head.node, "Icon", "laptop", 18, 18, 90, 90);
    Bound(ui::Text(*head.node, "Title", "", 122, 12, 560, 52, ui::text::Title, ui::color::Text, ie::Align::Left), Text::ValleyTitle)
        ->bold = true;
    Bound(ui::Text(*head.node, "Line", "", 122, 66, 560, 72, ui::text::Small, ui::color::TextMuted, ie::Align::Left),
          Text::ValleyLine);
    ie::Node* chip = ui::Panel(*head.node, "SiliconChip", 122, 146, 440, 56, ui::color::PanelAlt, 28);
    ui::Icon(*chip, "Icon", "high-voltage", 12, 6, 44, 44);
    auto* level = chip->AddBehaviour<SiliconChip>();
    level->label = ui::Text(*chip, "Text", "", 64, 4, 360, 48, ui::text::Body, ui::color::Accent, ie::Align::Left);
    level->label->bold = true;

    const auto& buildings = Loaded().valley;
    // The list is wider than its 680 wide cards by the scroll bar's room, so the bar does not
    // cover them.
    ie::Node* list = ui::Group(root, "ValleyList", 20, kListTop, 680 + ui::kScrollBarRoom, 1170 - kListTop);
    list->SetWidget<ie::ScrollList>()->color = ie::Color{0, 0, 0, 0};
    for (size_t i = 0; i < buildings.size(); ++i) BuildRow(*list, static_cast<int>(i), buildings[i], language);

    ui::BackToOfficeButton(root);
}

} // namespace

void RegisterValleyScene(ie::Engine& engine) { engine.RegisterScene(kValleyScene, BuildScene); }

} // namespace portfolio
