/*
 * Runs the office: start-up from stored values, the per-frame update, taps, and the ends of
 * activities and attacks. One counter, artici, serves both work and fights: during an activity it
 * climbs towards the work bar's maximum, during an attack it is the hacker's progress and taps
 * push it down. Update copies the counter to the bar on show, and taps judge the outcome by the
 * bar's value, so the points a tap adds count only after the next Update. Complete and Defend
 * clear the counter when they settle.
 */
#include "core/GameManager.h"

#include <string>

#include "base/Player.h"
#include "base/RewardBonuses.h"
#include "base/activity.h"
#include "base/arith.h"
#include "base/itemSahneAyarlamasi.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GuncellemeProblemiSil.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/mail_type.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

GameManager* GameManager::current = nullptr;

void GameManager::ResetStatics() {
    GameManagerState::ResetStatics();
    current = nullptr;
}

// ---- the office controller ----------------------------------------------------------------

namespace {

// The skill a mail job of this category trains on; 0 for the others.
// A hacker job (network security) trains on the hacking skill.
int CategorySkill(kit::MailType mailType) {
    using kit::MailType;
    switch (mailType) {
    case MailType::GameDevelop:
    case MailType::GameDesign: return Player::GameDevSkill;
    case MailType::Design2D: return Player::DesignSkill;
    case MailType::Modelling: return Player::ModellingSkill;
    case MailType::Management: return Player::ManagementSkill;
    case MailType::Marketing: return Player::MarketinSkill;
    case MailType::NetworkSecurity: return Player::HackSkill;
    case MailType::WebDesign: return Player::WebDesignSkill;
    // Such a job advances by tap power, character speed and the mail booster alone.
    default: return 0;
    }
}

kit::MailType StoredMailType() { return static_cast<kit::MailType>(activity::CurrentJob().type); }

// The seven skills a course can raise, by their store key. The key comes from the store, so
// only these names may be written: anything else raises nothing.
int* SkillField(const std::string& key) {
    if (key == "GameDevSkill") return &Player::GameDevSkill;
    if (key == "WebDesignSkill") return &Player::WebDesignSkill;
    if (key == "ModellingSkill") return &Player::ModellingSkill;
    if (key == "DesignSkill") return &Player::DesignSkill;
    if (key == "ManagementSkill") return &Player::ManagementSkill;
    if (key == "MarketingSkill") return &Player::MarketinSkill;
    if (key == "HackSkill") return &Player::HackSkill;
    return nullptr;
}

ie::Node* FindNamed(const char* name) {
    ie::Engine* e = ie::Engine::CurrentOrNull();
    return e ? e->FindAny(name) : nullptr;
}

} // namespace

// Picks the bar's maximum by activity, in the same order as TapProgress and Complete: app, course,
// mail job. An app's stored cost is used only when firstAppTap is true, so 1000 gives 1200;
// otherwise the maximum passed in comes back unchanged.
float GameManager::TapMaximum(bool firstAppTap, float currentMax) {
    if (OyunYapiliyor) return firstAppTap ? static_cast<float>(keys::SonOyunMaliyeti.Get()) * 1.2f : currentMax;
    // With EgitimNumarasi 2 and a price of 1000: 1000 / 3 gives 333, times 2 is 666.
    if (EgitimYapiliyor)
        return static_cast<float>(WrapMul(keys::EgitimNumarasi.Get(), WrapDiv(keys::SonEgitimFiyati.Get(), 3)));
    if (EmailAlindimi) {
        const activity::Job job = activity::CurrentJob();
        // A hacker job is measured by its pay, the others by their units: a pay of 3000 and a
        // count of 500 units both give a maximum of 200.
        if (static_cast<kit::MailType>(job.type) == kit::MailType::NetworkSecurity)
            return static_cast<float>(WrapDiv(job.pay, 15));
        return static_cast<float>(job.units) / 2.5f;
    }
    return 0.0f;
}

int GameManager::TapProgress() {
    int sum = WrapAdd(TouchPoint, Player::charspeed);
    if (OyunYapiliyor) {
        sum = WrapAdd(sum, Player::GameDevSkill);
    } else if (EgitimYapiliyor) {
        // tap power and character speed only
    } else if (EmailAlindimi) {
        sum = WrapAdd(sum, CategorySkill(StoredMailType()));
        sum = WrapAdd(sum, GunveSaat::MailBoosterSpeed);
    } else {
        return 0;
    }
    // The bonus multiplies the whole sum, skill included: TouchPoint 1, charspeed 2, GameDevSkill
    // 4 and a bonus of 2 make an app tap worth 14.
    return WrapMul(RewardBonuses::DoubleClickBonus, sum);
}

