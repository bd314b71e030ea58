#include "core/LoadingScriptStart.h"

#include <iterator>
#include <string>

#include "base/CouponShopUi.h"
#include "base/EmailinboxState.h"
#include "base/GuideCreator.h"
#include "base/OfflineinvestEarnings.h"
#include "base/Player.h"
#include "base/VideoRewardManager.h"
#include "base/arith.h"
#include "base/itemSahneAyarlamasi.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GuncellemeProblemiSil.h"
#include "core/GunveSaat.h"
#include "platform/engine.h"

void LoadingScriptStart::Start() {
    if (ie::IDevice* device = ie::services().device) device->KeepScreenAwake(true);
    OfflineinvestEarnings::PreviousRunSaved(); // the time away is measured from the last run's stamp
    StartRoutine(LoadingNow());
}

ie::Routine LoadingScriptStart::LoadingNow() {
    // The steps in order, each with the pause that follows it (5 s in all).
    struct Step {
        void (*run)();
        double pauseAfter;
    };
    static constexpr Step kSteps[] = {
        {&GuncellemeProblemi, 0.2}, {&GameManagerStart, 1.0}, {&GameManagerScript, 1.0},
        {&GameManagerScript2, 0.7}, {&PlayerScript, 0.8},     {&Mailisleri, 0.5},
        {&Coupons, 0.8},
    };
    static_assert(std::size(kSteps) == kStepCount, "one row per boot step");
    // Each pause ends at its deadline from the boot's start, so the frames the waits overshoot
    // by do not add up: the office follows 5 s after the start, within one frame.
    const double start = ie::RoutineTimeNow();
    double deadline = start;
    for (const Step& step : kSteps) {
        step.run();
        ++stepsDone_;
        deadline += step.pauseAfter;
        co_await ie::WaitUntil(deadline);
    }
    ie::Engine::Current().LoadScene("Sahne");
}

void LoadingScriptStart::GuncellemeProblemi() {
    // Coupons and reputation restart from zero in their text form (a fresh install too).
    if (keys::GuncellemeProblemi2.Get() == 0) {
        keys::tarlaQ.Set(0);
        keys::KarmaRp.Set(0);
        keys::GuncellemeProblemi2.Set(1);
    }
    if (keys::GuncellemeProblemi3.Get() != 0) return;

    // Pending coupons used to be an int and could end up negated; make them text.
    int pending = keys::alinacakCouponSays.GetOldInt();
    if (pending < -1000) keys::alinacakCouponSays.SetOldInt(WrapNeg(pending));
    pending = keys::alinacakCouponSays.GetOldInt();
    keys::alinacakCouponSays.Set(pending);
    keys::GuncellemeProblemi3.Set(1);
}

void LoadingScriptStart::GameManagerStart() {
    // A flag is only ever raised here, never cleared.
    if (keys::isAlindimi.Get() == 1) GameManager::isAlindimi = true;
    if (keys::EmailAlindimi.Get() == 1) GameManager::EmailAlindimi = true;
    if (keys::OyunYapiliyor.Get() == 1) GameManager::OyunYapiliyor = true;
    if (keys::EgitimYapiliyor.Get() == 1) GameManager::EgitimYapiliyor = true;
}

void LoadingScriptStart::GameManagerScript() {
    if (keys::OyunailkGirismi.Get() == 0) {
        GameManager::OyunailkGirismi = true;
        GameManager::_MaxExp = 550;
        keys::MaxExp.Set(550);
        GameManager::_Exp = 0;
        keys::Exp.Set(0);
        keys::Dilimiz.Set(1);
        EmailinboxState::isSayisi = 3; // three job mails wait in the inbox
        keys::isMailSayisi.Set(3);
        keys::tarlaQ.Set(0);
        keys::KarmaRp.Set(0);
        keys::alinacakCouponSays.Set(0);
        // A first-generation save keeps its level and money under these same keys, without
        // digests, until it is moved; writing them now would lose both.
        const bool keepOldSave = GuncellemeProblemiSil::FirstGenerationPending();
        if (!keepOldSave) keys::Level.Set(1);
        wallet::SetMoney(1000.0);
        if (!keepOldSave) keys::PARA.Set(1000);
    }
    if (GameManager::oyunbasi) return; // a second pass within one run

    if (GameManager::OyunYapiliyor) {
        GameManager::appname = keys::SonOyunName.Get();
        GameManager::apptype = keys::SonOyunType.Get();
        GameManager::appcategory = keys::SonOyunCategory.Get();
        GameManager::appplatform = keys::SonOyunPlatform.Get();
        GameManager::appDikkat = keys::SonOyunDikkat.Get();
        GameManager::appicon = keys::SonOyunicon.Get();
    }
    GameManager::Securityyuzdesi = keys::SecurityYuzde.Get();
    GameManager::_Exp = keys::Exp.Get();
    GameManager::_MaxExp = keys::MaxExp.Get();
}

