// The city investments' pay: one daily payer per built investment, made by
// YatirimKazancCreator in a container kept across scenes, so every day start pays.
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Engine;
class Node;
}

class YatirimKazancTek : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    int OfisNum = 0;        ///< its row
    float waitforsec = 0;   ///< pause before it arms again
    bool maxready = false;  ///< armed for the next day start
    double TotalKazanc = 0; ///< the payout in progress before the coupon percent
    int paidDay = -1;       ///< GunveSaat::DailyGun of its last payment
    int payouts = 0;        ///< days paid since it started
    double lastPaid = 0;

private:
    ie::Routine MaxTimerGet();
    ie::Routine Odul();
};

class YatirimKazancCreator : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;
    void HesaplaveKoy();
    bool ready = false;

private:
    ie::Routine ContentFinder();
    float accumulated_ = 0;
};

namespace city {
constexpr const char* kPayerPrefab = "ofis/YatirimOpened";
constexpr const char* kContainerName = "YatirimKazanc";
void RegisterPayerPrefab(ie::Engine& engine);
ie::Node* KeepPayerContainer(); ///< under the persistent layer, made once; child 0 is not a payer
YatirimKazancTek* PayerOf(int row);
} // namespace city
