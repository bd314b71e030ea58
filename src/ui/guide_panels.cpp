// The nine-step panel, the tap hint of the first work and the balloon panel.
#include <string>

#include "base/CouponShopUi.h"
#include "base/Lang.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "core/office_view.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/CloseButton.h"
#include "ui/bottom_bar_view.h"
#include "ui/guides.h"

IE_STATE_DEFINE(GuidesScript, IE_GUIDESSCRIPT_FIELDS);

// ---- the nine-step panel -----------------------------------------------------------------

void GuidesScript::Start() {
    // Once the guide was finished, or from kHiddenFromLevel on, the panel hides itself. It returns
    // before the dimming flag is raised, because Finish, which lowers it, could no longer be
    // reached.
    if (keys::GuideTaken4.Get() == 1 || GameManager::_Level >= kHiddenFromLevel) {
        node()->SetActive(false);
        return;
    }
    // Steps are numbered from 1, while the steps array starts at 0.
    bulunannokta = 1;
    BackgroundAktif::Aktif = true;
}

// Only switches the current step on; the one before it switches itself off in SelfGuide1_9. At
// step 3 the index is 2. A step number of 0 would wrap to a huge index, which the size test
// rejects.
void GuidesScript::Update(float) {
    const size_t at = static_cast<size_t>(bulunannokta - 1);
    if (at < steps.size() && steps[at] && !steps[at]->activeSelf()) steps[at]->SetActive(true);
}

// Changes nothing but the number, and the two Update methods bring the picture into line. It stops
// at 9, so a further call there has no effect.
void GuidesScript::Next() {
    SoundManager::Click();
    if (bulunannokta < kSteps) bulunannokta += 1;
}

// Undoes what Start did and stores the key, so that the next Start hides the panel at once.
void GuidesScript::Finish() {
    SoundManager::Click();
    if (steps.back()) steps.back()->SetActive(false);
    node()->SetActive(false);
    BackgroundAktif::Aktif = false;
    keys::GuideTaken4.Set(1);
}

// A step knows its number from its place among its siblings: the third child has index 2 and stays
// only while the number is 3. The "Steps" node must therefore hold nothing but the steps, in
// order.
void SelfGuide1_9::Update(float) {
    if (GuidesScript::bulunannokta != node()->siblingIndex() + 1) node()->SetActive(false);
}

// ---- the tap hint ------------------------------------------------------------------------

void tapguide::Start() {
    if (keys::TapGuideM2.Get() == 1) Remove();
}

// Checks about every 0.3 seconds instead of at each update. The experience must be above 1, so
// exactly 1 does not end the hint. The key is read after it may have been set, so the removal
// follows in the same pass.
void tapguide::Update(float dt) {
    timer_ += dt;
    if (timer_ < 0.3f) return;
    timer_ = 0;
    // The office shows the hint while a task runs; this ends it after the first experience.
    if (GameManager::isAlindimi && GameManager::_Exp > 1) keys::TapGuideM2.Set(1);
    if (keys::TapGuideM2.Get() == 1) Remove();
}

// The office view's pointer to the hint is cleared before the hint is destroyed, or the view would
// keep a pointer to a dead node. Clearing the own pointer keeps a second call from destroying the
// hint twice.
void tapguide::Remove() {
    if (hint) {
        if (ie::Node* office = hint->parent())
            if (auto* view = office->GetBehaviour<OfficeView>(); view && view->tapHint == hint) view->tapHint = nullptr;
        ie::Engine::Current().Destroy(hint);
        hint = nullptr;
    }
    ie::Engine::Current().Destroy(node());
}

// ---- the balloon panel -------------------------------------------------------------------

void MapBaloonGuideUi::OnEnable() {
    // The texts are written each time the panel is enabled, so language and coupon count are those
    // of the moment it opens; with 12 coupons the preview ends in ": 12". Missing labels are
    // skipped.
    const Lang& lang = Lang::Get();
    if (title) title->text = lang[LangId::Balonguidetitle];
    if (subtitle) subtitle->text = lang[LangId::Balonguidesubtitle];
    if (preview) preview->text = lang[LangId::CouponsPreviewTitle] + ": " + std::to_string(CouponShopUi::alinacakCoupon);
    if (button) button->text = lang[LangId::Balonguidebtntext];
}

namespace {

// The number in a LangId name is not the step number: step 1 shows Guide7 and step 9 shows Guide1.
struct Step {
    const char* icon;
    LangId text;
};
// The nine labels, step by step (the first of each text is its title).
constexpr Step kSteps[GuidesScript::kSteps] = {
    {"trophy", LangId::Guide7},    {"llama", LangId::Guide6},      {"glowing-star", LangId::Guide9},
    {"world-map", LangId::Guide4}, {"gear", LangId::Guide8},       {"video-game", LangId::Guide5},
    {"busts-in-silhouette", LangId::Guide3}, {"pick", LangId::Guide2}, {"graduation-cap", LangId::Guide1},
};

} // namespace

