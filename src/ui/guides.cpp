/*
 * Runs the newcomer tutorial from one shared step counter, GuideCreator::GuideNum, drawn by two
 * overlays that are spawned from prefabs. GuidesAll follows the first job at step 0 and then shows
 * the bottom bar's bubbles, and GuidesTop takes over from step 8. Both poll the counter in Update
 * and turn on the child that belongs to the step. The counter moves on when the first job ends and
 * at each OK tap, and the last tap marks the tutorial as finished. The prefabs have to be
 * registered before GuideCreator starts, since it spawns them by name.
 */
#include "ui/guides.h"

#include <string>

#include "base/Lang.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace {

constexpr const char* kBottomPrefab = "Guides/GuidesBottomMid";
constexpr const char* kTopPrefab = "Guides/GuidesTop";
constexpr ie::Color kBubble{34, 40, 52, 238};
constexpr float W = ie::kCanvasWidth;
constexpr float kBarTop = ie::kCanvasHeight - ui::kBottomBarHeight;

// The centre of a bottom button on the canvas, as the bar lays its nine tiles out.
float ButtonCentreX(int button) {
    // The tiles are centred as a group: nine of 79 px span 711 px, x0 is the margin left of them,
    // and tile 0's centre lies 39.5 px after x0. The slot width has to match the bar's, or the
    // hands miss their buttons.
    constexpr float kSlot = 79;
    const float x0 = (W - kSlot * ui::kBarButtons) / 2;
    return x0 + kSlot * static_cast<float>(button) + kSlot / 2;
}

std::function<std::string()> LangText(LangId id) {
    return [id] { return Lang::Get()[id]; };
}

// A dark bubble with an icon, a text and (when ok) its OK button; returns the bubble.
ie::Node* Bubble(ie::Node& parent, const std::string& name, const ui::Rect& r, const char* icon, LangId text,
                 bool ok, ie::Label** label = nullptr) {
    // The holder covers the canvas from its origin, so a hand added to it later takes canvas
    // coordinates. It is the holder, not the panel inside, that is returned and switched on and
    // off.
    ie::Node* holder = ui::Group(parent, name, 0, 0, W, ie::kCanvasHeight);
    ie::Node* b = ui::Panel(*holder, "Bubble", r, kBubble, 26);
    b->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*b, "Icon", icon, 16, 18, 72, 72);
    // With a button the text gives up 96 px: in a 220 px bubble it ends at 134 and the button
    // starts at 138.
    const float textH = ok ? r.h - 96 : r.h - 20;
    ie::Label* l = ui::Text(*b, "Text", "", 100, 10, r.w - 116, textH, ui::text::Small, ui::color::TextOnDark,
                            ie::Align::Left);
    l->bold = true;
    kit::BindText(l, LangText(text));
    if (label) *label = l;
    if (ok) {
        auto* okBtn = ui::TextButton(*b, "OkButton", "", r.w - 196, r.h - 82, 176, 66, {}, ui::color::Good);
        kit::BindText(ui::ButtonLabel(*okBtn->node), [] { return NavString(NavText::Ok); });
        auto* guide = okBtn->node->AddBehaviour<GuideOkBtn>();
        okBtn->onClick = [guide] { guide->Ok(); };
    }
    holder->SetActive(false);
    return holder;
}

// A hand that bobs at a point of the canvas, pointing down (at the bar) or up (at the head-up display).
ie::Node* Hand(ie::Node& holder, float x, float y, bool down) {
    ie::Node* hand = ui::Icon(holder, "Hand", down ? "backhand-index-pointing-down" : "backhand-index-pointing-up",
                              x - 40, y, 80, 80)
                         ->node;
    hand->AddAnimator()->state = "bounce";
    hand->animator()->speed = 1.6f;
    return hand;
}

// The table's order is the tour's order: entry i becomes child i + 1 and is shown at step i + 1,
// whichever button it explains.
struct BottomBubble {
    int button; ///< the bar's button it explains
    const char* icon;
    LangId text;
};
// Steps 1..7: training, mining, freelancers, map, games, llama gift and scores.
constexpr BottomBubble kBottomBubbles[] = {
    {2, "graduation-cap", LangId::Guide1}, {3, "pick", LangId::Guide2},  {1, "busts-in-silhouette", LangId::Guide3},
    {4, "world-map", LangId::Guide4},      {6, "video-game", LangId::Guide5}, {7, "llama", LangId::Guide6},
    {8, "trophy", LangId::Guide7},
};

