// The scene "Games": the portfolio as a store dashboard, one card per released game, with
// the number released, a way to a new game and the way back.
#include "studio/games_view.h"

#include "base/Lang.h"
#include "base/activity.h"
#include "base/GameManagerState.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "studio/AppOptimizationChoose.h"
#include "studio/AppPromotion.h"
#include "studio/GameDeviconsSub.h"
#include "studio/studio_look.h"
#include "studio/studio_texts.h"
#include "ui/bottom_bar_view.h"

namespace studio {

namespace {

// The list fills the canvas between these two heights, 1170 - 312 = 858 high.
constexpr float kListTop = 312, kListBottom = 1170;

// Reads the level and the running activity while building, so the look of the new-game button
// stays as built for as long as the scene is shown.
void BuildScene(ie::Node& root) {
    StudioBackdrop(root);
    ui::Card head = ui::MakeCard(root, "Header", {10, ui::kContentTop, 700, 120});
    ui::Icon(*head.node, "Icon", "bar-chart", 18, 16, 88, 88);
    // Left empty and without a text binding, because the label is handed to AppOptimizationChoose
    // below.
    ie::Label* title = ui::Text(*head.node, "Title", "", 120, 8, 334, 60, ui::text::Title, ui::color::Text, ie::Align::Left);
    title->bold = true;
    kit::BindText(ui::Text(*head.node, "Line", "", 120, 70, 240, 40, ui::text::Small, ui::color::TextMuted, ie::Align::Left),
                  [] { return Say(Text::GamesReleased); });
    ie::Label* count = ui::Text(*head.node, "Released", "0", 356, 66, 100, 44, ui::text::Heading, ui::color::Accent,
                                ie::Align::Left);
    count->bold = true;
    count->node->AddBehaviour<appcounter>();
    ie::Button* create = ui::TextButton(*head.node, "NewGameButton", "", 470, 22, 210, 76, [] {
        // Both conditions are read again at the click, since an activity may have started after
        // the button was built.
        if (activity::Running() || GameManagerState::_Level < GameDeviconsSub::kLevel) return;
        SoundManager::Click();
        ie::Engine::Current().LoadScene("CreateGames");
    }, ui::color::Good, ui::text::Body);
    const bool locked = GameManagerState::_Level < GameDeviconsSub::kLevel;
    ie::Label* createText = ui::ButtonLabel(*create->node);
    // locked is copied into the function, which may be called after this builder has returned and
    // its locals are gone.
    kit::BindText(createText, [locked] { return Say(locked ? Text::LevelNeeded : Text::NewGame); });
    create->interactable = !activity::Running() && !locked;
    if (!create->interactable) create->color = ui::color::TextMuted; // not a green button that does nothing
    if (locked) {
        ui::Icon(*create->node, "Lock", "locked", 14, 19, 38, 38);
        // The padlock ends at 14 + 38 = 52, so the text starts at 56 and ends at 198 of the
        // button's 210.
        createText->node->SetRect(56, 0, 142, 76); // clear of the button's right edge
    }

    ie::Node* listNode = ui::Group(root, "CreatedApp", 0, kListTop, ie::kCanvasWidth, kListBottom - kListTop);
    auto* list = listNode->SetWidget<ie::ScrollList>();
    // Zero alpha lets the backdrop show between the cards.
    list->color = ie::Color{0, 0, 0, 0};
    auto* choose = listNode->AddBehaviour<AppOptimizationChoose>();
    choose->list = list;
    choose->title = title;

    // Built whether or not there are games, and then passed to the list's behaviour through
    // choose->empty.
    ie::Node* empty = ui::Panel(root, "NoGames", 60, 520, 600, 300);
    ui::Icon(*empty, "Icon", "video-game", 230, 30, 140, 140);
    kit::BindText(ui::Text(*empty, "Text", "", 30, 180, 540, 100, ui::text::Heading, ui::color::Text),
                  [] { return Say(Text::NoGamesYet); });
    choose->empty = empty;

    BackToOfficeButton(root);
}

} // namespace

// Has to run before the scene "Games" is loaded. The two prefabs are registered along with the
// scene that uses them, so one call sets up the whole portfolio.
void RegisterGamesScene(ie::Engine& engine) {
    AppOptimizationChoose::RegisterPrefab(engine);
    AppPromotion::RegisterPrefab(engine);
    engine.RegisterScene("Games", BuildScene);
}

} // namespace studio
