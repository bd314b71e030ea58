/*
 * Taps drive the dance: DansClick takes the price, then advances the crowd speed, the game clock
 * and the lottery number and zeroes two timers. Update does the rest frame by frame, paying gifts,
 * ending the dance when taps stop, and comparing dansediyor with restShown_ so that StartDancing
 * and StopDancing run once per change. Start launches routines whose delays matter, as the guns
 * hang on a character that must be found first. GameManager::_Para is stored when a dance ends, on
 * the exit and on destruction.
 */
#include "disco/DansManager.h"

#include <algorithm>
#include <string>

#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "disco/SoundManagerDisco.h"
#include "disco/disco.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "platform/widgets.h"

IE_STATE_DEFINE(DansManager, IE_DANSMANAGER_FIELDS);

namespace {

using ie::Show;

void Emit(ie::Node* n, bool on) {
    if (!n || !n->particles()) return;
    if (on) n->particles()->Play();
    else n->particles()->Stop();
}

// The stage sways while the dance lasts and stands still at rest.
void Animate(ie::Node* n, bool on) {
    if (!n || !n->animator()) return;
    n->animator()->state = on ? "pulse" : "";
    n->animator()->time = 0.0f;
}

ie::ClipId Clip(std::string_view name) { return SoundManagerDisco::Clip(name); }

} // namespace

void DansManager::Start() {
    ResetStatics(); // a visit starts at rest
    Show(kiz1, true);
    Show(kiz2, true);
    Show(kiz1dans2, false);
    Show(kiz2dans2, false);
    Emit(people, false);
    Show(insanlar, false);
    Show(_kalabalik, false);
    Show(kutualev, false);
    Show(kutualev2, false);
    Animate(Canvas, false);
    for (ie::Node* gift : {_OdulBtc, _OdulQr, _OdulRp}) Show(gift, false);
    restShown_ = true;
    // FindHands looks up the character after 0.2 s; the guns follow at 1.0 s and 1.2 s because
    // SpawnGun gives up without it.
    StartRoutine(FindHands());
    StartRoutine(SagSilahGonder());
    StartRoutine(SolSilahGonder());
    Show(_Guides, keys::GuideTaken5.Get() == 0);
}

void DansManager::OnDestroy() {
    // However the club is left, the taps already paid stay paid.
    SaveMoney();
}

ie::Routine DansManager::FindHands() {
    co_await ie::Wait(0.2f);
    const std::string name = "MainKarakter" + std::to_string(keys::AktifChar.Get());
    _character = ie::Engine::Current().Find(name);
    co_await ie::Wait(0.5f);
    if (!_character) co_return;
    if (ie::Animator* a = _character->animator()) a->SetBool("Dansidle", true);
}

// Returns null when the character, the hand or the spawned gun is missing. The prefab's child 0
// must be the flame and child 1 the money. A gun arriving in mid-dance is shown at once, since
// StartDancing may already have run.
ie::Node* DansManager::SpawnGun(const char* hand, bool pointRight) {
    if (!_character) return nullptr;
    ie::Node* holder = _character->FindDescendant(hand);
    if (!holder) return nullptr;
    ie::Node* gun = ie::Engine::Current().Spawn(disco::kGunPrefab, holder);
    if (!gun) return nullptr;
    gun->pos = {0, 0};
    gun->scale = kGunScale;
    gun->rotation = 0.0f;
    ie::Node* flame = gun->child(0);
    ie::Node* money = gun->child(1);
    if (pointRight) {
        // The same gun mirrored: its muzzle, flame and money on the other side.
        if (auto* picture = gun->As<ie::Image>()) picture->flipX = true;
        // Mirrors x inside the gun's width: in a gun 100 wide, a part 20 wide at x 70 moves to 100
        // - 20 - 70 = 10.
        for (ie::Node* part : {flame, money})
            if (part) part->pos.x = gun->size.x - part->size.x - part->pos.x;
        if (money && money->particles()) money->particles()->velocity.x = -money->particles()->velocity.x;
    }
    if (flame) flame->SetActive(false);
    Emit(money, false);
    // Shown with the first tap, like a dancer drawing them.
    gun->SetActive(dansediyor);
    return gun;
}

ie::Routine DansManager::SagSilahGonder() {
    co_await ie::Wait(1.0f);
    silah1 = SpawnGun("SagEl", /*pointRight=*/true);
    if (silah1) {
        sagalev = silah1->child(0);
        _eff1 = silah1->child(1);
    }
}

ie::Routine DansManager::SolSilahGonder() {
    co_await ie::Wait(1.2f);
    silah2 = SpawnGun("SolEl", /*pointRight=*/false);
    if (silah2) {
        solalev = silah2->child(0);
        _eff2 = silah2->child(1);
    }
}

void DansManager::DansClick() {
    const disco::DiscoContent& c = disco::Settings();
    // A refused payment leaves before any dance state changes, so it neither counts as a tap nor
    // keeps a running dance alive.
    if (!wallet::SpendMoney(c.tapPrice)) {
        infoManager::information(kit::Notice::NeedMoney);
        SoundManagerDisco::RandomizeSfx({Clip(ie::assets::kComeOn)});
        return;
    }
    click += 1;
    // Numbers 66 to 100 win; without a random service the fallback 1 never does.
    OdulLotto = ie::services().random ? ie::services().random->Range(1, 100) : 1;
    silahtimer = 0.0f;
    // From 1 at 0.02 a tap, the box flames need about 200 taps and the gun flames about 285, all
    // in one dance, because StopDancing puts the speed back to 1.
    kalabalikHizi = NextCrowdSpeed(kalabalikHizi);
    if (_kalabalik && _kalabalik->animator()) _kalabalik->animator()->speed = kalabalikHizi;
    const bool guns = kalabalikHizi > kGunFlames;
    if (guns) GunveSaat::saat += c.clockStep;
    ShowFlames(guns, kalabalikHizi > kBoxFlames);
    Particles(true);
    // The stage swells with the beat and settles again once the dance stops.
    if (Canvas && Canvas->scale < kStageTop) Canvas->scale = std::min(kStageTop, Canvas->scale + kStageGrow);
    GunveSaat::saat += c.clockStep;
    dansediyor = true;
    timerchecker = 0.0f;
}