void BuildBottomGuide(ie::Node& root) {
    root.SetRect(0, 0, W, ie::kCanvasHeight);
    auto* guide = root.AddBehaviour<GuidesAll>();
    // GuidesAll sets its flags on this animator, so it has to be on the same node.
    root.AddAnimator();
    // Child 0: take a job from a mail, then tap to finish it.
    ie::Node* mail = Bubble(root, "GuideMail", {14, kBarTop - 300, 560, 170}, "incoming-envelope", LangId::GuideMail1,
                            false, &guide->mailText);
    guide->mailHand = Hand(*mail, ButtonCentreX(0), kBarTop - 86, true);
    for (size_t i = 0; i < std::size(kBottomBubbles); ++i) {
        const BottomBubble& def = kBottomBubbles[i];
        const float cx = ButtonCentreX(def.button);
        const float x = std::clamp(cx - 280, 14.0f, W - 14 - 560);
        ie::Node* b = Bubble(root, "Guide" + std::to_string(i + 1), {x, kBarTop - 400, 560, 220}, def.icon, def.text, true);
        Hand(*b, cx, kBarTop - 86, true);
    }
}

struct TopBubble {
    float targetX; ///< what it points at on the head-up display
    const char* icon;
    LangId text, more; ///< more: a second text under the first (Guide1 when none)
};
// Steps 8..12: the menu, the level, the reputation, the days, and cash with BTC.
constexpr TopBubble kTopBubbles[] = {
    {678, "gear", LangId::Guide8, LangId::Guide1},        {225, "glowing-star", LangId::Guide9, LangId::Guide1},
    {599, "star", LangId::Guide10, LangId::Guide1},       {498, "spiral-calendar", LangId::Guide11, LangId::Guide1},
    {145, "money-bag", LangId::Guide12, LangId::Guide13},
};

void BuildTopGuide(ie::Node& root) {
    root.SetRect(0, 0, W, ie::kCanvasHeight);
    root.AddBehaviour<GuidesTop>();
    ui::Group(root, "None", 0, 0, 0, 0)->SetActive(false); // child 0: steps start at child 1
    for (size_t i = 0; i < std::size(kTopBubbles); ++i) {
        const TopBubble& def = kTopBubbles[i];
        // Guide1 stands for no second text; a bubble with two texts is 380 px high instead of 220.
        const bool two = def.more != LangId::Guide1;
        // Centres the 560 px bubble on its target but keeps it 14 px inside the canvas: target 225
        // gives -55, which becomes 14. The hand still uses the unclamped target.
        const float x = std::clamp(def.targetX - 280, 14.0f, W - 14 - 560);
        ie::Node* b = Bubble(root, "Guide" + std::to_string(i + 8), {x, ui::kHudHeight + 60, 560, two ? 380.0f : 220.0f},
                             def.icon, def.text, true);
        Hand(*b, def.targetX, ui::kHudHeight - 16, false);
        if (two) {
            ie::Node* bubble = b->FindChild("Bubble");
            ie::Node* text = bubble->FindChild("Text");
            // Shortens the first text to end at 120, above the second, which runs from 122 to 262;
            // the button starts at 298.
            text->size.y = 110;
            ui::Icon(*bubble, "Icon2", "coin", 16, 128, 72, 72);
            ie::Label* l = ui::Text(*bubble, "Text2", "", 100, 122, 560 - 116, 140, ui::text::Small,
                                    ui::color::TextOnDark, ie::Align::Left);
            l->bold = true;
            kit::BindText(l, LangText(def.more));
        }
    }
}

// Nodes already in the right state are left alone, and an index without a child hides them all.
void ShowOnly(ie::Node& parent, int child) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        ie::Node* c = parent.child(static_cast<int>(i));
        const bool on = static_cast<int>(i) == child;
        if (c->activeSelf() != on) c->SetActive(on);
    }
}

} // namespace

// ---- the tutorial ------------------------------------------------------------------------

void GuideCreator::Start() {
    if (GuideBitti != 0) return;
    ie::Engine& engine = ie::Engine::Current();
    engine.Spawn(kBottomPrefab, node());
    engine.Spawn(kTopPrefab, node());
}

