/*
 * Runs a cycle of timed offers. Update adds up frame time until timerGet is passed, then shows the
 * top bar's button if OnVideo has reported a loaded video, or connects again if not. A click opens
 * the panel, RewardShow plays the video, and the service's events come back through OnVideo to
 * Oduller, which pays, or to MaybeLater, which drops the offer. Both hide the controls, set the
 * next timerGet and schedule another load. The drawn reward and the flag that an offer is out are
 * statics of VideoRewardManager, so a draw must not happen between showing the picture and paying.
 */
#include "rewards/RewardAdsManager.h"

#include "base/RewardBonuses.h"
#include "base/VideoRewardManager.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "platform/config.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "rewards/RewardBonusesBar.h"

IE_STATE_DEFINE(RewardAdsManager, IE_REWARDADSMANAGER_FIELDS, instance = nullptr;);

RewardAdsManager* RewardAdsManager::instance = nullptr;

namespace {

using ie::Show;

// Looks at the whole parent chain, so a button whose own flag is on but whose bar is switched off
// counts as hidden.
bool Shown(const ie::Node* n) { return n && n->activeInHierarchy(); }

// The identifiers of the game's account with the video service (settings "ads.appId" and
// "ads.rewardedUnitId"); the fallbacks are the shipped defaults.
std::string Setting(const char* key, const char* fallback) {
    const ie::Config* config = ie::services().config;
    return config ? config->GetString(key, fallback) : fallback;
}

// The watch button's two labels: ready, or waiting for the video.
void WatchLabels(RewardBonusesBar& bar, bool ready) {
    if (!bar._rewardget) return;
    ie::Node* n = bar._rewardget->node;
    Show(n->child(0), ready);
    Show(n->child(1), !ready);
}

} // namespace

RewardAdsManager* RewardAdsManager::Create(ie::Node& parent) {
    if (instance) return instance;
    return parent.CreateChild("RewardAdsManager")->AddBehaviour<RewardAdsManager>();
}

int RewardAdsManager::StartBound(bool anyOffice, bool anyInvestment) { return 4 + (anyOffice ? 1 : 0) + (anyInvestment ? 1 : 0); }

// An office outranks an investment because its test comes last. From 4, an investment alone gives
// 5 and an office alone gives 6, while with neither the bound stays 4. A bound of 6 is final.
// StartBound differs: there an office alone gives only 5.
int RewardAdsManager::LaterBound(int current, bool anyOffice, bool anyInvestment) {
    if (current == 6) return current;
    int bound = current;
    if (anyInvestment) bound = 5;
    if (anyOffice) bound = 6;
    return bound;
}

// Rewards 1 and 3 pay at once and wait 80 s. The others start a timed bonus and wait 140 s, and
// Update does not count while that bonus runs.
float RewardAdsManager::TimerAfter(int reward) { return reward == 1 || reward == 3 ? 80.0f : 140.0f; }

bool RewardAdsManager::AnyBonus() {
    return RewardBonuses::DoubleClickBonus != 1 || RewardBonuses::Freelancer40x != 1 || RewardBonuses::invests30x != 1;
}

void RewardAdsManager::Awake() { ie::KeepSingleInstance(this, instance); }

void RewardAdsManager::OnDestroy() {
    // A duplicate manager being destroyed must not clear the instance or cut the real one off from
    // its video events.
    if (instance != this) return;
    instance = nullptr;
    if (ie::IRewardedVideo* ads = ie::services().ads) ads->SetListener(nullptr);
}

void RewardAdsManager::Start() {
    if (instance != this || basladi) return;
    basladi = true;
    maxdeger = StartBound(GameManager::AcilanToplamOfis > 0, GameManager::AcilanToplamYatirim > 0);
    timerGet = kFirstOffer;
    Draw();
    SaveTime();
    StartRoutine(YavasOl());
    _totalseconds = 0.0f;
}

void RewardAdsManager::Draw() {
    ie::IRandom* random = ie::services().random;
    // A bound of 4 passes 1 and 3 to Range. The floor of 1 keeps the range from turning upside
    // down for a small bound, and without a random service the reward is 1.
    const int top = maxdeger - 1 < 1 ? 1 : maxdeger - 1;
    VideoRewardManager::RewardNum = random ? random->Range(1, top) : 1;
}

void RewardAdsManager::SaveTime() {
    _totalseconds = 0.0f;
    VideoRewardManager::yenidenac = false;
}

// The service is set up after a pause, so the first minute of a run loads nothing.
ie::Routine RewardAdsManager::YavasOl() {
    co_await ie::Wait(timerGet * 0.5f);
    Connect();
    Draw();
    internetgerigeldi = false;
}

void RewardAdsManager::Connect() {
    ie::IRewardedVideo* ads = ie::services().ads;
    if (!ads) return;
    ads->Initialize(Setting("ads.appId", "inbox-empire-local"));
    // The listener is set before Load so that an early result is not missed. It goes through the
    // static instance instead of capturing this, so an event after destruction is dropped.
    ads->SetListener([](ie::VideoEvent e) {
        if (instance) instance->OnVideo(e);
    });
    ads->Load(Setting("ads.rewardedUnitId", "rewarded-local"));
}

ie::Routine RewardAdsManager::RequestGec(float seconds) {
    co_await ie::Wait(seconds);
    if (ie::IRewardedVideo* ads = ie::services().ads) ads->Load(Setting("ads.rewardedUnitId", "rewarded-local"));
    internetgerigeldi = false;
}

