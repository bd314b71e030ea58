// One freelancer slot of the hire screen: hiring, upgrades (a tap makes one, holding the
// button repeats), the milestone every 50 levels with its stars and look, and the labels.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kit/hold_repeat.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class investKazancTek;

class FreelancerSatinAl : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    void SatinAl();     ///< the hire button
    void UpgradeYap();  ///< one upgrade
    void MileStoneSet();
    void TextCek();
    void OpenStars();
    void FreelancerAyarla();
    void Sonrakiniac();       ///< reveals the next group when this slot is its opener
    void SiraKontrolu();      ///< after a hire: the next slot's lock opens a second later
    void SiraKontroluStart(); ///< at start: the next slot's lock (or slot 1's own) goes at once
    void EventButtons();

    // Configuration, set when the screen is composed.
    int sirasi = 0;
    int64_t satisfiyati = 0;
    int64_t upgradefiyati = 0;
    int ilkkazandirdigipara = 0;
    float SetKazancTimer = 0;
    std::string BuildaWhat;
    bool sonrakiniac = false;
    FreelancerSatinAl* _sonraki = nullptr;
    ie::Node* Sonraacilacakalan = nullptr;
    ie::Node* _locked = nullptr;
    ie::Node* _satinalarea = nullptr;
    ie::Node* _upgradearea = nullptr;
    ie::Node* stars = nullptr;
    std::array<ie::Node*, 5> sinif{};  ///< sinif1 .. sinif5
    ie::Label* _isim = nullptr;
    ie::Label* _satinalmafiyati = nullptr; ///< hire price
    ie::Label* _upgradefiyati = nullptr;   ///< upgrade price
    ie::Label* _anlikkazanc = nullptr;     ///< earning per cycle
    ie::Label* _second = nullptr;          ///< cycle length
    ie::Label* _upgradesayisi = nullptr;   ///< level
    ie::Button* _satinalbutton = nullptr;
    ie::Button* _upgradebutton = nullptr;
    ie::Slider* _cashaktifSlider = nullptr; ///< the cycle
    ie::Slider* _milstoneSlider = nullptr;
    ie::Node* _payFloat = nullptr; ///< the "+$" that rises from the card after a payout
    float floatBaseY = 0;
    ie::Node* groupLock = nullptr; ///< the lock over this slot's group (none for the first)

    // Run-time state.
    int upgradekac = 0;
    double sonkazandirdigipara = 0;
    int milestone = 50;
    double upgradeCash = 0;
    float NowKazanTimer = 0;
    int kayitliserikac = 0;
    bool alinmis = false;
    double CashOfisText = 0;
    kit::HoldRepeat hold; ///< btnbasildi, btntimer, btntimerCheck of the upgrade button
    investKazancTek* _kazancsaniye = nullptr;
    bool baslangicatla = false;

private:
    ie::Routine KilitAcNow();
    ie::Routine AnahtarVerNow();
    ie::Routine KazancSaniyeCekimi();
    void ShowUpgradeArea();
    void ShowPayout();
    void PriceFormula();
    int seenPayouts_ = 0;
    float floatTime_ = -1; ///< seconds the "+$" has risen; below 0 when hidden
};
