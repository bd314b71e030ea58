/*
 * Turns taps and passing seconds into days served on a slider and takes the player through one or
 * two terms. Start sizes the bar from the stored level; Update then moves it toward tap points
 * plus whole seconds and writes the days left. Only JailClick ends a term, so a full bar waits for
 * the next tap. Once the contract is offered, mesgul freezes the bar: Disaggre restarts it for a
 * second term, while Accept leaves the scene.
 */
#include "underworld/JailClicker.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "base/Player.h"
#include "base/activity.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "underworld/DeadManager.h"

JailClicker* JailClicker::current = nullptr;

IE_STATE_DEFINE(JailClicker, IE_JAILCLICKER_FIELDS, current = nullptr;);

namespace {

// A missing bar reads as 0, and Sentence does the same, so the label shows 0 days rather than
// failing.
float BarValue(const ie::Slider* s) { return s ? s->value() : 0.0f; }

} // namespace

int JailClicker::Sentence() const {
    return JailSlider ? SaturateToInt32(JailSlider->maxValue) : 0;
}

void JailClicker::SetDays(int days) {
    // An unchanged number is skipped unless the label is empty. Start clears the text first, so a
    // sentence of 0 is still written although shownDays already holds 0.
    if (days == shownDays && Days && !Days->text.empty()) return;
    shownDays = days;
    if (Days) Days->text = std::to_string(days);
}

void JailClicker::ShowContract(bool show) {
    if (_back) _back->SetActive(show);
    if (_contract) _contract->SetActive(show);
    contractShown = show;
}

void JailClicker::Start() {
    current = this;
    // A level that could only come from a damaged save must not make a negative sentence.
    const int sentence = std::max(0, WrapMul(keys::Level.Get(), kDaysPerLevel));
    if (JailSlider) {
        JailSlider->minValue = 0.0f;
        JailSlider->maxValue = static_cast<float>(sentence);
        JailSlider->SetValue(0.0f);
    }
    ShowContract(false);
    if (_giveup) _giveup->SetActive(false);
    if (secondTermNote) secondTermNote->SetActive(false);
    if (Days) Days->text.clear();
    SetDays(sentence);
    if (_anim) {
        _anim->SetBool("Hapishane", true);
        _anim->state = "pulse"; // slow, heavy breathing behind the bars
        _anim->speed = 0.35f;
    }
    GameManager::oyunbasi = false; // the office starts its theme music again on return
    SoundManager::BackgroundMusic({SoundManager::Clip(ie::assets::kJailMusic)});
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kJailDoor));
    StartRoutine(RemovePersistent());
}

ie::Routine JailClicker::RemovePersistent() {
    co_await ie::Wait(kRemoveTopBarAfter);
    ie::Engine& engine = ie::Engine::Current();
    if (ie::Node* top = engine.FindAny("TopCanvasStatic")) engine.Destroy(top);
    // Waits only the difference, 0.2 - 0.1 = 0.1 s, so the second removal comes about 0.2 s after
    // Start.
    co_await ie::Wait(kRemoveSoundAfter - kRemoveTopBarAfter);
    if (ie::Node* sound = engine.FindAny("SoundManager")) engine.Destroy(sound);
}

void JailClicker::OnDestroy() {
    // Cleared only while it still points here: another controller may already have put itself in
    // current.
    if (current == this) current = nullptr;
}

void JailClicker::Update(float dt) {
    if (!mesgul) {
        timer += dt;
        timer2 = SaturateToInt32(timer);
        if (JailSlider) {
            const float target = static_cast<float>(WrapAdd(jailpuan, timer2));
            const float value = JailSlider->value();
            const float step = kBarSpeed * dt;
            // Steps toward the target without passing it, in either direction. With dt 0.02 a step
            // is 25.1 days, so a bar at 100 with target 170 goes to 125.1, 150.2, then 170.
            JailSlider->SetValue(target > value ? std::min(target, value + step) : std::max(target, value - step));
        }
    }
    SetDays(SaturateToInt32(static_cast<double>(Sentence()) - BarValue(JailSlider)));
}

void JailClicker::JailClick() {
    // With a charspeed of 5 a tap is worth 25 days. The points only raise the target; the bar
    // follows in Update.
    jailpuan = WrapAdd(jailpuan, WrapAdd(Player::charspeed, kTapBonus));
    ie::Engine& engine = ie::Engine::Current();
    if (ie::Node* fx = engine.Spawn(effect, effectParent ? effectParent : node())) {
        fx->pos = {0, 0};
        fx->scale = 1.0f;
    }
    if (int64_t{Sentence()} - jailpuan < 0) SetDays(0);

    if (!JailSlider || JailSlider->value() < JailSlider->maxValue) return;
    if (!checkfirst) { // the first term is over: the offer
        ShowContract(true);
        JailSlider->SetValue(0.0f);
        checkfirst = true;
        timer = 0.0f;
        SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kPop));
    }
    // The offer above sets timer to 0, so the same tap cannot also end the second term. Update has
    // to count some time after Disaggre first.
    if (timer > 0.0f) { // the second term is over: out with a clean record
        keys::inJail.Set(0);
        GameManager::injail = false;
        engine.LoadScene("Sahne");
        GameManager::HackStat = 0;
        keys::HackStat.Set(0);
        SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kJailDoor));
    }
    mesgul = true;
}

void JailClicker::Accept() {
    keys::inJail.Set(0);
    GameManager::injail = false;
    ie::Engine::Current().LoadScene("Sahne");
    activity::Finish(activity::Kind::MailJob); // the hacker job that led here
    GameManager::HackStat = 3;
    keys::HackStat.Set(3);
    GameManager::oyunbasi = false;
    ShowContract(false);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kJailDoor));
}

void JailClicker::Disaggre() {
    keys::inJail.Set(1);
    GameManager::injail = true;
    ShowContract(false);
    if (JailSlider) JailSlider->SetValue(0.0f);
    // Taps made while the contract was up still added points. Left in place, they and the first
    // term's points would fill the new bar at once.
    jailpuan = 0;
    timer = 0.0f;
    mesgul = false;
    GameManager::oyunbasi = false;
    if (secondTermNote) secondTermNote->SetActive(true);
    SoundManager::Click();
}

void JailClicker::OpenGiveUp() {
    if (_giveup) _giveup->SetActive(true);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kPop));
}

void JailClicker::CloseGiveUp() {
    if (_giveup) _giveup->SetActive(false);
    SoundManager::Click();
}

void JailClicker::GiveUp() {
    if (_giveup) _giveup->SetActive(false);
    ie::Engine::Current().LoadScene(kGameOverScene);
}
