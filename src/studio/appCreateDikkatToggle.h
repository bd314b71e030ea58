// A focus option of the wizard: what the team works on most.
#pragma once

#include <string>

#include "studio/wizard_option.h"

class appCreateDikkatToggle : public WizardOption {
public:
    std::string dikkatadi; ///< the focus's name

protected:
    void Apply(CreateApplication& wizard) override;
};
