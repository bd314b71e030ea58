/*
 * Plays or stops the node's particle emitter when BackgroundAktif::Aktif changes; shownDim_
 * remembers the last state applied, so other frames do nothing.
 */
#include "ui/ParticleBackground.h"

#include "kit/BackgroundAktif.h"

void ParticleBackground::Start() {
    shownDim_ = !BackgroundAktif::Aktif; // forces the first Update to apply the state
    Update(0.0f);
}

void ParticleBackground::Update(float) {
    if (shownDim_ == BackgroundAktif::Aktif) return;
    shownDim_ = BackgroundAktif::Aktif;
    ie::ParticleEmitter* e = node()->particles();
    if (!e) return;
    if (shownDim_) e->Stop();
    else e->Play();
}