// The one-second wait puts this reset after Oduller has set odulverildi, whatever the order of the
// lines there. The new reward is drawn only once the old one is paid.
ie::Routine RewardAdsManager::NumAyarla() {
    co_await ie::Wait(1.0f);
    Draw();
    odulverildi = false;
    _totalseconds = 0.0f;
}

void RewardAdsManager::Update(float dt) {
    RewardBonusesBar* bar = RewardBonusesBar::instance;
    if (!bar || !bar->_RewardTopButon) return;
    if (VideoRewardManager::RewardAdsOn != 0) {
        // Offers switched off: nothing shows, and the count stands still.
        ie::IRewardedVideo* ads = ie::services().ads;
        // Nothing is hidden while a video plays, because OnVideo grants a reward only if the top
        // bar's button is still shown.
        if (!(ads && ads->Showing()) && bar->_RewardTopButon->activeSelf()) {
            // The offer waits: switched on again, it shows at once.
            Show(bar->_RewardTopButon, false);
            Show(bar->_RewardObj, false);
            VideoRewardManager::yenidenac = false;
            internetgerigeldi = false;
        }
        return;
    }
    const bool bonus = AnyBonus();
    // The cap must stay above kRetryAfter or the retry below could not trigger. With timerGet at
    // 50, the offer may show past 50 s, the retry comes past 53 s and counting stops at about 55
    // s.
    if (_totalseconds < timerGet + 5.0f && !bonus) _totalseconds += dt;
    const bool buttonHidden = !bar->_RewardTopButon->activeSelf();
    if (_totalseconds > timerGet && buttonHidden && Videoloaded && !VideoRewardManager::yenidenac && !bonus) {
        if (bar->_rewardget) bar->_rewardget->interactable = true;
        Show(bar->_RewardTopButon, true);
        internetgerigeldi = true;
        VideoRewardManager::yenidenac = true;
    }
    // internetgerigeldi lets one retry run at a time: it is set here and cleared by YavasOl after
    // it has connected again.
    if (_totalseconds > timerGet + kRetryAfter && buttonHidden && !internetgerigeldi && !bonus && !Videoloaded) {
        internetgerigeldi = true;
        SaveTime();
        StartRoutine(YavasOl());
        timerGet = kAfterRetry;
    }
}

void RewardAdsManager::OdulButonClick() {
    RewardBonusesBar* bar = RewardBonusesBar::instance;
    if (!bar) return;
    SoundManager::Click();
    Show(bar->_RewardObj, true);
    odulverildi = false;
    bar->ShowPicture(VideoRewardManager::RewardNum);
    WatchLabels(*bar, true);
}

void RewardAdsManager::RewardShow() {
    RewardBonusesBar* bar = RewardBonusesBar::instance;
    if (!bar) return;
    SoundManager::Click();
    ie::IRewardedVideo* ads = ie::services().ads;
    if (ads && ads->IsLoaded()) ads->Show();
    // The button is disabled whether or not a video started. MaybeLater or the next offer makes it
    // clickable again.
    if (bar->_rewardget) bar->_rewardget->interactable = false;
    WatchLabels(*bar, false);
}

void RewardAdsManager::OnVideo(ie::VideoEvent e) {
    switch (e) {
    case ie::VideoEvent::Loaded: Videoloaded = true; break;
    case ie::VideoEvent::Failed: Videoloaded = false; break;
    case ie::VideoEvent::Rewarded: {
        RewardBonusesBar* bar = RewardBonusesBar::instance;
        if (bar && Shown(bar->_RewardTopButon)) Oduller();
        break;
    }
    case ie::VideoEvent::Closed: MaybeLater(); break;
    }
}

void RewardAdsManager::Oduller() {
    if (odulverildi) return; // one grant per offer
    RewardBonusesBar* bar = RewardBonusesBar::instance;
    const int reward = VideoRewardManager::RewardNum;
    switch (reward) {
    case 1: wallet::EarnBtc(kBtcReward); break;
    case 2: if (bar) bar->ClickBonusAlindi(); break;
    case 3: wallet::SetMoney(GameManager::_Para * 2.0); break; // a debt doubles too
    case 4: if (bar) bar->investBonusAlindi(); break;
    default: if (bar) bar->FreelancerBonusAlindi(); break;
    }
    granted += 1;
    timerGet = TimerAfter(reward);
    StartRoutine(NumAyarla());
    // The load is asked for before the count ends: 80 s gives 50 s, 140 s gives 80 s. A Closed
    // event after this grant runs MaybeLater, which replaces timerGet with kAfterLater.
    StartRoutine(RequestGec(timerGet * 0.5f + 10.0f));
    if (bar) {
        bar->HidePictures();
        Show(bar->_RewardObj, false);
        Show(bar->_RewardTopButon, false);
    }
    odulverildi = true;
    internetgerigeldi = false;
}

void RewardAdsManager::MaybeLater() {
    RewardBonusesBar* bar = RewardBonusesBar::instance;
    if (bar) {
        bar->HidePictures();
        Show(bar->_RewardObj, false);
        Show(bar->_RewardTopButon, false);
        if (bar->_rewardget) bar->_rewardget->interactable = true;
    }
    // SaveTime also clears yenidenac, without which Update would not show another offer.
    SaveTime();
    timerGet = kAfterLater;
    StartRoutine(RequestGec(timerGet * 0.5f + 10.0f));
    odulverildi = false;
    internetgerigeldi = false;
    maxdeger = LaterBound(maxdeger, GameManager::AcilanToplamOfis > 0, GameManager::AcilanToplamYatirim > 0);
    Draw();
}
