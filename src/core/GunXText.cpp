/*
 * Shows the stored day-speed level plus one, held between "1x" and "5x" whatever is stored.
 */
#include "core/GunXText.h"

#include "base/stored_keys.h"

std::string GunXText::TextFor(int level) {
    if (level <= 0) return "1x";
    if (level >= 4) return "5x";
    return std::to_string(level + 1) + "x";
}

void GunXText::Refresh() {
    if (label_) label_->text = TextFor(keys::ZmnTommy.Get());
}
