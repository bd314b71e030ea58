/*
 * Takes over the button's tap and keeps the earlier handler to run last.
 */
#include "ui/ClosebuttonBaska.h"

#include <utility>

#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "platform/widgets.h"

void ClosebuttonBaska::Start() {
    auto* button = node()->As<ie::Button>();
    if (!button) return;
    // Start must run only once per button: a second run would store the Close handler here, and
    // Close would call itself endlessly.
    previous_ = std::move(button->onClick);
    button->onClick = [this] { Close(); };
}

void ClosebuttonBaska::Close() {
    if (withClick_) SoundManager::Click();
    if (ie::Node* panel = node()->parent()) panel->SetActive(false);
    BackgroundAktif::Aktif = false;
    if (previous_) previous_();
}
