#include "core/LoadingScriptStart.h"

#include <iterator>
#include <string>

#include "base/CouponShopUi.h"
#include "base/EmailinboxState.h"
#include "base/EncryptedPlayerPrefs.h"
#include "base/GuideCreator.h"
#include "base/Player.h"
#include "base/VideoRewardManager.h"
#include "base/arith.h"
#include "base/game_state.h"
#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GuncellemeProblemiSil.h"
#include "core/GunveSaat.h"
#include "platform/engine.h"

using P = EncryptedPlayerPrefs;

void LoadingScriptStart::Start() {
    if (ie::IDevice* device = ie::services().device) device->KeepScreenAwake(true);
    StartRoutine(LoadingNow());
}

ie::Routine LoadingScriptStart::LoadingNow() {
    // The steps in order, each with the pause that follows it (about 5 s in all).
    struct Step {
        void (*run)();
        float pauseAfter;
    };
    static constexpr Step kSteps[] = {
        {&GuncellemeProblemi, 0.2f}, {&GameManagerStart, 1.0f}, {&GameManagerScript, 1.0f},
        {&GameManagerScript2, 0.7f}, {&PlayerScript, 0.8f},     {&Mailisleri, 0.5f},
        {&Coupons, 0.8f},
    };
    static_assert(std::size(kSteps) == kStepCount, "one row per boot step");
    for (const Step& step : kSteps) {
        step.run();
        ++stepsDone_;
        co_await ie::Wait(step.pauseAfter);
    }
    ie::Engine::Current().LoadScene("Sahne");
}

void LoadingScriptStart::GuncellemeProblemi() {
    // Coupons and reputation restart from zero in their text form (a fresh install too).
    if (P::GetInt("GuncellemeProblemi2") == 0) {
        P::SetString("tarlaQ", "0");
        P::SetString("KarmaRp", "0");
        P::SetInt("GuncellemeProblemi2", 1);
    }
    if (P::GetInt("GuncellemeProblemi3") != 0) return;

    // Pending coupons used to be an int and could end up negated; make them text.
    int pending = P::GetInt("alinacakCouponSays");
    if (pending < -1000) P::SetInt("alinacakCouponSays", WrapNeg(pending));
    pending = P::GetInt("alinacakCouponSays");
    P::SetString("alinacakCouponSays", std::to_string(pending));
    P::SetInt("GuncellemeProblemi3", 1);
}

void LoadingScriptStart::GameManagerStart() {
    // A flag is only ever raised here, never cleared.
    if (P::GetInt("isAlindimi") == 1) GameManager::isAlindimi = true;
    if (P::GetInt("EmailAlindimi") == 1) GameManager::EmailAlindimi = true;
    if (P::GetInt("OyunYapiliyor") == 1) GameManager::OyunYapiliyor = true;
    if (P::GetInt("EgitimYapiliyor") == 1) GameManager::EgitimYapiliyor = true;
}

void LoadingScriptStart::GameManagerScript() {
    if (P::GetInt("OyunailkGirismi") == 0) {
        GameManager::OyunailkGirismi = true;
        GameManager::_MaxExp = 550;
        P::SetInt("MaxExp", 550);
        GameManager::_Exp = 0;
        P::SetInt("Exp", 0);
        P::SetInt("Dilimiz", 1);
        EmailinboxState::isSayisi = 3; // three job mails wait in the inbox
        P::SetInt("isMailSayisi", 3);
        P::SetString("tarlaQ", "0");
        P::SetString("KarmaRp", "0");
        P::SetString("alinacakCouponSays", "0");
        // A first-generation save keeps its level and money under these same keys, without
        // digests, until it is moved; writing them now would lose both.
        const bool keepOldSave = GuncellemeProblemiSil::FirstGenerationPending();
        if (!keepOldSave) P::SetInt("Level", 1);
        GameManager::_Para = 1000.0;
        P::SetString("YeniPara", "1000");
        if (!keepOldSave) P::SetInt("PARA", 1000);
    }
    if (GameManager::oyunbasi) return; // a second pass within one run

    if (GameManager::OyunYapiliyor) {
        GameManager::appname = P::GetString("SonOyunName");
        GameManager::apptype = P::GetString("SonOyunType");
        GameManager::appcategory = P::GetString("SonOyunCategory");
        GameManager::appplatform = P::GetString("SonOyunPlatform");
        GameManager::appDikkat = P::GetString("SonOyunDikkat");
        GameManager::appicon = P::GetString("SonOyunicon");
    }
    GameManager::Securityyuzdesi = P::GetInt("SecurityYuzde");
    GameManager::_Exp = P::GetInt("Exp");
    GameManager::_MaxExp = P::GetInt("MaxExp");
}

