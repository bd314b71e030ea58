/*
 * Builds the game-over screen: a night backdrop, the days survived and a card with two ways on.
 * The buttons call a DeadManager that sits on a node of the same scene, and the builder gives it
 * the day label and the pay button to work with. The balance line looks after itself by comparing
 * the current amount with the one it last wrote.
 */
#include "scenes/gameover_scene.h"

#include <string>

#include "base/Lang.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "underworld/DeadManager.h"
#include "underworld/jail_view.h"

namespace {

constexpr ie::Color kNight{20, 22, 30, 255};
constexpr ie::Color kDusk{34, 38, 52, 255};

// "You have 120 Btc", kept in step with the balance.
class BtcBalanceText : public ie::Behaviour {
public:
    ie::Label* label = nullptr;
    std::string format; ///< with one "%s" for the amount
    void Update(float) override {
        // Rebuilds the text only when the amount has changed, not on every frame.
        if (!label || shown_ == GameManager::_Crystal) return;
        shown_ = GameManager::_Crystal;
        std::string t = format;
        // With the amount 120, "You have %s Btc" becomes "You have 120 Btc". A format without the
        // mark is shown as it stands.
        const size_t at = t.find("%s");
        if (at != std::string::npos) t.replace(at, 2, std::to_string(shown_));
        label->text = t;
    }

private:
    // Starts at -1 so that a balance of 0 still counts as a change and is written on the first
    // update.
    int shown_ = -1;
};

} // namespace

DeadManager* BuildGameOverScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    // Read once, so the texts keep the language in use when the scene was built.
    const int lang = Lang::Get().number();

    ie::Node* back = ui::Group(root, "Background", 0, 0, W, H);
    back->SetWidget<ie::Image>(kNight);
    ui::Group(*back, "LowerBand", 0, 700, W, H - 700)->SetWidget<ie::Image>(kDusk);
    ui::Icon(*back, "Moon", "crescent-moon", 560, 200, 100, 100);

    ie::Node* controllerNode = ui::Group(root, "DeadManager", 0, 0, W, H);
    // Made before the buttons, because their handlers capture this pointer. It has to live as long
    // as they do, which it does as part of the same scene.
    auto* dead = controllerNode->AddBehaviour<DeadManager>();

    ui::Icon(root, "Headstone", "headstone", (W - 220) / 2, 220, 220, 220);
    ie::Label* title = ui::Text(root, "Title", JailString(JailText::GameOverTitle, lang), 40, 456, W - 80, 90, 64,
                                ui::color::TextOnDark);
    title->bold = true;
    ie::Label* days = ui::Text(root, "Day", "", 40, 552, W - 80, 70, 44, ui::color::Gold);
    days->bold = true;
    // The label is created empty and left to the controller.
    dead->_Day = days;

    const float CW = 600;
    ie::Node* card = ui::Panel(root, "Choices", (W - CW) / 2, 660, CW, 470);
    ie::Button* pay = ui::TextButton(*card, "PayAndGo", JailString(JailText::PayAndGo, lang), 30, 30, CW - 60, 100,
                                     [dead] { dead->PayandGo(); }, ui::color::Btc);
    ui::Icon(*pay->node, "Icon", "gem-stone", 20, 20, 60, 60);
    // Makes room for the icon, which ends at x 80. The label runs from 90 for 600 - 60 - 110 =
    // 430, so it stops at 520, 20 short of the button's edge.
    if (ie::Label* l = ui::ButtonLabel(*pay->node)) l->node->SetRect(90, 4, CW - 60 - 110, 92);
    dead->payButton = pay;
    ie::Label* have = ui::Text(*card, "YouHave", "", 30, 136, CW - 60, 40, ui::text::Small, ui::color::TextMuted);
    auto* balance = have->node->AddBehaviour<BtcBalanceText>();
    balance->label = have;
    balance->format = JailString(JailText::YouHave, lang);

    ui::Group(*card, "Divider", 30, 196, CW - 60, 2)->SetWidget<ie::Image>(ui::color::Outline);

    ie::Button* again = ui::TextButton(*card, "StartOver", JailString(JailText::StartOver, lang), 30, 222, CW - 60, 100,
                                       [dead] { dead->Startover(); }, ui::color::Bad);
    ui::Icon(*again->node, "Icon", "counterclockwise-arrows-button", 20, 20, 60, 60);
    if (ie::Label* l = ui::ButtonLabel(*again->node)) l->node->SetRect(90, 4, CW - 60 - 110, 92);
    ui::Text(*card, "StartOverNote", JailString(JailText::StartOverNote, lang), 30, 332, CW - 60, 100, ui::text::Small,
             ui::color::TextMuted);
    return dead;
}

void RegisterGameOverScene(ie::Engine& engine) {
    // The engine needs only the nodes, so the returned controller is dropped here; a direct caller
    // can use it.
    engine.RegisterScene(kGameOverScene, [](ie::Node& root) { BuildGameOverScene(root); });
}
