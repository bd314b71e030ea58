/*
 * Builds the widgets of a level card and stores their pointers in it, which is how the card's
 * later updates reach the screen. Captions are bound to the language, while the level, earning and
 * price start blank for the card to fill.
 */
#include "kit/level_card_view.h"

#include <algorithm>

#include "base/Lang.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"

namespace kit {

void BuildUpgradeParts(LevelCard& card, ie::Node& area, const UpgradePlaces& at) {
    // The caption ends a little before the number: a long word ("УРОВЕНЬ") is drawn smaller
    // rather than running into it.
    constexpr float kCaptionGap = 6;
    ui::Rect captionAt = at.levelCaption;
    // With the caption at x 10 and the number at x 100, the width is capped at 100 - 6 - 10 = 84.
    captionAt.w = std::min(captionAt.w, at.level.x - kCaptionGap - captionAt.x);
    BindText(ui::Text(area, "LevelCaption", "", captionAt, ui::text::Tiny, ui::color::TextMuted, ie::Align::Left),
             [] { return Lang::Get().Leveltext(); });
    card._upgradesayisi = ui::Text(area, "Level", "", at.level, ui::text::Body, ui::color::Accent, ie::Align::Left);
    card._upgradesayisi->bold = true;
    card._anlikkazanc = ui::Text(area, "Earning", "", at.earning, ui::text::Body, ui::color::Money, ie::Align::Left);
    card._anlikkazanc->bold = true;
    ie::Label* caption = nullptr;
    // The click handler keeps this pointer, so the card must outlive the button.
    LevelCard* c = &card;
    card._upgradebutton = ui::TwoLineButton(area, "UpgradeButton", at.button, ui::color::Accent, at.buttonLines, &caption,
                                            &card._upgradefiyati, [c] {
                                                SoundManager::Click();
                                                c->UpgradeYap();
                                            });
    BindText(caption, [] { return Lang::Get().UpgradeText(); });
}

void BuildPayFloat(LevelCard& card, ie::Node& parent, const ui::Rect& at) {
    // Must equal the label's own y: StepPayFloat measures the rise from it and puts the label back
    // there.
    card.floatBaseY = at.y;
    ie::Label* pay = ui::Text(parent, "PayFloat", "", at, ui::text::Body, ui::color::Money);
    pay->bold = true;
    card._payFloat = pay->node;
    // Matches the card's initial floatTime_ of -1, which means hidden.
    pay->node->SetActive(false);
}

} // namespace kit
