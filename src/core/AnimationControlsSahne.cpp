#include "core/AnimationControlsSahne.h"

#include "core/GameManager.h"

void AnimationControlsSahne::Show(ie::Node* figure, bool on) {
    if (!figure || figure->activeSelf() == on) return;
    figure->SetActive(on);
    // A figure that appears plays its clip from the start (the one-shot stretch).
    if (on)
        if (ie::Animator* a = figure->animator()) a->time = 0.0f;
}

void AnimationControlsSahne::Start() {
    if (!animator) animator = node()->animator();
    timer = 0.0f;
    Show(working, false);
    Show(idleOnce, false);
    Show(angry, false);
    Show(idleLoop, true);
}

void AnimationControlsSahne::Update(float dt) {
    Show(angry, false);
    if (GameManager::isAlindimi) {
        Show(working, true);
        Show(idleLoop, false);
        Show(idleOnce, false);
    } else {
        Show(working, false);
        timer += dt;
        if (timer < kIdleSeconds) {
            Show(idleLoop, true);
            Show(idleOnce, false);
        } else if (timer > kIdleSeconds) {
            Show(idleOnce, true);
            Show(idleLoop, false);
        }
        if (timer > kCycleSeconds) timer = 0.0f;
    }
    // The office sets the flags; the renderer plays clips by name. The working bob runs at
    // the animator's speed, which is the tap heat.
    if (animator) animator->state = animator->GetBool("Working") ? "work" : "idle";
}