void LoadingScriptStart::GameManagerScript2() {
    GameManager::Fan = keys::PlayerFan.Get();
    GameManager::_Level = keys::Level.Get();
    GameManager::HackStat = keys::HackStat.Get();
    GameManager::isim_Girilmismi = keys::isimyazildimi.Get();

    if (keys::EskiParaYeniPara.Get() == 0) { // money was an int once
        wallet::SetMoney(keys::PARA.Get());
        keys::EskiParaYeniPara.Set(1);
    }
    GameManager::_Para = keys::YeniPara.Get();

    GameManager::_Crystal = keys::CRYSTAL.Get();
    GameManager::sonappid = keys::SonAppid.Get();
    GameManager::MarketMailBirim = keys::MarketMailBirim.Get();
    GameManager::MarketMailUpgrade = keys::MarketMailUpgrade.Get();
    GameManager::MarketLamaBirim = keys::MarketLamaBirim.Get();
    GameManager::MarketLamaUpgrade = keys::MarketLamaUpgrade.Get();
    GameManager::MarketSliconBirim = keys::MarketSiliconBirim.Get();
    GameManager::MarketSliconUpgrade = keys::MarketSiliconUpgrade.Get();
    GameManager::AktifOyun = keys::AktifOyun.Get();
    GameManager::_Reputation = keys::KarmaRp.Get();
    GameManager::_Coupon = keys::tarlaQ.Get();
    GameManager::AcilanToplamOfis = keys::AcilanToplamOfis.Get();
    GameManager::AcilanToplamYatirim = keys::AcilanToplaminvest.Get();
    GameManager::_MapPlace = keys::MapPlacement.Get();
    VideoRewardManager::RewardAdsOn = keys::RewardadsON.Get();
    GunUpgrade::Gunxnow = keys::ZmnTommy.Get();

    if (GameManager::AktifOyun == 0) {
        GameManager::AktifOyun = keys::SonAppid.Get();
        keys::AktifOyun.Set(GameManager::AktifOyun);
    }
}

void LoadingScriptStart::PlayerScript() {
    Player::GameDevSkill = keys::GameDevSkill.Get();
    Player::WebDesignSkill = keys::WebDesignSkill.Get();
    Player::ModellingSkill = keys::ModellingSkill.Get();
    Player::HackSkill = keys::HackSkill.Get();
    Player::DesignSkill = keys::DesignSkill.Get();
    Player::ManagementSkill = keys::ManagementSkill.Get();
    Player::MarketinSkill = keys::MarketingSkill.Get();
    Player::charspeed = keys::CharSpeed.Get();

    GunveSaat::hackday = keys::HackDay.Get();
    GunveSaat::DailyGun = keys::KacinciGun.Get();
    GunveSaat::saat = static_cast<float>(keys::SaatKac.Get());

    GuideCreator::GuideBitti = keys::GuideTaken4.Get();

    Player::SpamFilterSkill = keys::Sm4ilsF1lt3r.Get();
    Player::AutoClickerSkill = keys::ktoMachines.Get();
    itemSahneAyarlamasi::Machines = keys::itemMachines.Get();
    itemSahneAyarlamasi::ReadOncePerRun(); // the office items, again after a reset

    if (keys::firststart.Get() == 0) { // health and mood start full
        keys::PlayerSaglik.Set(100);
        keys::PlayerPsiko.Set(100);
        keys::firststart.Set(1);
    }
}

void LoadingScriptStart::Mailisleri() {
    EmailinboxState::isSayisi = keys::isMailSayisi.Get();
    EmailinboxState::SpamSayisi = keys::SpamMailSayisi.Get();
    EmailinboxState::HackSayisi = keys::HackMailSayisi.Get();
    EmailinboxState::inbox = WrapAdd(WrapAdd(EmailinboxState::isSayisi, EmailinboxState::SpamSayisi), EmailinboxState::HackSayisi);
}

void LoadingScriptStart::Coupons() {
    CouponShopUi::MailEarningCouponYuzde = keys::mailCouponYuzde.Get();
    CouponShopUi::investEarningCouponYuzde = keys::investCouponYuzde.Get();
    CouponShopUi::FreelncrEarningCouponYuzde = keys::freelancerCouponYuzde.Get();
    CouponShopUi::reputationEarningCouponYuzde = keys::reputationCouponYuzde.Get();
    CouponShopUi::couponEarningCouponYuzde = keys::couponCouponYuzde.Get();
    CouponShopUi::gameEarningCouponYuzde = keys::gameCouponYuzde.Get();
    CouponShopUi::alinacakCoupon = keys::alinacakCouponSays.Get();
}
