// The skills panel of the courses panel: the seven stored skill values.
#pragma once

#include <array>

#include "base/stored_keys.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class ActiveSkillsText : public ie::Behaviour {
public:
    // One label per skill key, in this order.
    static constexpr std::array<const keys::IntKey*, 7> kKeys = {
        &keys::GameDevSkill, &keys::WebDesignSkill, &keys::ModellingSkill, &keys::HackSkill,
        &keys::DesignSkill,  &keys::ManagementSkill, &keys::MarketingSkill,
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
