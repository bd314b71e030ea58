/*
 * Runs one named investment on the portfolio screen: buying it, upgrading it and collecting its
 * cash. Stored keys hold ownership, multiplier and uncollected sum, and Checkinvests copies the
 * pay and the sum into the button at start and at day starts. The buttons share
 * investSystem::bubbleackapa, the number of the one whose page is open, and each Update closes its
 * own pages when that number is another's.
 */
#include "invest/investButton.h"

#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "core/infoManager.h"
#include "invest/investSystem.h"
#include "invest/portfolio_rules.h"
#include "invest/portfolio_texts.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"
#include "platform/services.h"

namespace key = portfolio::key;

namespace {
using ie::Show;
std::string Dollars(int64_t v) { return "$" + ExtensionMethod::formatStringWithDot(v); }
void Play(std::string_view clip) { SoundManager::RandomizeSfx(SoundManager::Clip(clip)); }
// The running count and the stored one change together.
void AddFans(int64_t fans) {
    GameManager::Fan += fans;
    keys::PlayerFan.Set(GameManager::Fan);
}
} // namespace

bool investButton::Owned() const { return key::Owned(investkac).Get() == 1; }

void investButton::Start() {
    Show(selection, false);
    Show(effect, false);
    Show(_investbubble, false);
    Show(parasaclast, false);
    Show(UpgEffect, false);
    Checkinvests();
    // Fixed for this visit. An investment bought now still goes through investOpen on the next
    // tap, and that shows the upgrade page because Owned has become true.
    opensBubble = !Owned();
    if (opensBubble && _cashBubble) _cashBubble->text = Dollars(portfolio::PurchasePrice(investDailyKac));
    // Runs once per save: the stored flag keeps later visits from setting bought upgrades back to
    // 1.
    if (keys::Upgrade1le.Get() == 0) {
        for (int k = portfolio::kCount; k >= 1; --k) investSystem::SetMultiplier(k, 1);
        keys::Upgrade1le.Set(1);
    }
    if (upgradebuttonyazisi) upgradebuttonyazisi->text = portfolio::Say(portfolio::Text::Upgrade);
    // Read after the first fill above, so a new save offers multiplier 2.
    if (upgradeyazisi) upgradeyazisi->text = portfolio::UpgradeLine(yerinismi, key::Multiplier(investkac).Get() + 1);
    ShowBadge();
}

void investButton::Checkinvests() {
    investDailyKac = investSystem::DailyOf(investkac);
    investCashKac = key::Sum(investkac).Get();
    // The congratulation set by a purchase stays up; a day start doesn't replace it with the
    // title.
    if (_baslikBubble && _baslikBubble->text != portfolio::Say(portfolio::Text::Congrats))
        _baslikBubble->text = portfolio::Title(investkac);
    if (upgradeFiyat) upgradeFiyat->text = Dollars(portfolio::UpgradePrice(investDailyKac, key::Multiplier(investkac).Get()));
    // This only turns the indicator on; investCollect turns it off.
    if (Owned() && portfolio::IndicatorShows(investDailyKac, investCashKac)) {
        if (_cash) _cash->text = Dollars(investCashKac);
        Show(effect, true);
    }
}

void investButton::ShowBadge() {
    if (!badge) return;
    badge->text = Owned() ? "x" + std::to_string(key::Multiplier(investkac).Get())
                          : Dollars(portfolio::PurchasePrice(investSystem::DailyOf(investkac)));
}

void investButton::Update(float) {
    if (GunveSaat::saat == 0.0f) Checkinvests();
    const bool open = investSystem::bubbleackapa == investkac;
    if (!open) {
        Show(_investbubble, false);
        Show(_UpgSayfasi, false);
    }
    // Worked out after the pages are closed above, so the mark goes in the same frame as the page.
    Show(selection, open && ((_investbubble && _investbubble->activeSelf()) || (_UpgSayfasi && _UpgSayfasi->activeSelf())));
}

void investButton::Tapped() {
    if (opensBubble)
        investOpen();
    else
        investNextDay();
}

