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
    ie::Label* priceLabel = nullptr; ///< red while the game would cost more than the money

    void Update(float dt) override;

protected:
    void Apply(CreateApplication& wizard) override;

private:
    const CreateApplication* wizard_ = nullptr; ///< found once: the wizard of the same scene
};