void LoadingScriptStart::GameManagerScript2() {
    GameManager::Fan = ReadInt64("PlayerFan");
    GameManager::_Level = P::GetInt("Level");
    GameManager::HackStat = P::GetInt("HackStat");
    GameManager::isim_Girilmismi = P::GetInt("isimyazildimi");

    if (P::GetInt("EskiParaYeniPara") == 0) { // money was an int once
        GameManager::_Para = P::GetInt("PARA");
        WriteMoney("YeniPara", GameManager::_Para);
        P::SetInt("EskiParaYeniPara", 1);
    }
    GameManager::_Para = ReadMoney("YeniPara");

    GameManager::_Crystal = P::GetInt("CRYSTAL");
    GameManager::sonappid = P::GetInt("SonAppid");
    GameManager::MarketMailBirim = P::GetInt("MarketMailBirim");
    GameManager::MarketMailUpgrade = P::GetInt("MarketMailUpgrade");
    GameManager::MarketLamaBirim = P::GetInt("MarketLamaBirim");
    GameManager::MarketLamaUpgrade = P::GetInt("MarketLamaUpgrade");
    GameManager::MarketSliconBirim = P::GetInt("MarketSiliconBirim");
    GameManager::MarketSliconUpgrade = P::GetInt("MarketSiliconUpgrade");
    GameManager::AktifOyun = P::GetInt("AktifOyun");
    GameManager::_Reputation = ReadInt64("KarmaRp");
    GameManager::_Coupon = ReadInt64("tarlaQ");
    GameManager::AcilanToplamOfis = P::GetInt("AcilanToplamOfis");
    GameManager::AcilanToplamYatirim = P::GetInt("AcilanToplaminvest");
    GameManager::_MapPlace = P::GetInt("MapPlacement");
    VideoRewardManager::RewardAdsOn = P::GetInt("RewardadsON");
    GunUpgrade::Gunxnow = P::GetInt("ZmnTommy");

    if (GameManager::AktifOyun == 0) {
        GameManager::AktifOyun = P::GetInt("SonAppid");
        P::SetInt("AktifOyun", GameManager::AktifOyun);
    }
}

void LoadingScriptStart::PlayerScript() {
    Player::GameDevSkill = P::GetInt("GameDevSkill");
    Player::WebDesignSkill = P::GetInt("WebDesignSkill");
    Player::ModellingSkill = P::GetInt("ModellingSkill");
    Player::HackSkill = P::GetInt("HackSkill");
    Player::DesignSkill = P::GetInt("DesignSkill");
    Player::ManagementSkill = P::GetInt("ManagementSkill");
    Player::MarketinSkill = P::GetInt("MarketingSkill");
    Player::charspeed = P::GetInt("CharSpeed");

    GunveSaat::hackday = P::GetInt("HackDay");
    GunveSaat::DailyGun = P::GetInt("KacinciGun");
    GunveSaat::saat = static_cast<float>(P::GetInt("SaatKac"));

    GuideCreator::GuideBitti = P::GetInt("GuideTaken4");

    Player::SpamFilterSkill = P::GetInt("Sm4ilsF1lt3r");
    Player::AutoClickerSkill = P::GetInt("ktoMachines");
    itemSahneAyarlamasi::Machines = P::GetInt("itemMachines");

    if (P::GetInt("firststart") == 0) { // health and mood start full
        P::SetInt("PlayerSaglik", 100);
        P::SetInt("PlayerPsiko", 100);
        P::SetInt("firststart", 1);
    }
}

void LoadingScriptStart::Mailisleri() {
    EmailinboxState::isSayisi = P::GetInt("isMailSayisi");
    EmailinboxState::SpamSayisi = P::GetInt("SpamMailSayisi");
    EmailinboxState::HackSayisi = P::GetInt("HackMailSayisi");
    EmailinboxState::inbox = WrapAdd(WrapAdd(EmailinboxState::isSayisi, EmailinboxState::SpamSayisi), EmailinboxState::HackSayisi);
}

void LoadingScriptStart::Coupons() {
    CouponShopUi::MailEarningCouponYuzde = P::GetInt("mailCouponYuzde");
    CouponShopUi::investEarningCouponYuzde = P::GetInt("investCouponYuzde");
    CouponShopUi::FreelncrEarningCouponYuzde = P::GetInt("freelancerCouponYuzde");
    CouponShopUi::reputationEarningCouponYuzde = P::GetInt("reputationCouponYuzde");
    CouponShopUi::couponEarningCouponYuzde = P::GetInt("couponCouponYuzde");
    CouponShopUi::gameEarningCouponYuzde = P::GetInt("gameCouponYuzde");
    CouponShopUi::alinacakCoupon = ReadInt64("alinacakCouponSays");
}