namespace ui {

// The guide behaviour is added before the loop because the button handlers capture it, and each
// step is stored at its own index, matching its sibling order.
void BuildNineStepGuide(ie::Node& scene) {
    constexpr float kW = 600, kH = 560;
    ie::Node* layer = Group(scene, "GuidesScript", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    Group(*layer, "Dim", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight)->SetWidget<ie::Image>(color::Dim)->raycastTarget = true;
    auto* guide = layer->AddBehaviour<GuidesScript>();
    ie::Node* card = Panel(*layer, "Card", (ie::kCanvasWidth - kW) / 2, 330, kW, kH);
    ie::Node* steps = Group(*card, "Steps", 0, 0, kW, kH);
    for (int i = 0; i < GuidesScript::kSteps; ++i) {
        const Step& def = kSteps[i];
        ie::Node* step = Group(*steps, "Guide" + std::to_string(i + 1), 0, 0, kW, kH);
        step->AddBehaviour<SelfGuide1_9>();
        Group(*step, "Glow", (kW - 220) / 2, 30, 220, 220)->SetWidget<ie::Image>(ie::Color{226, 238, 252, 255}, 110);
        // The icon is centred on the glow: 30 + (220 - 160) / 2 = 60 from the top.
        ui::Icon(*step, "Icon", def.icon, (kW - 160) / 2, 60, 160, 160);
        const LangId text = def.text;
        kit::BindText(Text(*step, "Text", "", 40, 270, kW - 80, 150, text::Body, color::Text),
                      [text] { return Lang::Get()[text]; });
        ie::Label* count = Text(*step, "Count", std::to_string(i + 1) + " / 9", 40, 440, 140, 60, text::Small,
                                color::TextMuted, ie::Align::Left);
        count->wrap = false;
        const bool last = i == GuidesScript::kSteps - 1;
        // Both handlers are wrapped in std::function because two different lambdas have no common
        // type for the conditional operator.
        ie::Button* b = TextButton(*step, last ? "FinishButton" : "NextButton", "", kW - 260, kH - 110, 220, 76,
                                   last ? std::function<void()>([guide] { guide->Finish(); })
                                        : std::function<void()>([guide] { guide->Next(); }),
                                   last ? color::Good : color::Accent);
        kit::BindText(ButtonLabel(*b->node), [last] { return last ? NavString(NavText::Ok) : NavString(NavText::NextStep); });
        // Every step starts hidden; the first Update of GuidesScript brings up step 1.
        step->SetActive(false);
        guide->steps[static_cast<size_t>(i)] = step;
    }
}

void AddTapGuide(ie::Node& scene) {
    ie::Node* hint = scene.FindDescendant("TapHint");
    if (!hint || !hint->parent()) return;
    // The holder is placed beside the hint and not under it, so it stays active while the hint
    // itself is switched off.
    ie::Node* holder = Group(*hint->parent(), "TapGuide", 0, 0, 0, 0);
    holder->AddBehaviour<tapguide>()->hint = hint;
}

void BuildBalloonGuide(ie::Node& scene) {
    constexpr float kW = 620, kH = 760;
    ie::Node* panel = Panel(scene, "BalloonGuide", (ie::kCanvasWidth - kW) / 2, 250, kW, kH);
    auto* ui = panel->AddBehaviour<MapBaloonGuideUi>();
    Group(*panel, "Sky", 20, 20, kW - 40, 300)->SetWidget<ie::Image>(ie::Color{206, 230, 252, 255}, 22);
    Icon(*panel, "Cloud", "cloud", 60, 60, 110, 110);
    Icon(*panel, "Cloud2", "cloud", kW - 190, 150, 120, 120);
    ie::Node* balloon = Icon(*panel, "Balloon", "balloon", (kW - 200) / 2, 50, 200, 240)->node;
    balloon->AddAnimator()->state = "bounce";
    ui->title = Text(*panel, "Title", "", 30, 340, kW - 60, 110, text::Heading, color::Text);
    ui->title->bold = true;
    ui->subtitle = Text(*panel, "Subtitle", "", 40, 455, kW - 80, 120, text::Small, color::TextMuted);
    ie::Node* chip = Panel(*panel, "PreviewChip", 60, 580, kW - 120, 60, color::PanelAlt, 30);
    Icon(*chip, "Icon", "admission-tickets", 14, 6, 48, 48);
    ui->preview = Text(*chip, "Text", "", 70, 4, kW - 210, 52, text::Body, color::Text, ie::Align::Left);
    ui->preview->bold = true;
    ui->preview->wrap = false;
    ie::Button* go = TextButton(*panel, "GoButton", "", (kW - 320) / 2, kH - 100, 320, 80, [] {
        SoundManager::Click();
        // The flag is static and would otherwise still be raised when the next scene starts.
        BackgroundAktif::Aktif = false;
        ie::Engine::Current().LoadScene("MapBaloon");
    }, color::Good);
    ui->button = ButtonLabel(*go->node);
    AddCloseButton(*panel, true);
    // Hidden last, when all four labels are assigned; enabling the panel later fills them through
    // OnEnable.
    panel->SetActive(false);
}

} // namespace ui
