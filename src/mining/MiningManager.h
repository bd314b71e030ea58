// The daily BTC yield of the mining machines. One instance lives on the kept top bar
// "TopCanvasStatic", so machines mine whatever scene is shown; the jail and the resets
// destroy that bar, and the next office visit makes it again.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

namespace ie {
class Node;
}

#define IE_MININGMANAGER_FIELDS(X)                                                               \
    X(int, aktifmakine, 0)         /* machines owned, 0 to 7; "MiningMachine" */                 \
    X(float, Miningartici, 0.0f)   /* seconds since the last yield; "MiningArticiSave" */        \
    X(float, toplamazamani, 100.0f) /* the progress bar's maximum */                             \
    X(int, upgliler, 0)            /* copy of the bonus percentage; "MakineXi" */                \
    X(bool, oyunbasiCheck, false)  /* the stored values were read in this run */                 \
    X(int, lastcollectedbtc, 0)    /* the last yield, shown by its toast */

class MiningManager : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_MININGMANAGER_FIELDS)

    static constexpr int kMaxMachines = 7;
    static MiningManager* instance; ///< the kept manager, null when no top bar stands

    int birMakineKazanci = 50; ///< BTC per machine per day
    int makineRam = 1;         ///< "MiningMachineRAM" once read
    bool topladimi = false;    ///< this day start's yield was paid
    bool check = false;        ///< alternates the two save points of the day

    // BTC of a day for m machines and bonus percentage x: 50 m + (50 m x) / 100.
    static int DailyYield(int machines, int bonusPercent);

    // The kept top bar "TopCanvasStatic" with its manager, made under parent when missing.
    static MiningManager* Create(ie::Node& parent);

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void MiningTopla(); ///< pays the day's yield into BTC
    void Save() const;  ///< "MiningArticiSave" := the seconds counted, whole
};