// Level 15 is not covered by the two steps; it takes the faster one, so the hacker speeds
// up at the midpoint between the attacks at levels 10 and 20.
int GameManager::HackRise(int level) { return level <= 14 ? 2 : 4; }

void GameManager::Awake() { current = this; }

void GameManager::OnDestroy() {
    // A newer controller may already have taken current in its Awake; clearing it regardless would
    // lose that one.
    if (current == this) current = nullptr;
}

// Looks up only what is not assigned yet, so a pointer set beforehand wins. An object that isn't
// found stays null, which is why the other methods test these pointers before use.
void GameManager::ResolveSceneObjects() {
    auto slider = [](const char* name) -> ie::Slider* {
        ie::Node* n = FindNamed(name);
        return n ? n->As<ie::Slider>() : nullptr;
    };
    if (!isilerleme) isilerleme = slider("WorkBar");
    if (!HackSlider) HackSlider = slider("HackSlider");
    if (!HackPage) HackPage = FindNamed("HackPage");
    if (!FireChar1) FireChar1 = FindNamed("FireChar1");
    if (!FireBar) FireBar = FindNamed("FireBar");
    if (!cancelsure) cancelsure = FindNamed("cancelsure");
    if (!_SetNameUi) _SetNameUi = FindNamed("SetNameUi");
    if (!_Balloon) _Balloon = FindNamed("Balloon");
    if (!_BalloonGuide) _BalloonGuide = FindNamed("BalloonGuide");
    if (!_FeedbackUi) _FeedbackUi = FindNamed("FeedbackUi");
}

void GameManager::Start() {
    ResolveSceneObjects();
    // 1. A new player gets an id and the name entry. A first-generation save waiting to be
    // moved is no new player: its id and name come with the move, which may start after us.
    if (isim_Girilmismi == 0 && !GuncellemeProblemiSil::FirstGenerationPending()) {
        ie::IRandom* random = ie::services().random;
        Uniqueid = random ? random->Range(1, 999999998) : 1;
        keys::PlayerUniqueid.Set(Uniqueid);
        if (_SetNameUi) _SetNameUi->SetActive(true);
    }
    // 2.
    if (keys::TouchPoint.Get() == 0) keys::TouchPoint.Set(1);
    // 3.
    BackgroundAktif::Aktif = false;
    // 4. The bar of the activity in progress, with the maximum its taps work towards (the
    // restore once used other totals, which the first tap then replaced: the bar jumped).
    if (isilerleme) {
        if (EmailAlindimi || OyunYapiliyor || EgitimYapiliyor) {
            artici = keys::ArticiSave.Get();
            // Passing true makes an app in progress take its maximum from the stored cost again;
            // false would keep whatever maximum the slider happens to have.
            isilerleme->maxValue = TapMaximum(/*firstAppTap=*/true, isilerleme->maxValue);
            barMaximumSet_ = true;
        }
        isilerleme->minValue = 0.0f;
        if (isAlindimi) isilerleme->SetValue(static_cast<float>(artici));
    }
    // 5.
    TouchPoint = keys::TouchPoint.Get();
    // 6.
    SoundManager::SetMusicVolume(0.2f);
    SoundManager::PauseMusic(false);
    // 7.
    if (keys::inJail.Get() == 1) {
        injail = true;
        ie::Engine::Current().LoadScene("Hapishane");
    }
    // 8. The theme's music, once per run (later visits keep what plays).
    if (!oyunbasi) {
        const int theme = keys::GameTheme.Get();
        const std::string& song = theme == 1 ? HalloweenMusic : theme == 2 ? ChristmasMusic : AnaMusic;
        SoundManager::BackgroundMusic({SoundManager::Clip(song)});
    }
    // 9.
    keys::Exp.Set(_Exp);
    // 10.
    if (_Balloon) _Balloon->SetActive(itemSahneAyarlamasi::balon == 1);
    // 11.
    StartRoutine(KarakterBul());
}

// Sets the maximum once per activity. The flag drops while no activity runs, so the next one
// computes its own. An app that was already tapped keeps its present maximum, because TapMaximum
// then returns it unchanged.
void GameManager::KeepBarMaximum() {
    if (!isAlindimi) {
        barMaximumSet_ = false;
        return;
    }
    if (barMaximumSet_ || !isilerleme) return;
    isilerleme->maxValue = TapMaximum(!oyuntikladim, isilerleme->maxValue);
    barMaximumSet_ = true;
}

