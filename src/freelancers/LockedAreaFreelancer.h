// A two-hour lock over a group of freelancer slots; BTC opens it at once.
#pragma once

#include "platform/behaviour.h"
#include "platform/services.h"
#include "platform/widgets.h"

class LockedAreaFreelancer : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;
    void TimerSet();      ///< starts the two hours now
    void FinnishButton(); ///< opens the lock for its BTC price

    int LockedNumber = 0;  ///< m
    float KatDeger = 1;    ///< the lock's price factor
    ie::DateTime _timesette;
    ie::DateTime hours2;
    double _kalan = 0;     ///< seconds since the lock started
    double HesapBtc = 0;   ///< BTC to open it now
    ie::Slider* _timeslider = nullptr;
    ie::Label* _timer = nullptr;
    ie::Label* _btcodeLang = nullptr;

private:
    void Measure(); ///< _kalan, the remaining time and the price, from the clock now
    void Open();
    double remaining_ = 0;
};
