#include "kit/BackgroundAktif.h"

#include "platform/node.h"

IE_STATE_DEFINE(BackgroundAktif, IE_BACKGROUNDAKTIF_FIELDS);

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