ie::Routine GameManager::KarakterBul() {
    co_await ie::Wait(0.6f);
    const std::string name = "MainKarakter" + std::to_string(keys::AktifChar.Get());
    // With AktifChar 3 the name is MainKarakter3. If no such node is found, KarakterAnimasyon
    // keeps its value, and the heat code skips a null one.
    if (ie::Node* worker = ie::Engine::Current().Find(name)) KarakterAnimasyon = worker->animator();
}

ie::Routine GameManager::SpamLater() {
    co_await ie::Wait(3.0f);
    SpamYonet();
}

void GameManager::Update(float dt) {
    // 1. The bar follows the counter; an answered spam mail pays out 3 s later. An activity
    // taken during this visit shows its real maximum from its first frame, before any tap.
    KeepBarMaximum();
    if (isAlindimi && isilerleme) isilerleme->SetValue(static_cast<float>(artici));
    if (spamGeldi) {
        StartRoutine(SpamLater());
        // Cleared at once; left set, it would start another payout routine on every frame.
        spamGeldi = false;
    }
    // 2. Fans drift away a little every day.
    if (GunveSaat::saat == 0.0f && Fan >= 21) {
        Fan -= Fan / 95;
        keys::PlayerFan.Set(Fan);
    }
    // 3. The rating prompt on reaching level 7; the extra point makes it once.
    if (!Hacked && _Exp == 0 && _Level == 7) {
        if (_FeedbackUi) _FeedbackUi->SetActive(keys::Feedlendi.Get() == 0);
        _Exp = WrapAdd(_Exp, 1);
    }
    // 4. The attack bar.
    if (Hacked && !isAlindimi) {
        // Until the first defending tap sets checkvalue, the counter is pinned at 90 on every
        // frame. From then on hacktimer runs and the hacker gains ground by himself.
        if (!checkvalue) {
            artici = 90;
            if (HackSlider) HackSlider->SetValue(90.0f);
            if (HackPage && !HackPage->activeSelf()) HackPage->SetActive(true);
        } else {
            if (HackSlider) HackSlider->SetValue(static_cast<float>(artici));
            hacktimer += dt;
        }
        if (hacktimer > kHackRiseSeconds) {
            // One rise of 4, as from level 15 on, takes four taps to undo, since Defend takes off
            // 1 per tap.
            artici = WrapAdd(artici, HackRise(_Level));
            hacktimer = 0.0f;
        }
    }
    // 5. The worker's tap heat and its fire.
    if (isAlindimi) {
        if (KarakterAnimasyon) {
            KarakterAnimasyon->SetBool("Working", true);
            if (KarakterAnimasyon->speed > kHeatRest) {
                KarakterAnimasyon->speed -= kHeatCooling;
                const float heat = KarakterAnimasyon->speed;
                KarakterAnimasyon->SetBool("MiddleWork", heat > kHeatFireChar);
                if (FireChar1) FireChar1->SetActive(heat > kHeatFireChar);
                if (heat > kHeatFireBar) {
                    if (FireBar) FireBar->SetActive(true);
                    KarakterAnimasyon->SetBool("HardWork", true);
                    // Above this heat the work also advances without a tap, by one point a frame.
                    artici = WrapAdd(artici, 1);
                } else {
                    KarakterAnimasyon->SetBool("HardWork", false);
                    if (FireBar) FireBar->SetActive(false);
                }
            }
        }
    } else {
        // Code that ends an activity need not put the fire out itself: the next idle frame does
        // it.
        if (FireBar) FireBar->SetActive(false);
        if (FireChar1) FireChar1->SetActive(false);
        if (KarakterAnimasyon) {
            KarakterAnimasyon->SetBool("Working", false);
            KarakterAnimasyon->SetBool("MiddleWork", false);
            KarakterAnimasyon->SetBool("HardWork", false);
        }
    }
    // 6. The clicker machine.
    if (isAlindimi && itemSahneAyarlamasi::Machines >= 1) {
        // A full bar still needs a tap to settle, because Complete is called from TouchScreen; the
        // machine supplies it.
        if (isilerleme && isilerleme->value() >= isilerleme->maxValue) TouchScreen();
        if (isilerleme && isilerleme->value() < 100.0f) TouchScreen();
        autoclickertimer += dt;
        if (autoclickertimer > 0.005f) {
            autoclickertimer = 0.0f;
            // An AutoClickerSkill of 29 adds (29 + 1) / 10 = 3 points; from 0 to 8 the integer
            // division gives 0.
            artici = WrapAdd(artici, WrapDiv(WrapAdd(Player::AutoClickerSkill, 1), 10));
        }
    }
}

