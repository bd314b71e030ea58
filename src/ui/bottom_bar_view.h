// The office's bottom bar, its dim layer and the inbox arrows, and the navigation texts the
// shared table does not hold. (The llama gift's panel is the rewards'.)
//
// Node names others use: "BottomButtons" (the bar; children 0..8 are the buttons),
// "BackgroundAktif" (the dim layer, child "Overlay"), "EmailSagSol" (the inbox arrows,
// children "Sol" and "Sag"), "InboxBadge" (the count on the mail button),
// "ShopNew" (the shop button's marker).
#pragma once

#include <string>

#include "kit/layout.h"
#include "kit/ui_kit.h"
#include "platform/node.h"
#include "platform/widgets.h"

class BottomButtons;

// Texts of the navigation screens, in the four languages.
enum class NavText {
    CaptionMail,
    CaptionTeam,
    CaptionCourses,
    CaptionMining,
    CaptionMap,
    CaptionGames,
    CaptionGift,
    CaptionRanks,
    CaptionShop,
    Back,
    Ok,
    LlamaTitle,
    NewGame,
    NextStop,
    YouAreHere,
    TitleStudio,
    TitleFreelancers,
    TitleInvest,
    TitleMining,
    TitleBlackMarket,
    TitleWorldMap,
    TitleBalloonTrip,
    LineStudio,
    LineGames,
    LineFreelancers,
    LineInvest,
    LineMining,
    LineShop,
    LineBlackMarket,
    LineMap,
    LineBalloonTrip,
    LineStartOver,
    LineLlama,
    InboxEmpty,
    NextStep,
    Count
};
const std::string& NavString(NavText id);                      ///< in the language chosen now
const std::string& NavString(NavText id, int languageNumber);  ///< "Dilimiz" 1 to 4

// The nine captions of the bar, by button position, in the language chosen now.
std::string BarCaption(int button);

namespace ui {

constexpr int kBarButtons = 9;

// The bar in its slot: a soft panel and "BottomButtons" with the nine buttons.
BottomButtons* BuildBottomBar(ie::Node& scene);

// The dim layer in its slot, then what must lie above it: the inbox container "Email" (when
// the scene has one it moves up here, so the open mail is not dimmed), the inbox arrows and
// the llama gift panel. Clears a dimming left over from another screen.
ie::Node* BuildDimLayer(ie::Node& scene);

// Moves the current-task bar's controller onto "TopArea" when the office has one.
void AttachTopAreaText(ie::Node& scene);

// "BackButton" at the foot of a screen, back to the office with a click (and with Escape).
ie::Button* BackToOfficeButton(ie::Node& root, const Rect& at = {110, 1184, 500, 84}, ie::Color c = color::Accent);

// A card's header (PanelHeader) whose close, "BackButton", goes back to the office (Escape
// too); gives the title label.
ie::Label* BackToOfficeHeader(ie::Node& card, const std::string& sprite, float w);

} // namespace ui
