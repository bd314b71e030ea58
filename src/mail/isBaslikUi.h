// The current task's title in the office's top bar, and for a mail job its pay. The pay
// shown is also stored as "KazanilanMailParasi", the amount the job's completion toast names.
#pragma once

#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/widgets.h"

class isBaslikUi : public ie::Behaviour {
public:
    ie::Label* baslik = nullptr; ///< the title label this controller sits on
    ie::Label* _Fiyat = nullptr; ///< the pay label
    int fiyatayarla = 0;         ///< the pay read from the store

    void Start() override;
    void OnEnable() override;
    void Update(float dt) override;

    // The pay check: empty for anything but a mail job, otherwise "$" and the dotted pay.
    void PaymentCheck();

private:
    void ShowTitle();
    ie::Routine CheckLater();
    void Layout();
    bool sawTask_ = false;
    float fullWidth_ = -1.0f;
};
