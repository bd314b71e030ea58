#include "studio/AppSystem.h"

#include "base/CouponShopUi.h"
#include "base/GameManagerState.h"
#include "base/OfflineinvestEarnings.h"
#include "base/wallet.h"
#include "core/GunveSaat.h"
#include "platform/services.h"
#include "studio/app_keys.h"

using G = GameManagerState;

namespace {
int Draw(int a, int b) { return ie::services().random ? ie::services().random->Range(a, b) : a; }

constexpr int kTurns = 30;           // games share the frames of the day's start in this many turns
constexpr float kTurnSeconds = 0.05f;
float StepDelay(int game) { return static_cast<float>(game % kTurns) * kTurnSeconds; }
} // namespace

void AppSystem::Start() {
    appid = node()->siblingIndex();
    if (keys::AppHosgel(appid).Get() == 0) {
        // The total expense keeps the development cost written at release.
        keys::ReklamGucuApp(appid).Set(0.0);
        keys::GelirlerApp(appid).Set(0.0);
        keys::OnlinelarApp(appid).Set(0.0);
        keys::indirenlerApp(appid).Set(0.0);
        keys::ReviewsApp(appid).Set(0.0);
        keys::StarsApp(appid).Set(0.0f);
        keys::AppHosgel(appid).Set(1);
    }
    BuyumeOrani = keys::BuyumeOrani(appid).Get();
    StartRoutine(GrowthDraw());
    Load();
    // The grown downloads are held in memory only; the next day's step saves them.
    randomize = Draw(5, 499);
    const int r2 = Draw(1, 9);
    indiren += studio::DownloadsGained(Figures(), Reach(), randomize, r2);
    if (indiren > 1) {
        Online = studio::OnlineUsers(indiren, BuyumeOrani, randomize);
        randomgeliridaresi = Draw(2, 24);
        offlineShare = studio::OfflineShare(indiren, BuyumeOrani, randomize, randomgeliridaresi);
        OfflineinvestEarnings::TotalGameEarnings += offlineShare;
    }
}

ie::Routine AppSystem::GrowthDraw() {
    co_await ie::Wait(1.0f);
    if (BuyumeOrani == 0) {
        BuyumeOrani = Draw(1, 9);
        keys::BuyumeOrani(appid).Set(BuyumeOrani);
    }
}

void AppSystem::Load() { Take(studio::LoadFigures(appid)); }

studio::Figures AppSystem::Figures() const { return {indiren, Online, Reviews, gelir, reklamgucu}; }

void AppSystem::Take(const studio::Figures& f) {
    indiren = f.indiren;
    Online = f.Online;
    Reviews = f.Reviews;
    gelir = f.gelir;
    reklamgucu = f.reklamgucu;
}

studio::Reach AppSystem::Reach() const { return {BuyumeOrani, G::Fan, keys::StarsApp(appid).Get(), G::_Level}; }

void AppSystem::Update(float) {
    if (GunveSaat::Paused()) return; // the clock stands still (jail, travel): no day passes
    const float saat = GunveSaat::saat;
    // Each game takes its turn within the day's first 1.5 s, so fifty games do not all read
    // and write their figures in the same frame.
    if (saat < 2.0f && !kapatici && saat >= StepDelay(appid)) {
        if (!loadedToday_) Load(); // once a day: the downloads grown since then stay in memory
        loadedToday_ = true;
        // While the downloads stay at 1 or less this repeats every frame of the day's first seconds.
        randomize = Draw(5, 499);
        const int r2 = Draw(1, 9);
        indiren += studio::DownloadsGained(Figures(), Reach(), randomize, r2);
        if (indiren > 1) {
            randomgeliridaresi = Draw(2, 24);
            studio::Figures f = Figures();
            gunlukgelir = studio::GrowDay(&f, BuyumeOrani, randomize, randomgeliridaresi,
                                          CouponShopUi::gameEarningCouponYuzde);
            Take(f);
            wallet::EarnMoney(gunlukgelir);
            studio::SaveDayFigures(appid, f);
            kapatici = true;
        }
    }
    if (saat > 3.0f) {
        kapatici = false;
        loadedToday_ = false;
    }
}
