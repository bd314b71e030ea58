// The parts every level card shows, built the same way on each screen at the places the
// screen gives: the level's caption and number, the earning, the upgrade button with its
// price, and the "+$" of a payout.
#pragma once

#include "kit/layout.h"
#include "kit/level_card.h"
#include "kit/ui_kit.h"

namespace kit {

struct UpgradePlaces {
    ui::Rect levelCaption, level, earning, button;
    ui::TwoLines buttonLines;
};

// Under `area` (the card's upgrade area), wired to the card.
void BuildUpgradeParts(LevelCard& card, ie::Node& area, const UpgradePlaces& at);

// The "+$" label at `at`, hidden until a payout; it rises from at.y.
void BuildPayFloat(LevelCard& card, ie::Node& parent, const ui::Rect& at);

} // namespace kit
