// The freelancers' pay: one earning ticker per hired freelancer, made by OfisKazancCreator
// inside the container "OfisFreelancers", which is kept across scenes so the pay runs
// wherever the player is.
#pragma once

#include "kit/kept_payers.h"
#include "platform/behaviour.h"

namespace ie {
class Engine;
class Node;
}

// One freelancer's pay cycle. Its position among the container's children is its slot.
class investKazancTek : public kit::Payer {
public:
    investKazancTek();
    void Start() override;
    void Update(float dt) override;

    float timer = 0;    ///< time counted in this cycle (the slot's bar shows it)
    float maxtimer = 0; ///< cycle length

private:
    ie::Routine MaxTimerGet() override;
};

// Makes one ticker per hired freelancer.
class OfisKazancCreator : public kit::PayerSpawner {
public:
    OfisKazancCreator();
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
