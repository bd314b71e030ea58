// The guides of a newcomer: the office tutorial (the bottom and the top guide, closed bubble
// by bubble), the nine-step panel, the tap hint of the first work and the balloon panel.
//
// Node names: "GuideCreator" (spawns "GuidesBottomMid" and "GuidesTop"), the bubbles'
// "OkButton", "GuidesScript" (the nine-step panel, steps "Guide1".."Guide9" with
// "NextButton" and "FinishButton"), "BalloonGuide" (with "GoButton").
#pragma once

#include <array>

#include "base/GuideCreator.h"
#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/node.h"
#include "platform/widgets.h"

namespace ie {
class Engine;
}

// The bottom guide: the mail explanation (child 0), then one bubble per bottom button
// (children 1..7), each shown at its step.
class GuidesAll : public ie::Behaviour {
public:
    std::array<ie::Node*, 9> buttons{}; ///< the bottom bar's buttons, in the bar's order
    ie::Label* mailText = nullptr;      ///< the mail explanation's text
    ie::Node* mailHand = nullptr;       ///< points at the mail button, then at the work area

    void Awake() override;
    void Start() override;
    void Update(float dt) override;

private:
    void ShowStep(int step);
    int shown_ = -1;
    bool jobClick_ = false;
    bool won_ = false;
};

// The top guide: five bubbles about the menu and the head-up display (children 1..5; child
// 0 is never shown), at steps 8..12.
class GuidesTop : public ie::Behaviour {
public:
    void Update(float dt) override;

private:
    int shown_ = -1;
};

// A bubble's OK button: the next step; the last one ends the tutorial for good.
class GuideOkBtn : public ie::Behaviour {
public:
    void Ok();
};

#define IE_GUIDESSCRIPT_FIELDS(X) \
    X(int, bulunannokta, 1) /* the nine-step panel's step, 1 to 9 */

// The nine-step panel: hidden for good once a guide was finished or from level 50.
class GuidesScript : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_GUIDESSCRIPT_FIELDS)
    static constexpr int kSteps = 9;
    static constexpr int kHiddenFromLevel = 50;

    std::array<ie::Node*, kSteps> steps{}; ///< "Guide1".."Guide9"

    void Start() override;
    void Update(float dt) override;
    void Next();   ///< the next step
    void Finish(); ///< step 9's button: hides the panel, the guide is taken
};

// One step of the nine-step panel: shown only at its own step.
class SelfGuide1_9 : public ie::Behaviour {
public:
    void Update(float dt) override;
};

// The tap hint of the first work: gone for good once the first work gave experience. It
// sits beside the hint, which is hidden most of the time.
class tapguide : public ie::Behaviour {
public:
    ie::Node* hint = nullptr;
    void Start() override;
    void Update(float dt) override;

private:
    void Remove();
    float timer_ = 0;
};

// The balloon panel: what a trip does, the coupons it gives and the way to the world map.
class MapBaloonGuideUi : public ie::Behaviour {
public:
    ie::Label* title = nullptr;
    ie::Label* subtitle = nullptr;
    ie::Label* preview = nullptr;
    ie::Label* button = nullptr;
    void OnEnable() override; ///< fills the texts each time it opens
};

namespace ui {

// The tutorial's controller, over the bottom bar and under the dim layer.
void BuildGuides(ie::Node& scene);

// The balloon panel "BalloonGuide" (hidden; the balloon's question mark opens it).
void BuildBalloonGuide(ie::Node& scene);

// The nine-step panel "GuidesScript" (it hides itself where it is not wanted).
void BuildNineStepGuide(ie::Node& scene);

// Puts the tap hint's controller on the office's "TapHint".
void AddTapGuide(ie::Node& scene);

// The prefabs "Guides/GuidesBottomMid" and "Guides/GuidesTop".
void RegisterGuidePrefabs(ie::Engine& engine);

} // namespace ui
