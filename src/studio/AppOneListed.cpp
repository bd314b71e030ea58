/*
 * Runs one portfolio entry: it reads a game's stored record into labels, refreshes them once a day
 * and sells ads for the game. Refresh fills the name, icon and rating at once, then starts
 * FigureLoad, which brings in the figures and the ad price in delayed steps. Update triggers the
 * daily refresh and turns a held button into repeated BuyAd calls. The stored keys are the lasting
 * state, and the fields are working copies of them.
 */
#include "studio/AppOneListed.h"

#include <string>

#include "base/GameManagerState.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GunveSaat.h"
#include "core/ShortScaleString.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "platform/services.h"
#include "studio/AppPromotion.h"
#include "studio/app_keys.h"
#include "studio/app_rules.h"
#include "studio/studio_content.h"

using G = GameManagerState;

namespace {

// Without a random service the result is the lower bound, so callers still get a usable number.
int Draw(int a, int b) { return ie::services().random ? ie::services().random->Range(a, b) : a; }

// Labels change only when their text does, so a day that changes nothing shown redraws nothing.
int g_labelChanges = 0;

void Put(ie::Label* l, const std::string& text) {
    if (!l || l->text == text) return;
    l->text = text;
    ++g_labelChanges;
}

} // namespace

int AppOneListed::LabelChanges() { return g_labelChanges; }

void AppOneListed::Start() {
    // The sibling index picks the stored record, so entries must stand in the same order as the
    // game ids.
    appid = node()->siblingIndex();
    refreshDue_ = false; // the start's own load is fresh
    if (starBar) starBar->maxValue = 5;
    Refresh();
}

void AppOneListed::Refresh() {
    Put(nameLabel, keys::ApplicationName(appid).Get());
    Put(kindLabel, studio::ShownName(keys::ApplicationPlatform(appid).Get()) + " · " +
                       studio::ShownName(keys::ApplicationCategory(appid).Get()));
    const std::string sprite = studio::IconSprite(keys::Applicationicon(appid).Get());
    if (icon && icon->sprite != sprite) icon->sprite = sprite;
    rating = keys::StarsApp(appid).Get();
    Put(ratingLabel, studio::RatingText(rating));
    if (starBar && starBar->value() != rating) starBar->SetValue(rating);
    StartRoutine(FigureLoad());
}

ie::Routine AppOneListed::FigureLoad() {
    co_await ie::Wait(0.1f);
    co_await ie::Wait(0.1f);
    LoadFigures();
    co_await ie::Wait(0.1f);
    // The price is worked out from giderler, so it has to follow LoadFigures.
    ReklamFiyati = studio::AdPrice(giderler, appid);
    FillFigures();
    ++refreshes;
}

void AppOneListed::LoadFigures() {
    const studio::Figures f = studio::LoadFigures(appid);
    indirenler = f.indiren;
    online = f.Online;
    reviewler = f.Reviews;
    gelirler = f.gelir;
    giderler = studio::ExpenseKey(appid).Get();
    ReklamSayisi = keys::ReklamKacApp(appid).Get();
    rating = keys::StarsApp(appid).Get();
}

void AppOneListed::FillFigures() {
    const studio::Bracket b = studio::DownloadBracket(indirenler);
    Put(downloadsLabel, b.label);
    using R = studio::Bracket::Rating;
    // A Draw bracket rolls a new rating at each load, while a FirstOnly bracket rolls only while
    // the rating is still 0. The result is stored, so later loads start from it.
    if (b.rating == R::Draw || (b.rating == R::FirstOnly && rating == 0.0f)) {
        const int j = Draw(b.wholeMin, b.wholeMax);
        const int k = Draw(b.tenthsMin, b.tenthsMax);
        rating = studio::RatingOf(j, k);
        keys::StarsApp(appid).Set(rating);
    }
    Put(onlineLabel, studio::FigureText(online));
    Put(reviewsLabel, studio::FigureText(reviewler));
    Put(incomeLabel, "$" + studio::FigureText(gelirler));
    Put(expenseLabel, "$" + studio::FigureText(giderler));
    Put(upgkac, std::to_string(ReklamSayisi));
    ShowPrice();
}

