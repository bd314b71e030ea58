/*
 * Makes a button load the scene in LevelName, replacing a tap handler set before Start.
 */
#include "ui/GoLevel.h"

#include "base/stored_keys.h"
#include "core/GunveSaat.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "platform/widgets.h"

void GoLevel::Start() {
    if (auto* b = node()->As<ie::Button>()) b->onClick = [this] { Goanywhere(); };
}

void GoLevel::Goanywhere() {
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kClick));
    ie::Engine::Current().LoadScene(LevelName);
    // The cast drops the fraction: 41.9 is stored as 41.
    keys::SaatKac.Set(static_cast<int>(GunveSaat::saat));
}
