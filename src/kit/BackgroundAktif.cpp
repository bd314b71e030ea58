#include "kit/BackgroundAktif.h"

#include "platform/field_registry.h"
#include "platform/node.h"

bool BackgroundAktif::Aktif = false;

void BackgroundAktif::ResetStatics() {
    Aktif = false;
}

void BackgroundAktif::Start() {
    shown_ = !Aktif; // forces the first Apply to set the overlay
    Apply();
}

void BackgroundAktif::Update(float) {
    if (shown_ != Aktif) Apply();
}

void BackgroundAktif::Apply() {
    shown_ = Aktif;
    if (overlay) overlay->SetActive(shown_);
}

IE_FIELD(BackgroundAktif, Aktif);