void AppOneListed::ShowPrice() { Put(reklamfiyat, "$ " + ShortScaleString::parseDouble(ReklamFiyati, 3, 1000000)); }

void AppOneListed::Update(float dt) {
    // Once the day's steps are done (within its first 2 s), the grown figures show.
    if (GunveSaat::saat < 2.0f) {
        // The flag makes the refresh happen once a day: at hour 1.5 it is set, and the first
        // unpaused frame from hour 2.0 on clears it and refreshes.
        refreshDue_ = true;
    } else if (refreshDue_ && !GunveSaat::Paused()) {
        refreshDue_ = false;
        Refresh();
    }
    if (!_optimizationbutton) return;
    const bool affordable = ReklamFiyati < G::_Para;
    _optimizationbutton->interactable = affordable;
    if (!affordable) {
        // Dropping the hold means buying does not resume by itself when money comes in; the button
        // must be pressed again.
        hold.held = false;
        return;
    }
    if (hold.Step(dt)) BuyAd();
}

bool AppOneListed::BuyAd() {
    // The money must be above the price: equal is not enough.
    if (!wallet::SpendMoney(ReklamFiyati, wallet::Afford::MoreThan)) {
        infoManager::information(kit::Notice::NeedMoney);
        return false;
    }
    // Kept apart because ReklamFiyati moves on to the next ad's price below, while the expense and
    // the marker need the price just paid.
    const double price = ReklamFiyati;
    satinalindi = true;
    const int level = G::_Level;
    const int a = Draw(20, 998);
    // Power and fans are figured from the count before this ad, so both lines must stay above the
    // increment.
    keys::ReklamGucuApp(appid).Set(keys::ReklamGucuApp(appid).Get() + studio::AdPowerGained(a, level, ReklamSayisi));
    G::Fan = WrapAdd64(G::Fan, studio::AdFansGained(level, ReklamSayisi));
    keys::PlayerFan.Set(G::Fan);
    // Adds to the stored expense, not to the field, which is filled only by the delayed load.
    giderler = studio::ExpenseKey(appid).Get() + price;
    studio::ExpenseKey(appid).Set(giderler);
    ReklamSayisi += 1;
    keys::ReklamKacApp(appid).Set(ReklamSayisi);
    // The next ad is dearer at once, so holding the button pays each ad's own price.
    ReklamFiyati = studio::AdPrice(giderler, appid);
    GrantReward(30, 20);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kBuy));
    Put(upgkac, std::to_string(ReklamSayisi));
    Put(expenseLabel, "$" + studio::FigureText(giderler));
    ShowPrice();
    StartRoutine(FigureLoad());
    StartRoutine(ShowSpent(price));
    return true;
}

ie::Routine AppOneListed::ShowSpent(double price) {
    ie::Node* pill = spent ? spent->node->parent() : nullptr;
    if (!pill) co_return;
    constexpr float kRise = 40, kSeconds = 0.8f;
    spent->text = "-$" + studio::FigureText(price);
    pill->SetActive(true);
    const double start = ie::RoutineTimeNow();
    // Position follows the clock, not the frame count: 0.4 s in, the pill is 40 * 0.4 / 0.8 = 20
    // above its base.
    for (float t = 0; t < kSeconds; t = static_cast<float>(ie::RoutineTimeNow() - start)) {
        pill->pos.y = spentBaseY - kRise * t / kSeconds;
        co_await ie::NextFrame();
    }
    pill->SetActive(false);
}

void AppOneListed::OpenRelease() {
    SoundManager::Click();
    // The panel's Start reads this key to learn which game to show, so it is set before Open.
    keys::Sonistenenbilgi.Set(appid);
    AppPromotion::Open();
}
