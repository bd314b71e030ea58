// Pieces the portfolio and valley screens share: the sky behind them and labels that
// follow the language.
#pragma once

#include "invest/portfolio_texts.h"
#include "platform/node.h"
#include "platform/widgets.h"

namespace portfolio {

// "Background" over the whole canvas with a sky of `bands` bands of height bandH from under
// the head-up display, shading from top to low.
ie::Node* SkyBackground(ie::Node& root, int bands, float bandH, ie::Color top, ie::Color low);
// The label, showing Say(id) in the player's language from now on.
ie::Label* Bound(ie::Label* label, Text id);

} // namespace portfolio
