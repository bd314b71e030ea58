/*
 * Fills the summary from the wizard when the page is enabled, and again when the language number
 * differs from the one last shown.
 */
#include "studio/FinalizeCheck.h"

#include <string>

#include "base/Lang.h"
#include "base/arith.h"
#include "studio/CreateApplication.h"
#include "studio/studio_content.h"
#include "studio/studio_texts.h"

void FinalizeCheck::OnEnable() { Fill(); }

void FinalizeCheck::Update(float) {
    if (shownLanguage_ != Lang::Get().number()) Fill();
}

void FinalizeCheck::Fill() {
    const CreateApplication* w = CreateApplication::Find();
    if (!w) return;
    // Noted after the wizard is found, so that a Fill without one leaves the difference standing
    // and Update tries again.
    shownLanguage_ = Lang::Get().number();
    const int cost = WrapAdd(w->CategoryMaliyet, w->PlatformMaliyet);
    if (nameLabel) nameLabel->text = w->appname;
    if (kindLabel) kindLabel->text = studio::ShownName(w->appplatform) + "/" + studio::ShownName(w->appcategory);
    if (costLabel) costLabel->text = studio::Say(studio::Text::CostPrefix) + std::to_string(cost);
    // A cost of 1500 shows as 3000 click units.
    if (unitLabel) unitLabel->text = std::to_string(WrapMul(2, cost)) + studio::Say(studio::Text::ClickUnit);
    if (icon) icon->sprite = studio::IconSprite(w->appicon);
}
