/*
 * Copies the stored skill values into their labels as decimal text, at the start and again on each
 * enabling, so values changed while hidden appear on the next showing.
 */
#include "mail/ActiveSkillsText.h"

#include <string>

void ActiveSkillsText::Start() { Refresh(); }

void ActiveSkillsText::OnEnable() { Refresh(); }

ie::Label** ActiveSkillsText::LabelFor(int index) {
    // The cases must follow the order of kKeys, or a label shows another skill's value.
    switch (index) {
    case 0: return &GameDevSkill;
    case 1: return &WebDesignSkill;
    case 2: return &ModellingSkill;
    case 3: return &HackSkill;
    case 4: return &DesignSkill;
    case 5: return &ManagementSkill;
    case 6: return &MarketingSkill;
    default: return nullptr;
    }
}

void ActiveSkillsText::Refresh() {
    for (int i = 0; i < static_cast<int>(kKeys.size()); ++i) {
        ie::Label** label = LabelFor(i);
        if (label && *label) (*label)->text = std::to_string(kKeys[static_cast<size_t>(i)]->Get());
    }
}
