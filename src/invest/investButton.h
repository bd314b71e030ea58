// One named investment on the portfolio screen: a tap opens its offer bubble (not bought)
// or its upgrade page (bought); the bubble buys it for 25 days of its pay, the page raises
// its multiplier, and the indicator over it collects what the day starts added.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class investButton : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    void Checkinvests();
    void investOpen();    ///< tap on an investment not bought at the screen's start
    void investNextDay(); ///< tap on a bought one
    void investButtonum(); ///< the bubble's buy button
    void Upgrade();
    void investCollect();
    void Tapped(); ///< the building's tap: investOpen or investNextDay as wired at start

    // Configuration, set when the screen is composed.
    int investkac = 0;
    std::string yerinismi;
    int fan = 0;

    // Screen elements.
    ie::Node* _investbubble = nullptr;
    ie::Label* _baslikBubble = nullptr;
    ie::Label* _cashBubble = nullptr;
    ie::Node* _cashareaallBubble = nullptr;
    ie::Node* _UpgSayfasi = nullptr;
    ie::Label* upgradeyazisi = nullptr;
    ie::Label* upgradebuttonyazisi = nullptr;
    ie::Label* upgradeFiyat = nullptr;
    ie::Button* _upgrade = nullptr;
    ie::Node* UpgEffect = nullptr;
    ie::Node* effect = nullptr; ///< the collect indicator; its button collects
    ie::Label* _cash = nullptr;
    ie::Node* parasaclast = nullptr;
    ie::Node* selection = nullptr; ///< the ring round the building while its bubble or page is open
    ie::Label* badge = nullptr;    ///< "x3" on a bought building, the price on one for sale

    // Run-time state.
    int investDailyKac = 0;
    int investCashKac = 0;
    int randomize = 0;
    int UpgradeSayisi = 0;
    bool opensBubble = true; ///< wired at start: a tap opens the bubble, else the day's page

private:
    ie::Routine Parasac();
    void ShowBadge();
    bool Owned() const;
};
