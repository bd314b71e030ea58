// An icon option of the wizard: its position among its siblings names the icon.
#pragma once

#include "studio/wizard_option.h"

class AppCreateiconToggle : public WizardOption {
protected:
    void Apply(CreateApplication& wizard) override; ///< "App/icons/" + (position + 1)
};