void GuidesAll::Awake() {
    if (ie::Node* bar = ie::Engine::Current().Find("BottomButtons"))
        for (size_t i = 0; i < bar->childCount() && i < buttons.size(); ++i) buttons[i] = bar->child(static_cast<int>(i));
}

void GuidesAll::Start() {
    if (keys::Guide1.Get() != 0 || GuideCreator::GuideNum != 0) return;
    // Leaves the mail button alone on the bar for the first job; the win in Update brings the
    // others back.
    for (size_t i = 1; i < buttons.size(); ++i)
        if (buttons[i]) buttons[i]->SetActive(false);
    if (ie::Button* mail = buttons[0] ? buttons[0]->As<ie::Button>() : nullptr) {
        ie::Animator* anim = node()->animator();
        // Wraps the existing handler so that it still runs, and does so before the flag is set.
        auto open = mail->onClick;
        mail->onClick = [open, anim] {
            if (open) open();
            anim->SetBool("MailYes", true);
        };
    }
}

void GuidesAll::ShowStep(int step) {
    shown_ = step;
    ShowOnly(*node(), step);
}

void GuidesAll::Update(float) {
    ie::Animator* anim = node()->animator();
    if (GuideCreator::GuideNum == 0) {
        if (GameManager::EmailAlindimi && !jobClick_) {
            jobClick_ = true;
            anim->SetBool("JobClick", true);
            if (mailText) kit::BindText(mailText, LangText(LangId::GuideMail2));
            if (mailHand) mailHand->SetActive(false); // the work area is the whole office
        }
        // Checked in the same frame as above, so isAlindimi must already be set when EmailAlindimi
        // is first seen; its return to false then counts as the finished job.
        if (jobClick_ && !GameManager::isAlindimi && !won_) {
            won_ = true;
            GuideCreator::GuideNum += 1;
            anim->SetBool("Win", true);
            for (ie::Node* b : buttons)
                if (b) b->SetActive(true);
        }
    }
    // The job tracking above runs regardless; the bubbles wait for this flag.
    if (GameManager::isim_Girilmismi != 1) return;
    const int step = GuideCreator::GuideNum;
    if (step <= GuideCreator::kLastBottomStep && step != shown_) ShowStep(step);
    // The mail explanation makes room for the office's own hint over the inbox button.
    if (step == 0 && shown_ == 0) {
        ie::Node* hint = ie::Engine::Current().Find("MailHint");
        ie::Node* mail = node()->child(0);
        // The two sides are equal when the mail bubble is in the wrong state: active with a hint
        // found, or hidden with none.
        if (mail->activeSelf() == (hint != nullptr)) mail->SetActive(hint == nullptr);
    }
}

void GuidesTop::Update(float) {
    const int step = GuideCreator::GuideNum;
    if (step < 8 || step > 12 || step == shown_) return;
    shown_ = step;
    // Child 0 is the empty "None" node, so step 8 is child 1 and step 12 is child 5.
    ShowOnly(*node(), step - 7);
}

void GuideOkBtn::Ok() {
    SoundManager::Click();
    GuideCreator::GuideNum += 1;
    // The button sits on the bubble, which sits on the step's holder.
    ie::Node* bubble = node()->parent();
    // Hides text and hand together. Past its last step GuidesAll changes nothing, so this is what
    // clears the final bottom bubble.
    if (bubble && bubble->parent()) bubble->parent()->SetActive(false);
    if (GuideCreator::GuideNum >= GuideCreator::kLastStep) {
        // GuideBitti keeps GuideCreator::Start from spawning the guides again; the stored key
        // records the end as well.
        GuideCreator::GuideBitti = 1;
        keys::GuideTaken4.Set(1);
    }
}

namespace ui {

void BuildGuides(ie::Node& scene) {
    Group(scene, "GuideCreator", 0, 0, W, ie::kCanvasHeight)->AddBehaviour<GuideCreator>();
}

void RegisterGuidePrefabs(ie::Engine& engine) {
    engine.RegisterPrefab(kBottomPrefab, BuildBottomGuide);
    engine.RegisterPrefab(kTopPrefab, BuildTopGuide);
}

} // namespace ui
