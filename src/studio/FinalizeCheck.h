// The wizard's summary page: name, platform and category, cost and the click units, with
// the chosen icon. Filled whenever the page is shown.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class FinalizeCheck : public ie::Behaviour {
public:
    ie::Label* nameLabel = nullptr;
    ie::Label* kindLabel = nullptr; ///< platform "/" category
    ie::Label* costLabel = nullptr;
    ie::Label* unitLabel = nullptr;
    ie::Image* icon = nullptr;

    void OnEnable() override;
    void Update(float dt) override; ///< follows a change of language while shown
    void Fill();

private:
    int shownLanguage_ = 0;
};