void GameManager::TouchScreen() {
    if (isAlindimi) {
        keys::Exp.Set(_Exp);
        if (KarakterAnimasyon && KarakterAnimasyon->speed < kHeatCap) KarakterAnimasyon->speed += kHeatStep;
        if (OyunYapiliyor || EgitimYapiliyor || EmailAlindimi) {
            // Worked out before oyuntikladim is set on the next line; the other way round it could
            // never be true, and a tap would never take the app's maximum from its cost.
            const bool firstAppTap = OyunYapiliyor && !oyuntikladim;
            if (OyunYapiliyor) oyuntikladim = true;
            const int progress = TapProgress();
            if (isilerleme) isilerleme->maxValue = TapMaximum(firstAppTap, isilerleme->maxValue);
            artici = WrapAdd(artici, progress);
            // Start reads this key back, so a restarted game resumes from here; points Update adds
            // are stored with the next tap.
            keys::ArticiSave.Set(artici);
            if (isilerleme && isilerleme->value() >= isilerleme->maxValue) Complete();
        }
        if (static_cast<int>(EffectParent()->childCount()) <= kMaxEffects) CreateEffect();
    }
    if (Hacked && !isAlindimi) Defend();
}

// Settles a full bar: awards experience, resets bar and counter, then runs the branch of the
// activity that ended. The experience is the bar's maximum, so a maximum of 1200 gives 1200
// however far the counter overshot.
void GameManager::Complete() {
    // Which activity it was, before its flag is cleared.
    const bool app = OyunYapiliyor, training = !app && EgitimYapiliyor, mail = !app && !training && EmailAlindimi;
    if (mail) CreateJobEarned(); // while the full bar still shows
    const float max = isilerleme ? isilerleme->maxValue : 0.0f;
    _Exp = WrapAdd(_Exp, SaturateToInt32(max));
    if (isilerleme) isilerleme->SetValue(0.0f);
    artici = 0;
    keys::ArticiSave.Set(0);
    // Holds only until the next activity: clearing barMaximumSet_ below lets KeepBarMaximum
    // compute a new one.
    if (isilerleme) isilerleme->maxValue = 10000.0f;
    barMaximumSet_ = false;

    if (app) {
        oyuntikladim = false;
        activity::Finish(activity::Kind::App);
        infoManager::information(kit::Notice::GameCreated);
        // One id ties the app's keys together. sonappid advances only after they are written, so
        // the next app gets keys of its own.
        const int id = sonappid;
        keys::ApplicationName(id).Set(appname);
        keys::ApplicationType(id).Set(apptype);
        keys::Applicationicon(id).Set(appicon);
        keys::ApplicationCategory(id).Set(appcategory);
        keys::ApplicationPlatform(id).Set(appplatform);
        keys::ApplicationDikkat(id).Set(appDikkat);
        _Yapilan_Oyun = WrapAdd(keys::YapilanToplamOyun.Get(), 1);
        keys::YapilanToplamOyun.Set(_Yapilan_Oyun);
        AktifOyun = WrapAdd(AktifOyun, 1);
        keys::AktifOyun.Set(AktifOyun);
        keys::GiderlerApp(id).Set(std::to_string(keys::SonOyunMaliyeti.Get()));
        keys::RealeseDateApp(id).Set(GunveSaat::DailyGun);
        sonappid = WrapAdd(sonappid, 1);
        keys::SonAppid.Set(sonappid);
        SetHeat(kHeatRest);
        GrantReward(100, 120);
    } else if (training) {
        activity::Finish(activity::Kind::Course);
        infoManager::information(kit::Notice::EducationCompleted);
        const std::string type = keys::EgitimTipi.Get();
        const keys::IntKey* key = keys::SkillKey(type);
        // Both lookups must succeed, so an unknown type raises nothing, though the reward still
        // follows. The raise starts from the stored value: a stored 4 becomes 6 in key and field
        // alike.
        if (int* skill = SkillField(type); skill && key) {
            const int raised = WrapAdd(key->Get(), 2);
            key->Set(raised);
            *skill = raised;
        }
        SetHeat(kHeatRest);
        GrantReward(50, 20);
    } else if (mail) {
        const int pay = activity::CurrentJob().pay;
        CreatePayout(pay);
        wallet::EarnMoney(static_cast<double>(pay));
        activity::Finish(activity::Kind::MailJob);
        infoManager::information(kit::Notice::JobPaid);
        GrantReward(20, 20);
        SetHeat(kHeatRest);
    }
}

