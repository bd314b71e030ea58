// The rewarded-video offers: counts towards the next offer, draws the reward, shows the
// button on the top bar when a video is ready, plays it through the video service and
// grants the reward only when the service reports it was watched to the end. One manager
// lives for the whole run on the kept node "RewardAdsManager".
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/services.h"

#define IE_REWARDADSMANAGER_FIELDS(X)                                                         \
    X(float, _totalseconds, 0.0f) /* seconds counted towards the next offer */               \
    X(float, timerGet, 50.0f)     /* seconds to count before the next offer */               \
    X(int, maxdeger, 4)           /* exclusive upper bound of the reward draw */             \
    X(bool, odulverildi, false)   /* this offer was granted */                               \
    X(bool, internetgerigeldi, false) /* an offer is showing or a video is on its way */     \
    X(bool, Videoloaded, false)   /* the service holds a loaded video */                     \
    X(bool, basladi, false)       /* the run's start was done */                             \
    X(int, granted, 0)            /* rewards granted in this run */

class RewardAdsManager : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_REWARDADSMANAGER_FIELDS)

    static RewardAdsManager* instance;
    static constexpr float kFirstOffer = 50.0f;   ///< seconds before the run's first offer
    static constexpr float kAfterRetry = 80.0f;   ///< after a try that brought no video
    static constexpr float kAfterLater = 120.0f;  ///< after "maybe later" or a closed video
    static constexpr float kRetryAfter = 3.0f;    ///< past the count with no video: ask again
    static constexpr int kBtcReward = 200;

    // The kept manager, made under parent when the run has none yet.
    static RewardAdsManager* Create(ie::Node& parent);

    // The upper bound of the draw at the run's start and after each "maybe later": the
    // investment bonus needs an opened office or investment, the freelancer bonus more.
    static int StartBound(bool anyOffice, bool anyInvestment);
    static int LaterBound(int current, bool anyOffice, bool anyInvestment);
    static float TimerAfter(int reward); ///< timerGet once reward was granted

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void OdulButonClick(); ///< the top bar's reward button: the offer's panel
    void RewardShow();     ///< watch: plays the loaded video
    void MaybeLater();     ///< the panel's other button, and every closed video
    void SaveTime();       ///< the count starts again from 0

    static bool AnyBonus(); ///< a timed bonus runs (some multiplier is not 1)

    // The video service's events: loaded, failed, rewarded (grants the offer on the top bar
    // once) and closed (as "maybe later").
    void OnVideo(ie::VideoEvent e);

private:
    void Draw();
    void Oduller();
    void Connect();
    ie::Routine YavasOl();
    ie::Routine RequestGec(float seconds);
    ie::Routine NumAyarla();
};
