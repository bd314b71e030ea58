// The game-over screen: the days survived, paying 500 BTC to go on, or starting over from
// nothing. The jail leads here when the player gives up.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

inline constexpr const char* kGameOverScene = "GameOver";

// Starting over from nothing: the whole store is cleared and every static goes back to its
// program-start value (BTC too). The kept objects of the other scenes (top bar, sound,
// clock, toasts...) are removed first so that none of them writes into the wiped store; the
// boot builds them anew. Call StartOverWipe again after those removals have happened (the
// next frame) to clear what their teardown may have written.
void StartOverWipe();

class DeadManager : public ie::Behaviour {
public:
    int day = 0;                ///< "KacinciGun" when the screen starts
    ie::Label* _Day = nullptr;  ///< "N Day Survived"
    ie::Button* payButton = nullptr; ///< usable only with enough BTC

    static constexpr int kPayPrice = 500; ///< BTC to go on
    static constexpr float kLeaveAfter = 0.2f;

    void Start() override;
    void Update(float dt) override;

    void PayandGo();  ///< 500 BTC: out of jail with a clean record, health and mood 100, then the boot again
    void Startover(); ///< wipes everything, then the boot again
    void isinla();    ///< loads "Loading"

    bool leaving() const { return leaving_; }

    // The days label's text in a language ("Dilimiz" 1 to 4); English "12 Day Survived".
    static std::string DaysText(int days, int language);

private:
    ie::Routine LeaveLater();
    ie::Routine StartOverLater();
    bool leaving_ = false; ///< one of the buttons worked: the screen is on its way out
};
