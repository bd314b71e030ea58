// One city investment row: building it, upgrades (a tap makes one, holding repeats), the
// milestone every 100 levels with its stars, the labels and the day bar.
#pragma once

#include <cstdint>
#include <string>

#include "kit/hold_repeat.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class YatirimSatinAlUpgEt : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;

    void SatinAl();    ///< the build button
    void UpgradeYap(); ///< one upgrade
    void MileStoneSet();
    void TextCek();
    void OpenStars();
    void SiraKontrolu(); ///< a built row opens the next row's cover; row 1 opens its own
    void EventButtons();

    // Configuration, set when the screen is composed.
    int64_t ilkkazandirdigipara = 0; ///< E0
    std::string BuildaWhat;

    // Derived at start.
    int sirasi = 0;
    int64_t satisfiyati = 0;
    int reqLevel = 0;

    // Run-time state.
    int upgradekac = 0;
    double sonkazandirdigipara = 0;
    int milestone = 100;
    double upgradeCash = 0;
    double CashOfisText = 0;
    bool alinmis = false;
    kit::HoldRepeat hold; ///< btnbasildi, btntimer, btntimerCheck of the upgrade button

    // Screen elements.
    ie::Node* _satinalarea = nullptr;
    ie::Node* _upgradearea = nullptr;
    ie::Node* _locked = nullptr;
    ie::Label* _isim1 = nullptr; ///< name in the build area
    ie::Label* _isim2 = nullptr; ///< name in the upgrade area
    ie::Label* _satinalmafiyati = nullptr;
    ie::Label* _upgradefiyati = nullptr;
    ie::Label* _anlikkazanc = nullptr;
    ie::Label* _second = nullptr;
    ie::Label* _upgradesayisi = nullptr;
    ie::Slider* _cashaktifSlider = nullptr; ///< the day
    ie::Slider* _milstoneSlider = nullptr;
    ie::Node* stars = nullptr;
    ie::Button* _satinalbutton = nullptr;
    ie::Button* _upgradebutton = nullptr;
    ie::Node* _payFloat = nullptr; ///< the "+$" of the day's pay
    float floatBaseY = 0;

private:
    void PriceFormula();
    void ShowBuilt();
    void SetMilestoneBar();
    int seenPayouts_ = -1;
    float floatTime_ = -1;
};
