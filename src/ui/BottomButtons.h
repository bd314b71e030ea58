// The office's bottom bar: the inbox and its arrows, the training, leaderboard, menu and
// llama gift panels, and the buttons that load the other screens. Every button plays the
// click first. The bar is the node "BottomButtons"; its children 0 to 8 are the buttons
// (0 mails, 1 freelancers, 2 training, 3 mining, 4 map, 5 shop, 6 games, 7 llama gift,
// 8 scores), which the guides address by position.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/services.h"

namespace ie {
class Label;
class Node;
}

#define IE_BOTTOMBUTTONS_FIELDS(X) \
    X(std::string, shownInbox, "") \
    X(int, shownEmail, 0)

class BottomButtons : public ie::Behaviour {
public:
    // What the bar shows, for scripts and tests: the inbox count and the mail shown.
    IE_STATE_FIELDS(IE_BOTTOMBUTTONS_FIELDS)

    ie::Node* EmailBox = nullptr;    ///< "Email": its children are the mail panels
    ie::Node* EmailSagSol = nullptr; ///< the inbox arrows, children "Sol" and "Sag"
    ie::Node* AppSystems = nullptr;  ///< "AppSystems", when the scene has one
    ie::Node* Egitimler = nullptr;   ///< the training panel
    ie::Node* LeaderBoard = nullptr; ///< the leaderboard panel
    ie::Node* Menu = nullptr;        ///< the settings menu
    ie::Node* LamaGift = nullptr;    ///< the llama gift panel
    ie::Label* inboxkactext = nullptr; ///< the inbox count on the mail button
    ie::Node* inboxBadge = nullptr;  ///< the badge around it, hidden at 0
    int emailnum = 0;                ///< the mail panel shown
    std::function<void()> onEmptyInbox; ///< a tap on the mail button with no mail waiting

    void Start() override; ///< finds the panels by name, hides the arrows
    void Update(float dt) override; ///< the inbox count

    // Panels.
    void Emailinboxopen();
    void EmailSag();
    void EmailSol();
    void Emailinboxclose();
    void LeaderBoardPage();
    void EgitimlerPage();
    void MenuBut();
    void BoosterOpen();
    void TimerOpen();
    void LamaGiftOpen();
    // Screens.
    void Createapp();
    void Statsapp();
    void GameDev();
    void HireCalisanPage();
    void MiningPage();
    void Map();
    void investSimdilikPage();
    void ShopOpen();

    // The office's bar, or null where there is none (other scenes, tests without it).
    static BottomButtons* Find();
    // What the mail button's badge counts: job, spam and hacker mails waiting.
    static int InboxCount();

private:
    void Dim();
    void SaveClock(); ///< "Exp" and "SaatKac" before leaving for the studio screens
    std::optional<int> shownCount_; ///< the count on the label, to write it only on a change
};