void investButton::investOpen() {
    investSystem::bubbleackapa = investkac;
    if (Owned()) {
        Show(_investbubble, false);
        Show(_UpgSayfasi, true);
    } else {
        Show(_investbubble, true);
        ie::IRandom* random = ie::services().random;
        // Drawn anew each time the purchase bubble opens; the fans of the purchase are fan times
        // this number, so 500 with 12 gives 6000. Without a random service it is 1.
        randomize = random ? random->Range(1, 24) : 1;
    }
    SoundManager::Click();
}

void investButton::investNextDay() {
    // With no cash waiting a tap opens the upgrade page. While the indicator shows, the tap closes
    // that page instead, and the cash is left to investCollect.
    if (!effect || !effect->activeSelf()) {
        investSystem::bubbleackapa = investkac;
        Show(_UpgSayfasi, true);
    } else {
        Show(_UpgSayfasi, false);
    }
    SoundManager::Click();
}

void investButton::investButtonum() {
    if (Owned()) return;
    const int64_t price = portfolio::PurchasePrice(investDailyKac);
    // One call checks and takes the money, so a refusal leaves before any fans or ownership are
    // given.
    if (!wallet::SpendMoney(static_cast<double>(price), wallet::Afford::MoreThan)) {
        Play(ie::assets::kProblem);
        infoManager::information(kit::Notice::NeedMoney);
        return;
    }
    AddFans(int64_t{fan} * randomize);
    *investSystem::Bought(investkac) = true;
    // Owned reads this stored key, so it is set before ShowBadge, which then shows the multiplier
    // in place of the price.
    key::Owned(investkac).Set(1);
    if (_baslikBubble) _baslikBubble->text = portfolio::Say(portfolio::Text::Congrats);
    Show(_cashareaallBubble, false);
    Play(ie::assets::kBuy);
    ShowBadge();
}

void investButton::Upgrade() {
    if (!Owned()) return; // the page shows only for a bought investment
    const int U = key::Multiplier(investkac).Get();
    // Worked out before the multiplier goes up. The charge uses this price, while the label below
    // already shows the next one.
    const int64_t price = portfolio::UpgradePrice(investDailyKac, U);
    if (!portfolio::Affords(GameManager::_Para, price)) {
        Play(ie::assets::kProblem);
        infoManager::information(kit::Notice::NeedMoney);
        return;
    }
    UpgradeSayisi = U + 1;
    investSystem::SetMultiplier(investkac, UpgradeSayisi);
    if (upgradeFiyat) upgradeFiyat->text = Dollars(portfolio::UpgradePrice(investDailyKac, UpgradeSayisi));
    if (upgradeyazisi) upgradeyazisi->text = portfolio::UpgradeLine(yerinismi, UpgradeSayisi + 1);
    Show(UpgEffect, true);
    Show(_UpgSayfasi, false);
    wallet::SpendMoney(static_cast<double>(price), wallet::Afford::MoreThan);
    if (portfolio::UpgradeGrantsFans(investkac)) AddFans(int64_t{fan} * randomize);
    Play(ie::assets::kUpgrade);
    ShowBadge();
}

void investButton::investCollect() {
    if (!Owned()) return;
    wallet::EarnMoney(investCashKac);
    investSystem::lastcollected = investCashKac;
    *investSystem::Cash(investkac) = 0;
    // Cleared along with the running sum: Checkinvests reads the stored one, and a remainder would
    // bring the indicator back at the next day start.
    key::Sum(investkac).Set(0);
    if (_cash) _cash->text = portfolio::Say(portfolio::Text::Collected);
    StartRoutine(Parasac());
    Show(effect, false);
    Play(ie::assets::kCollect);
    infoManager::information(kit::Notice::CashCollected);
}

// Runs as a routine so that collecting doesn't wait for the effect, which goes off 1.7 seconds
// later.
ie::Routine investButton::Parasac() {
    Show(parasaclast, true);
    co_await ie::Wait(1.7f);
    Show(parasaclast, false);
}
