/*
 * Picks one child by its position, so the children must stand in country order; with too few of
 * them, none is shown.
 */
#include "ui/ArkaplanAyarla.h"

#include <algorithm>

#include "core/GameManager.h"
#include "ui/backgrounds.h"

int ArkaplanAyarla::ShownChild(int place) { return std::clamp(place, 0, ui::kCountryCount - 1); }

void ArkaplanAyarla::Start() {
    const size_t shown = static_cast<size_t>(ShownChild(GameManager::_MapPlace));
    for (size_t i = 0; i < node()->childCount(); ++i) node()->child(i)->SetActive(i == shown);
}
