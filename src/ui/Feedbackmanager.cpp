// The rating prompt.
#include "ui/Feedbackmanager.h"

#include "base/stored_keys.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "platform/services.h"

void Feedbackmanager::OnEnable() { BackgroundAktif::Aktif = true; }

void Feedbackmanager::Feedbacknow() {
    SoundManager::Click();
    keys::Feedlendi.Set(1);
    if (ie::IStorePages* store = ie::services().store) store->Open("game");
    BackgroundAktif::Aktif = false;
    node()->SetActive(false);
}

void Feedbackmanager::Close2() {
    SoundManager::Click();
    keys::Feedlendi.Set(1);
    // A close button that left the prompt up would trap the player behind the dimming.
    BackgroundAktif::Aktif = false;
    node()->SetActive(false);
}
