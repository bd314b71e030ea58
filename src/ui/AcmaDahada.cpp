#include "ui/AcmaDahada.h"

#include "base/stored_keys.h"
#include "platform/node.h"

namespace {
constexpr float kCheckEvery = 0.25f; // the store check costs a digest; a quarter second is soon enough
}

bool AcmaDahada::ShopSeen() { return keys::shoptiklandi.Get() == 1; }

void AcmaDahada::Start() { Apply(); }

void AcmaDahada::Update(float dt) {
    timer_ += dt;
    if (timer_ < kCheckEvery) return;
    timer_ = 0;
    Apply();
}

void AcmaDahada::Apply() {
    ie::Node* m = marker ? marker : node();
    bool show = !ShopSeen();
    if (m->activeSelf() != show) m->SetActive(show);
}
