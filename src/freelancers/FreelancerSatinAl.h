// One freelancer slot of the hire screen: hiring, upgrades (a tap makes one, holding the
// button repeats), the milestone every 50 levels with its stars and look, and the labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/level_card.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class investKazancTek;

class FreelancerSatinAl : public kit::LevelCard {
public:
    FreelancerSatinAl();
    void Start() override;
    void Update(float dt) override;

    void TextCek() override;
    void FreelancerAyarla();
    void Sonrakiniac();       ///< reveals the next group when this slot is its opener
    void SiraKontrolu();      ///< after a hire: the next slot's lock opens a second later
    void SiraKontroluStart(); ///< at start: the next slot's lock (or slot 1's own) goes at once

    // Configuration, set when the screen is composed.
    int64_t upgradefiyati = 0;
    int ilkkazandirdigipara = 0;
    float SetKazancTimer = 0;
    std::string BuildaWhat;
    bool sonrakiniac = false;
    FreelancerSatinAl* _sonraki = nullptr;
    ie::Node* Sonraacilacakalan = nullptr;
    std::array<ie::Node*, 5> sinif{};  ///< sinif1 .. sinif5
    ie::Label* _isim = nullptr;
    ie::Node* groupLock = nullptr; ///< the lock over this slot's group (none for the first)

    // Run-time state.
    float NowKazanTimer = 0;
    int kayitliserikac = 0;
    investKazancTek* _kazancsaniye = nullptr;
    bool baslangicatla = false;

private:
    bool BuyOpen() const override;
    double FirstEarning() const override { return ilkkazandirdigipara; }
    double EarningStep() const override;
    void PriceFormula() override;
    void Bought() override;
    void ReachedMilestone() override;

    bool Covered() const; ///< behind its own cover or its group's lock: not for hire yet
    ie::Routine KilitAcNow();
    ie::Routine AnahtarVerNow();
    ie::Routine KazancSaniyeCekimi();
    int seenPayouts_ = 0;
};
