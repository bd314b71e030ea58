// The hack panel "HackPage" of the office: the warning before the fight, the fight with its
// tap prompt, and the won or lost result, with the attack's music.
#pragma once

#include <string>

#include "platform/asset_names.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class hackUi : public ie::Behaviour {
public:
    ie::Node* baslangicpaketi = nullptr; ///< start view
    ie::Node* hacklangs = nullptr;       ///< fight view
    ie::Node* win = nullptr;
    ie::Node* lose = nullptr;
    ie::Node* top = nullptr;             ///< the hack bar's strip, shown during the attack
    ie::Node* ekranadokun = nullptr;     ///< tap-the-screen prompt
    ie::Node* tapArea = nullptr;         ///< takes the fight's taps while the attack runs
    ie::Label* kaybedilenpara = nullptr; ///< the amount lost
    ie::Label* _losemoneyaltyazi = nullptr;
    ie::Label* _winmoneyaltyazi = nullptr;
    ie::Label* _clickforfight = nullptr;
    ie::Slider* bar = nullptr;           ///< the hack bar (GameManager's HackSlider)
    ie::Label* barLabel = nullptr;       ///< its share in percent

    std::string _win{ie::assets::kWin};
    std::string _lose{ie::assets::kLose};
    std::string _hacksound{ie::assets::kHackMusic};
    std::string _alarm{ie::assets::kHackAlarmMusic};
    std::string _sahnesound{ie::assets::kSahneMusic};
    std::string HalloweenMusic{ie::assets::kHalloweenMusic};
    std::string CrismasMusic{ie::assets::kChristmasMusic};

    bool check = false;  ///< the hack music was started
    bool check2 = false; ///< the lose view was shown
    bool winShown = false; ///< the win view was shown (its sound plays once)

    static constexpr float kAttackVolume = 0.8f;
    static constexpr float kOfficeVolume = 0.2f;

    void OnEnable() override; ///< the panel opens: start view, alarm, texts
    void Update(float dt) override;
    ie::Routine hacktimes();
    void Close(); ///< the result views' button

    void ShowFight(); ///< hides the start view, shows the fight and the prompt
    void ThemeMusic(); ///< the office song of the theme

private:
    int shownPercent_ = -1;
};

// The panel under parent in the content region, hidden, wired to the office controller
// by name ("HackPage", its bar "HackSlider").
ie::Node* BuildHackPanel(ie::Node& parent);