// The shared end of a fight, won or lost. It stores a zero but leaves artici itself to the caller;
// Defend zeroes it in both outcomes. Clearing checkvalue makes the next attack start from the
// pinned 90 again.
void GameManager::ClearFight() {
    keys::ArticiSave.Set(0);
    if (HackSlider) HackSlider->maxValue = 200.0f;
    checkvalue = false;
    Hacked = false;
    keys::Hacked.Set(0);
    activity::Cancel();
    SetHeat(kHeatRest);
}

// One tap against the hacker. The first one sets checkvalue, which starts his rise in Update. With
// a slider, the outcome is judged on the value last shown, before this tap's point is taken off.
void GameManager::Defend() {
    checkvalue = true;
    if (HackSlider) HackSlider->maxValue = 200.0f;
    // Limits the cancel to the first tap of a fight; both outcomes reset hackisfix for the next
    // one.
    if (!hackisfix) {
        activity::Cancel();
        hackisfix = true;
    }
    artici = WrapSub(artici, 1);
    keys::ArticiSave.Set(artici);
    const float shown = HackSlider ? HackSlider->value() : static_cast<float>(artici);
    const float max = HackSlider ? HackSlider->maxValue : 200.0f;
    if (shown < 1.0f) { // the player pushed the hacker out
        artici = 0;
        ClearFight();
        infoManager::information(kit::Notice::TrojanDeleted);
        if (HackSlider) HackSlider->SetValue(0.0f);
        paracalindi = false;
        hackisfix = false;
        return; // the bar now shows 0: the loss test below cannot hold
    }
    if (shown >= max) { // the hacker got through
        if (HackSlider) HackSlider->SetValue(0.0f);
        artici = 0;
        CreateJobEarned();
        ClearFight();
        infoManager::information(kit::Notice::Hacked);
        hackisfix = false;
        // Takes half: 500 becomes 250. The test matters for a debt, where taking half of -500
        // would raise it to -250.
        if (_Para > 0.0) wallet::LoseMoney(_Para * 0.5);
        paracalindi = true;
    }
}

// Drops the activity without pay, experience or reward. Zeroing the counter and its key keeps
// leftover progress out of the next activity.
void GameManager::CancelJob() {
    activity::Cancel();
    barMaximumSet_ = false;
    artici = 0;
    keys::ArticiSave.Set(0);
    if (cancelsure) cancelsure->SetActive(false);
}

void GameManager::SureOpen() {
    if (cancelsure) cancelsure->SetActive(!cancelsure->activeSelf());
}

void GameManager::SpamYonet() {
    // Read when the wait is over, so the key must still hold the amount 3 s after the mail was
    // answered.
    const int amount = keys::SpamParasi.Get();
    wallet::EarnMoney(static_cast<double>(amount)); // a bad spam mail's amount is negative
    infoManager::information(amount > 0 ? kit::Notice::LotteryWon : amount < 0 ? kit::Notice::SpamLoss : kit::Notice::SpamNoEffect);
}

void GameManager::GoBalloon() { ie::Engine::Current().LoadScene("MapBaloon"); }

void GameManager::GoBalloonGuide() {
    BackgroundAktif::Aktif = true;
    if (_BalloonGuide) _BalloonGuide->SetActive(true);
}

void GameManager::CreateEffect() { ie::Engine::Current().Spawn(Effect, EffectParent()); }

// Only the show; Complete adds the money itself. An amount of 1500 reads "+$1.500", and an effect
// without an Amount label still appears, just without the text.
void GameManager::CreatePayout(int amount) {
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kPayout));
    ie::Node* front = node()->parent() ? node()->parent() : node();
    ie::Node* fx = ie::Engine::Current().Spawn(Payout, front);
    if (!fx) return;
    if (ie::Node* n = fx->FindDescendant("Amount"))
        if (auto* label = n->As<ie::Label>()) label->text = "+$" + ExtensionMethod::formatStringWithDot(amount);
}

void GameManager::CreateJobEarned() { ie::Engine::Current().Spawn(JobEarned, EffectParent()); }
