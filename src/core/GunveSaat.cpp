/*
 * Advances the game day by the frame time, then applies the BTC ceiling and the mail booster in
 * the same frame. Only the kept instance steps, while the clock's values are statics that the boot
 * fills from the store. Update notices a scene change first, and that decides whether the clock
 * runs and whether attacks may start.
 */
#include "core/GunveSaat.h"

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/infoManager.h"
#include "platform/engine.h"
#include "platform/services.h"

GunveSaat* GunveSaat::instance = nullptr;

IE_STATE_DEFINE(GunveSaat, IE_GUNVESAAT_FIELDS, instance = nullptr;);

float GunveSaat::DayLength(int level) {
    // A tampered level outside 0..4 gets the nearest end of the table.
    static constexpr float kLengths[] = {140.0f, 100.0f, 80.0f, 60.0f, 40.0f};
    if (level <= 0) return kLengths[0];
    if (level >= 4) return kLengths[4];
    return kLengths[level];
}

void GunveSaat::GunHiziCheck() { maxSaat = DayLength(GunUpgrade::Gunxnow); }

void GunveSaat::GunSaat(float dt, bool attacksHere) {
    saat += dt;
    saat_int = static_cast<int>(saat);
    if (saat > 1.0f && !GameManager::oyunbasi) GameManager::oyunbasi = true;
    // A boot that reads this 2 back resumes past the day start at 0.
    if (saat > 1.0f && saat < 2.0f) keys::SaatKac.Set(2);
    // Time beyond the day's end is dropped. An upgrade from level 0 to 1 bought at 50 s still lets
    // this day run to 140 s if no new scene starts; the next lasts 100 s.
    if (saat > maxSaat) {
        DailyGun = WrapAdd(DailyGun, 1);
        keys::KacinciGun.Set(DailyGun);
        GunHiziCheck();
        saat = 0.0f; // the next frame sees exactly 0: the day start
    }
    if (attacksHere) AttackCheck();
}

void GunveSaat::AttackCheck() {
    if (hackday < 10 || GameManager::Hacked || GameManager::isAlindimi) return;
    ie::IRandom* random = ie::services().random;
    if (!random) return;
    const int r = random->Range(1, 99);
    // With security at 30, a draw of 30 is stopped and 31 starts the attack.
    if (WrapSub(r, GameManager::Securityyuzdesi) <= 0) {
        // Security stopped it. The count is stored as 0 too, so a restart does not
        // bring the same check back at once.
        infoManager::information(kit::Notice::TrojanDeleted);
    } else {
        GameManager::Hacked = true; // the office loop runs the fight
    }
    // Either outcome uses up the ten level-ups; the early returns above keep the count, so a check
    // due during an activity waits for its end.
    hackday = 0;
    keys::HackDay.Set(0);
}

void GunveSaat::ClampCrystal() {
    // Adding 500000000 at the ceiling wraps to -1894967296, which is caught here as too much BTC;
    // smaller negative balances are left alone.
    if (GameManager::_Crystal > kCrystalCeiling || GameManager::_Crystal <= kCrystalWrapped) {
        wallet::SetBtc(kCrystalCeiling);
    }
}

void GunveSaat::MailBoosterStep(float dt) {
    if (!MailBoosterActive) {
        MailBoosterSpeed = 0;
        return;
    }
    const GunUpgrade::Content& c = GunUpgrade::LoadedContent();
    MailBoosterTime += dt;
    if (MailBoosterTime >= c.boosterSeconds) {
        MailBoosterActive = false;
        MailBoosterTime = 0.0f;
        MailBoosterSpeed = 0;
        return;
    }
    // A negative level counts as 0; with a bonus of 10 and 2 per level, level 5 gives 20.
    const int level = GameManager::_Level > 0 ? GameManager::_Level : 0;
    MailBoosterSpeed = WrapAdd(c.boosterTapBonus, WrapMul(c.boosterTapBonusPerLevel, level));
}

bool GunveSaat::RunsIn(std::string_view scene) {
    return scene != "Loading" && scene != "Hapishane" && scene != "BaloonReset" && scene != "StartOver";
}

bool GunveSaat::AttacksIn(std::string_view scene) { return scene == "Sahne"; }

bool GunveSaat::Paused() { return instance && !instance->running_; }

bool GunveSaat::StepsFor(const ie::Behaviour& rider) {
    // A rider whose node has no clock depends on the pause alone.
    const GunveSaat* own = rider.node() ? rider.node()->GetBehaviour<GunveSaat>() : nullptr;
    if (own && own != instance) return false;
    return !Paused();
}

void GunveSaat::Awake() { ie::KeepSingleInstance(this, instance); }

void GunveSaat::Start() {
    // Kept across scenes, the clock starts before the office's displays read the day length.
    if (instance == this) GunHiziCheck();
}

void GunveSaat::OnDestroy() {
    // A leftover copy being destroyed must not clear the kept clock.
    if (instance == this) instance = nullptr;
}

void GunveSaat::OnSceneStart() {
    const std::string& scene = ie::Engine::Current().sceneName();
    running_ = RunsIn(scene);
    attacksHere_ = AttacksIn(scene);
    if (running_) GunHiziCheck();
}

void GunveSaat::Update(float dt) {
    if (instance != this) return;
    // This comes before the running test, or a clock stopped in one scene would never start again
    // in the next.
    if (watch_.NewScene(ie::Engine::Current())) OnSceneStart();
    if (!running_) return;
    GunSaat(dt, attacksHere_);
    ClampCrystal();
    MailBoosterStep(dt);
}

