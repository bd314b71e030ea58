// The skills panel of the courses panel: the seven stored skill values.
#pragma once

#include <array>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class ActiveSkillsText : public ie::Behaviour {
public:
    // One label per skill key, in this order.
    static constexpr std::array<const char*, 7> kKeys = {
        "GameDevSkill", "WebDesignSkill", "ModellingSkill", "HackSkill",
        "DesignSkill",  "ManagementSkill", "MarketingSkill",
    };
    ie::Label* GameDevSkill = nullptr;
    ie::Label* WebDesignSkill = nullptr;
    ie::Label* ModellingSkill = nullptr;
    ie::Label* HackSkill = nullptr;
    ie::Label* DesignSkill = nullptr;
    ie::Label* ManagementSkill = nullptr;
    ie::Label* MarketingSkill = nullptr;

    void Start() override;
    void OnEnable() override;

    void Refresh(); ///< each label shows its stored value in decimal

    ie::Label** LabelFor(int index); ///< the label field of kKeys[index]
};
