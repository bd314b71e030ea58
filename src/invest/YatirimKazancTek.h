// The city investments' pay: one daily payer per built investment, made by
// YatirimKazancCreator in a container kept across scenes, so every day start pays.
#pragma once

#include "kit/kept_payers.h"
#include "platform/behaviour.h"

namespace ie {
class Engine;
class Node;
}

class YatirimKazancTek : public kit::Payer {
public:
    YatirimKazancTek();
    void Start() override;
    void Update(float dt) override;

    int paidDay = -1; ///< GunveSaat::DailyGun of its last payment

private:
    ie::Routine MaxTimerGet() override;
};

class YatirimKazancCreator : public kit::PayerSpawner {
public:
    YatirimKazancCreator();
};

namespace city {
constexpr const char* kPayerPrefab = "ofis/YatirimOpened";
constexpr const char* kContainerName = "YatirimKazanc";
void RegisterPayerPrefab(ie::Engine& engine);
ie::Node* KeepPayerContainer(); ///< under the persistent layer, made once; child 0 is not a payer
YatirimKazancTek* PayerOf(int row);
} // namespace city
