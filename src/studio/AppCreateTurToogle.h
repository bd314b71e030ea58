// A platform or category option of the wizard: its name and price.
#pragma once

#include <string>

#include "studio/wizard_option.h"

class AppCreateTurToogle : public WizardOption {
public:
    bool platform = false;          ///< a platform option
    bool category = false;          ///< a category option
    std::string PlatformOrCategory; ///< the name stored with the game
    int Maliyeti = 0;               ///< price

protected:
    void Apply(CreateApplication& wizard) override;
};
