// The llama gift's panel (the llama, its bar, the gift box and the win card) and the gift
// button's countdown, hint and due marker on the bottom bar.
#include <cmath>
#include <string>

#include "base/Lang.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "rewards/DailyRewardController.h"
#include "rewards/GiftBox.h"
#include "rewards/RewardAdsManager.h"
#include "rewards/RewardBonusesBar.h"
#include "rewards/RewardUiController.h"
#include "rewards/rewards.h"
#include "rewards/rewards_texts.h"
#include "ui/bottom_bar_view.h"

namespace rewards {

namespace {

// A fully transparent fill lets the llama's group act as a button without drawing a box around the
// picture.
constexpr ie::Color kClear{0, 0, 0, 0};
constexpr ie::Color kWarm{255, 236, 196, 255};

// The rays behind the llama turn slowly.
class Sunburst : public ie::Behaviour {
public:
    // At 12 degrees a second one turn takes 30 s. The remainder keeps the angle below 360, so it
    // does not grow and lose float precision in a long session.
    void Update(float dt) override { node()->rotation = std::fmod(node()->rotation + 12.0f * dt, 360.0f); }
};

using ui::Animated;

// The bars are as long as the full diameter and 44 wide, starting at r - 22 so that they cross the
// middle. Eight steps of 22.5 degrees cover half a turn, and the two ends of the bars make sixteen
// rays. The callers' cx and cy are the centre.
void Rays(ie::Node& panel, RewardUiController& c, float cx, float cy, float r) {
    ie::Node* sun = ui::Group(panel, "sunburst", cx - r, cy - r, 2 * r, 2 * r);
    for (int i = 0; i < 8; ++i) {
        ie::Node* ray = ui::Group(*sun, "Ray" + std::to_string(i), r - 22, 0, 44, 2 * r);
        ray->SetWidget<ie::Image>(i % 2 ? ie::Color{255, 214, 120, 120} : ie::Color{255, 190, 90, 90}, 22);
        ray->rotation = 22.5f * static_cast<float>(i);
    }
    // The core is centred because 0.35 + 1.3 + 0.35 is 2, the full width in units of r. A corner
    // radius of half its size makes it a disc.
    ui::Group(*sun, "Core", r * 0.35f, r * 0.35f, r * 1.3f, r * 1.3f)->SetWidget<ie::Image>(kWarm, r * 0.65f);
    sun->AddBehaviour<Sunburst>();
    c.sunburst = sun;
}

// Texts are created empty. The controller's Start binds _youwon and _birsaatsonra, and its payout
// writes rewardText and extraText. For w = 600 the card is 520 wide and its texts 480, which
// leaves 20 on both sides.
void WinCard(ie::Node& panel, RewardUiController& c, float w) {
    ie::Node* won = ui::Panel(panel, "Won", 40, 416, w - 80, 224, ie::Color{255, 250, 236, 255}, 24);
    won->As<ie::Image>()->outline = ui::color::Gold;
    won->As<ie::Image>()->outlineWidth = 4;
    c._youwon = ui::Text(*won, "_youwon", "", 20, 8, w - 120, 50, ui::text::Heading, ui::color::Warn);
    c._youwon->bold = true;
    c.rewardText = ui::Text(*won, "rewardText", "", 20, 56, w - 120, 60, ui::text::Title, ui::color::Money);
    c.rewardText->bold = true;
    c.extraText = ui::Text(*won, "extraText", "", 20, 114, w - 120, 36, ui::text::Small, ui::color::Text);
    c._birsaatsonra = ui::Text(*won, "_birsaatsonra", "", 20, 160, w - 120, 44, ui::text::Small, ui::color::TextMuted);
    c.won = won;
    won->SetActive(false);
}

// Builds the panel with its controller and fills the controller's pointers as the widgets are
// made. The button callbacks keep the raw controller pointer, which works because the controller
// sits on the same panel as the buttons. The panel is switched off last and returned for the gift
// button to use.
ie::Node* BuildPanel(ie::Node& root) {
    const float W = ie::kCanvasWidth;
    constexpr float kW = 600, kH = 760;
    ie::Node* panel = ui::Panel(root, "LlamaGiftPanel", (W - kW) / 2, 240, kW, kH);
    auto* c = panel->AddBehaviour<RewardUiController>();
    c->_anim = panel->AddAnimator();

    ie::Label* title = kit::BindText(ui::Text(*panel, "Title", "", 30, 20, kW - 140, 60, ui::text::Title, ui::color::Text),
                                     [] { return NavString(NavText::LlamaTitle); });
    title->bold = true;
    title->wrap = false;
    // Made before the llama so that the rays are drawn behind it.
    Rays(*panel, *c, kW / 2, 270, 190);

    // The llama takes the taps; it squashes with each.
    ie::Node* llama = ui::Group(*panel, "Llama", 170, 140, 260, 260);
    llama->SetWidget<ie::Button>(kClear)->onClick = [c] { c->lamaclicker(); };
    // The idle animation runs on the child picture while the controller's Bounce scales the parent
    // group, so the two do not overwrite each other's scale.
    Animated(ui::Icon(*llama, "Figure", "llama", 0, 0, 260, 260)->node, "bounce", 0.7f);
    c->llama = llama;
    ie::Node* hearts = ui::Group(*panel, "Hearts", 230, 230, 140, 100);
    // This emitter is not started here: Bounce plays it on a tap and stops it when the taps end.
    ui::Emitter(*hearts, "red-heart", 6, 0.9f, {0, -180}, 90);
    c->hearts = hearts;
    ie::Node* box = Animated(ui::Icon(*panel, "animatedGiftBox", "wrapped-gift", 440, 300, 110, 110)->node, "pulse", 1.4f);
    c->animatedGiftBox = box;
    ie::Node* burst = ui::Group(*panel, "Burst", 120, 120, 360, 300);
    ui::Icon(*burst, "PopperL", "party-popper", 0, 150, 110, 110);
    ui::Icon(*burst, "PopperR", "confetti-ball", 250, 150, 110, 110);
    // Started at build time, though its parent stays off until the controller switches the burst
    // on.
    ui::Emitter(*burst, "sparkles", 24, 1.2f, {0, -200}, 260)->Play();
    burst->SetActive(false);
    c->burst = burst;

    c->_lama = ui::Bar(*panel, "_lama", 80, 440, kW - 160, 38, ui::color::Warn);
    kit::BindText(ui::Text(*panel, "LlamaTapHint", "", 40, 486, kW - 80, 40, ui::text::Body, ui::color::Text),
                  [] { return RewardWords(RewardText::TapLlama); })
        ->bold = true;
    kit::BindText(ui::Text(*panel, "Text", "", 40, 530, kW - 80, 100, ui::text::Small, ui::color::TextMuted),
                  [] { return NavString(NavText::LineLlama); });
    // Built after the bar and the hints so that it covers them: the card spans 416 to 640, the bar
    // starts at 440 and the lower text ends at 630. The OK button starts at 650 and stays
    // reachable.
    WinCard(*panel, *c, kW);

    ie::Button* ok = ui::TextButton(*panel, "OkButton", "", ui::CentredAcross(*panel, kH - 110, 240, 80), [c] { c->Close(); });
    kit::BindText(ui::ButtonLabel(*ok->node), [] { return NavString(NavText::Ok); });
    constexpr float kClose = 64;
    // The button starts at x = 522, to the right of the title, which ends at 490.
    ie::Node* x = ui::Group(*panel, "CloseButton", kW - kClose - 14, 14, kClose, kClose);
    auto* xb = x->SetWidget<ie::Button>(ui::color::Panel, kClose / 2);
    xb->outline = ui::color::Outline;
    xb->outlineWidth = 3;
    xb->onClick = [c] { c->Close(); };
    ui::Icon(*x, "Icon", "cross-mark", 16, 16, kClose - 32, kClose - 32);
    x->tag = "close";
    panel->SetActive(false);
    return panel;
}

// The countdown pill and the due marker on the gift button, the hint above the bar.
void BuildGiftButton(ie::Node& root, ie::Node& panel) {
    ie::Node* button = root.FindDescendant("BottomButtons");
    button = button ? button->FindChild("LlamaButton") : nullptr;
    // The bottom bar must already be under root. Without its llama button there is no GiftBox,
    // countdown or hint, and the panel stays hidden with nothing here to open it.
    if (!button) return;
    auto* gift = button->AddBehaviour<GiftBox>();
    gift->dailyRewardBtn = button;
    gift->rewardUI = &panel;
    if (auto* b = button->As<ie::Button>()) b->onClick = [gift] { gift->GrabDailyReward(); };

    // The pill is 4 wider than the button on both sides and sticks out 16 above it. Its size comes
    // from button->size, so the button must have its final width by now.
    ie::Node* pill = ui::Panel(*button, "GiftCountdown", -4, -16, button->size.x + 8, 28, ui::color::Header, 14);
    pill->As<ie::Image>()->outlineWidth = 0;
    gift->dailyRewardBtnText = ui::Text(*pill, "Text", "0", 2, 1, button->size.x + 4, 26, 15, ui::color::TextOnDark);
    gift->dailyRewardBtnText->bold = true;
    gift->dailyRewardBtnText->wrap = false;
    ie::Node* ready = Animated(ui::Icon(*button, "_ready", "sparkles", button->size.x - 30, 14, 36, 36)->node, "pulse", 2.0f);
    gift->_ready = ready;

    const float top = ie::kCanvasHeight - ui::kBottomBarHeight;
    // The hint is 70 high and starts 196 above the bottom bar, which leaves 126 between them.
    ie::Node* hint = ui::Panel(root, "GiftNotYet", 250, top - 196, 462, 70, ui::color::Header, 30);
    hint->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*hint, "Icon", "hourglass-not-done", ui::LeadingIcon(*hint, 14, 44));
    ie::Label* text = ui::Text(*hint, "Text", "", 66, 4, 384, 62, ui::text::Small, ui::color::TextOnDark, ie::Align::Left);
    text->bold = true;
    // The sentence is put together inside the binding, so an evaluation uses the current language
    // and the time left at that moment.
    kit::BindText(text, [] {
        return RewardWords(RewardText::NotYet) + " " + DailyRewardController::CountdownText(DailyRewardController::TimeUntilReward());
    });
    hint->SetActive(false);
    gift->rewardtimer = hint;
}

} // namespace

// Covers the four classes named here; VideoRewardManager has a ResetStatics of its own, which is
// not called from this one.
void ResetStatics() {
    DailyRewardController::ResetStatics();
    RewardUiController::ResetStatics();
    RewardAdsManager::ResetStatics();
    RewardBonusesBar::ResetStatics();
}

void BuildLlamaGift(ie::Node& root) {
    // The interval and the range the office is composed with.
    const RewardsContent& c = Settings();
    // The settings are copied before the controller is added, so that its own start-up code
    // already finds these values.
    DailyRewardController::rewardIntervalHours = c.intervalHours;
    DailyRewardController::rewardIntervalMinutes = c.intervalMinutes;
    DailyRewardController::rewardIntervalSeconds = c.intervalSeconds;
    DailyRewardController::minRewardValue = c.minRewardValue;
    DailyRewardController::maxRewardValue = c.maxRewardValue;
    root.CreateChild("DailyRewardController")->AddBehaviour<DailyRewardController>();
    // The panel comes first because the gift button's GiftBox keeps a pointer to it.
    ie::Node* panel = BuildPanel(root);
    BuildGiftButton(root, *panel);
}

} // namespace rewards
