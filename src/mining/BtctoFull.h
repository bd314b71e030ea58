// Finishing the running task for BTC: a button in the office whose price is what is left
// of the work bar, and which completes the task with one tap of its own.
#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class BtctoFull : public ie::Behaviour {
public:
    int btcdegeri = 0; ///< BTC price of finishing now
    ie::Label* btcyazisi = nullptr;
    ie::Button* button = nullptr;
    ie::Animator* anim = nullptr;

    // Price of the work left, truncated: 1% for an app, 4% below level 7, 2% from it.
    static int Price(float remaining, bool app, int level);

    void Start() override;
    void Btcharca(); ///< pays and completes the task

private:
    ie::Routine Refresh();
    ie::Routine touchit();
    void Show();
    void SetFlags(bool started, bool finished);
};