// Flames are only switched on here; they burn until StopDancing puts them out.
void DansManager::ShowFlames(bool guns, bool boxes) {
    if (guns) {
        Show(sagalev, true);
        Show(solalev, true);
    }
    if (boxes) {
        Show(kutualev, true);
        Show(kutualev2, true);
    }
}

void DansManager::Particles(bool on) {
    Emit(_eff1, on);
    Emit(_eff2, on);
    Emit(people, on);
}

void DansManager::Update(float dt) {
    // A winning number stays until the next tap but pays once: odul blocks for the 2 s the gift
    // shows, while the dance ends 0.5 s after the last tap. A win drawn meanwhile pays only if
    // still current when the gift goes.
    if (dansediyor && OdulLotto > kGiftAbove && !odul) OdulVer();
    timerchecker += dt;
    silahtimer += dt;
    if (dansediyor && timerchecker > kStopAfter) {
        dansediyor = false;
        SaveMoney();
        SoundManagerDisco::RandomizeSfx({Clip(ie::assets::kComeOn)});
        SoundManagerDisco::SetMusicVolume(SoundManagerDisco::kRestVolume);
    }
    // The volume doubles as the mark that this has happened: once it is kWildVolume, the sound is
    // not repeated on the following frames.
    if (dansediyor && kalabalikHizi > kBoxFlames && SoundManagerDisco::musicVolume != SoundManagerDisco::kWildVolume) {
        SoundManagerDisco::RandomizeSfx({Clip(ie::assets::kYouGot)});
        SoundManagerDisco::SetMusicVolume(SoundManagerDisco::kWildVolume);
    }
    if (dansediyor && restShown_) StartDancing();
    if (!dansediyor && !restShown_) StopDancing();
    // Taken per frame, not per second: from 1.05 the stage needs about 17 frames, and the last
    // step is clamped to land on exactly 1.
    if (!dansediyor && Canvas && Canvas->scale > 1.0f) {
        Canvas->scale -= kStageShrink;
        if (Canvas->scale < 1.0f) Canvas->scale = 1.0f;
    }
    // StopDancing leaves the guns out; they go here after a longer 2.1 s, and a paid tap before
    // that keeps them.
    if (!dansediyor && silahtimer > kGunsKept) {
        Show(silah1, false);
        Show(silah2, false);
    }
}

void DansManager::StartDancing() {
    restShown_ = false;
    SoundManagerDisco::SetMusicVolume(SoundManagerDisco::kDanceVolume);
    if (_character && _character->animator()) _character->animator()->SetBool("Danspara", true);
    Show(kiz1, false);
    Show(kiz2, false);
    Show(kiz1dans2, true);
    Show(kiz2dans2, true);
    Show(insanlar, true);
    Show(button, false);
    Show(silah1, true);
    Show(silah2, true);
    Animate(Canvas, true);
    SoundManagerDisco::RandomizeSfx({Clip(ie::assets::kYes)});
    Show(_kalabalik, true);
    if (Canvas) stageScale_ = Canvas->scale;
}

void DansManager::StopDancing() {
    restShown_ = true;
    Show(_kalabalik, false);
    Particles(false);
    if (_character && _character->animator()) _character->animator()->SetBool("Danspara", false);
    Show(kiz1, true);
    Show(kiz2, true);
    Show(kiz1dans2, false);
    Show(kiz2dans2, false);
    Show(insanlar, false);
    for (ie::Node* flame : {sagalev, solalev, kutualev, kutualev2}) Show(flame, false);
    Show(button, true);
    Animate(Canvas, false);
    kalabalikHizi = 1.0f;
    if (_kalabalik && _kalabalik->animator()) _kalabalik->animator()->speed = kalabalikHizi;
}

void DansManager::OdulVer() {
    const disco::DiscoContent& c = disco::Settings();
    odul = true;
    sonOdul = ie::services().random ? ie::services().random->Range(1, 3) : 1;
    switch (sonOdul) {
    case 1:
        wallet::EarnBtc(c.giftBtc);
        Show(_OdulBtc, true);
        break;
    case 2:
        wallet::EarnCoupons(c.giftCoupons);
        Show(_OdulQr, true);
        break;
    default:
        wallet::EarnReputation(c.giftReputation);
        Show(_OdulRp, true);
        break;
    }
    SoundManagerDisco::RandomizeSfx({Clip(ie::assets::kWopie)});
    StartRoutine(HideGift());
}

// Hides all three pictures, so it need not know which was won, then clears odul, which lets Update
// pay the next gift.
ie::Routine DansManager::HideGift() {
    co_await ie::Wait(kGiftShown);
    for (ie::Node* gift : {_OdulBtc, _OdulQr, _OdulRp}) Show(gift, false);
    odul = false;
}

void DansManager::Diskocikis() {
    SoundManagerDisco::Click();
    SaveMoney();
    if (SoundManagerDisco::instance) ie::Engine::Current().Destroy(SoundManagerDisco::instance->node());
    ie::Engine::Current().LoadScene("Sahne");
}

// Writes the whole balance rather than a difference, so the repeated calls from Update, Diskocikis
// and OnDestroy cannot count money twice.
void DansManager::SaveMoney() const { keys::YeniPara.Set(GameManager::_Para); }
