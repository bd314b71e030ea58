/*
 * Runs one toast from its start to its removal. Start records the alphas of the whole subtree and
 * launches a routine that first frees the shared busy flag and then destroys the node, while
 * Update works out the fade from the age each frame. Each toast holds a turn number, and just the
 * newest turn may clear infoManager::busy.
 */
#include "core/infoSelf.h"

#include <algorithm>

#include "core/infoManager.h"
#include "platform/engine.h"

int infoSelf::busyTurns_ = 0;

void infoSelf::Start() {
    auto collect = [this](ie::Node& n, auto& self) -> void {
        if (auto* img = n.As<ie::Image>()) faded_.push_back({img, nullptr, img->color.a, img->outline.a});
        if (auto* label = n.As<ie::Label>()) faded_.push_back({nullptr, label, label->color.a, 0});
        for (const auto& c : n.children()) self(*c, self);
    };
    collect(*node(), collect);
    SetAlpha(0.0f);
    StartRoutine(Life());
}

void infoSelf::ReleaseBusy() {
    // Turns start at 1, so the 0 stored below makes a second call, such as OnDestroy after Life,
    // do nothing.
    if (busyTurn_ == busyTurns_) infoManager::busy = false;
    busyTurn_ = 0;
}

ie::Routine infoSelf::Life() {
    co_await ie::Wait(kBusyTime);
    ReleaseBusy();
    co_await ie::Wait(kLifeTime - kBusyTime);
    ie::Engine::Current().Destroy(node());
}

void infoSelf::OnDestroy() {
    // Removed early (its node went with a reset): do not leave the toasts blocked.
    ReleaseBusy();
}

void infoSelf::SetAlpha(float a) {
    const float k = std::clamp(a, 0.0f, 1.0f);
    auto scaled = [k](unsigned char base) { return static_cast<unsigned char>(base * k + 0.5f); };
    for (const Faded& f : faded_) {
        if (f.image) f.image->color.a = scaled(f.a), f.image->outline.a = scaled(f.outlineA);
        if (f.label) f.label->color.a = scaled(f.a);
    }
}

void infoSelf::Update(float dt) {
    age += dt;
    constexpr float kFadeIn = 0.15f, kFadeOut = 0.5f;
    float a = 1.0f;
    if (age < kFadeIn) a = age / kFadeIn;
    else if (age > kLifeTime - kFadeOut) a = (kLifeTime - age) / kFadeOut;
    SetAlpha(a);
}
