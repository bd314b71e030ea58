// The freelancers' pay: one earning ticker per hired freelancer, made by OfisKazancCreator
// inside the container "OfisFreelancers", which is kept across scenes so the pay runs
// wherever the player is.
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Engine;
class Node;
}

// One freelancer's pay cycle. Its position among the container's children is its slot.
class investKazancTek : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    int OfisNum = 0;
    float waitforsec = 0;   ///< pause before each cycle
    float timer = 0;        ///< time counted in this cycle (the slot's bar shows it)
    float maxtimer = 0;     ///< cycle length
    bool maxready = false;  ///< counting
    double TotalKazanc = 0; ///< the cycle's amount before the coupon percent
    int payouts = 0;        ///< cycles paid since the ticker started (the card's "+$" follows it)
    double lastPaid = 0;    ///< what the last cycle paid

private:
    ie::Routine MaxTimerGet();
    ie::Routine Odul();
};

// Makes one ticker per hired freelancer, one every 0.1 s, after 0.2 s of warm-up.
class OfisKazancCreator : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;
    void HesaplaveKoy(); ///< one more ticker under the container
    bool ready = false;

private:
    ie::Routine ContentFinder();
    float accumulated_ = 0;
};

namespace freelancers {
constexpr const char* kTickerPrefab = "ofis/OfisOpened";
constexpr const char* kContainerName = "OfisFreelancers";
void RegisterTickerPrefab(ie::Engine& engine);
// The kept container (child 0 is not a ticker) under the persistent layer, made once.
ie::Node* KeepTickerContainer();
// The ticker of slot n, or null while it is not made yet.
investKazancTek* TickerOf(int slot);
} // namespace freelancers
