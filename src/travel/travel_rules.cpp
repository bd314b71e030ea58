/*
 * Decides what outlives a balloon trip and a full restart, and what a new country starts with.
 * Each case is a pair: a Remember function reads the values into a plain struct, the caller wipes
 * the save, and ReCharge or WriteBack stores them again. Anything missing from either half of a
 * pair is lost with the wipe, so a new kept value needs a line in both. The trip keeps much more
 * than the restart and also sets starting values for money, level and experience.
 */
#include "travel/travel_rules.h"

#include "base/CouponShopUi.h"
#include "base/GameManagerState.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "travel/travel_content.h"
#include "ui/backgrounds.h"

namespace travel {
namespace {

// The coupon upgrades in one order: their percentage statics and their keys.
struct CouponUpgrade {
    int* percentage;
    const keys::IntKey* percentageKey;
    const keys::IntKey* levelKey;
};
// The position of a row is also its index in the percentages and levels of TripKeeps, so reading
// and writing back walk the same table and cannot mix up two upgrades.
const std::array<CouponUpgrade, 6>& CouponUpgrades() {
    static const std::array<CouponUpgrade, 6> rows{{
        {&CouponShopUi::MailEarningCouponYuzde, &keys::mailCouponYuzde, &keys::mailCouponEarnUpg},
        {&CouponShopUi::FreelncrEarningCouponYuzde, &keys::freelancerCouponYuzde, &keys::freelancerCouponEarnUpg},
        {&CouponShopUi::investEarningCouponYuzde, &keys::investCouponYuzde, &keys::investCouponEarnUpg},
        {&CouponShopUi::reputationEarningCouponYuzde, &keys::reputationCouponYuzde, &keys::reputationCouponEarnUpg},
        {&CouponShopUi::couponEarningCouponYuzde, &keys::couponCouponYuzde, &keys::couponCouponEarnUpg},
        {&CouponShopUi::gameEarningCouponYuzde, &keys::gameCouponYuzde, &keys::gameCouponEarnUpg},
    }};
    return rows;
}

// The keys count from 1 and the array from 0: chars[0] holds key 1, chars[9] key 10. WriteChars
// shifts by the same one.
std::array<int, 10> RememberChars() {
    std::array<int, 10> chars{};
    for (int i = 0; i < 10; ++i) chars[static_cast<size_t>(i)] = keys::CharSatinAlindi(i + 1).Get();
    return chars;
}

void WriteChars(const std::array<int, 10>& chars) {
    for (int i = 0; i < 10; ++i) keys::CharSatinAlindi(i + 1).Set(chars[static_cast<size_t>(i)]);
}

} // namespace

// Widened before the multiplication, so the product is worked out in 64 bits. With a step of
// 100000, place 0 gives 100000 and place 3 gives 400000.
int64_t StartCapital(int place) { return (static_cast<int64_t>(place) + 1) * Content().startCapitalStep; }

// After the last country the journey begins again at 0; a negative place is also sent there.
int NextCountry(int place) { return place < 0 || place >= ui::kCountryCount - 1 ? 0 : place + 1; }

// Takes some values from the running game's statics and others from the stored keys, so it must
// run while both still describe the old country.
TripKeeps RememberForTrip() {
    TripKeeps k;
    const auto& upgrades = CouponUpgrades();
    for (size_t i = 0; i < upgrades.size(); ++i) {
        k.percentages[i] = *upgrades[i].percentage;
        k.levels[i] = upgrades[i].levelKey->Get();
    }
    k.language = keys::Dilimiz.Get();
    k.dayx = GunUpgrade::Gunxnow;
    k.miningX = keys::MakineXi.Get();
    k.miningMachines = keys::MiningMachine.Get();
    k.miningUpg = keys::upgsayisiBTC.Get();
    // Both amounts go into one sum because a single coupon number is written back: 40 and 5 become
    // 45.
    k.coupons = GameManager::_Coupon + CouponShopUi::alinacakCoupon;
    k.crystal = GameManager::_Crystal;
    k.reputation = GameManager::_Reputation;
    // Already the destination, not the country being left, so ReCharge uses it as it is and must
    // not advance it again.
    k.mapPlace = NextCountry(GameManager::_MapPlace);
    // The stored choice: the shop's skins write it without going through the office.
    k.characterSkin = keys::AktifChar.Get();
    k.chars = RememberChars();
    k.theme = keys::GameTheme.Get();
    k.days = GunveSaat::DailyGun;
    k.name = keys::PlayerName.Get();
    k.uniqueId = keys::PlayerUniqueid.Get();
    k.effects = keys::Eff.Get();
    k.infos = keys::infover.Get();
    k.rewardAds = keys::RewardadsON.Get();
    k.music = keys::Music.Get();
    return k;
}

void ReCharge(const TripKeeps& k) {
    keys::isimyazildimi.Set(1);
    const auto& upgrades = CouponUpgrades();
    for (size_t i = 0; i < upgrades.size(); ++i) upgrades[i].percentageKey->Set(k.percentages[i]);
    for (size_t i = 0; i < upgrades.size(); ++i) upgrades[i].levelKey->Set(k.levels[i]);
    keys::tarlaQ.Set(k.coupons);
    keys::CRYSTAL.Set(k.crystal);
    keys::KarmaRp.Set(k.reputation);
    keys::MapPlacement.Set(k.mapPlace);
    keys::AktifChar.Set(k.characterSkin);
    WriteChars(k.chars);
    keys::GameTheme.Set(k.theme);
    // Worked out for the new country: mapPlace 2 with a step of 100000 starts with 300000.
    const int64_t capital = StartCapital(k.mapPlace);
    keys::YeniPara.Set(static_cast<double>(capital));
    // The cast to int holds because the content limits the step to 100000000, and ten times that
    // is 1000000000, below the int limit of 2147483647. The same amount goes to both stored keys
    // and to the static, so they agree.
    keys::PARA.Set(static_cast<int>(capital));
    keys::EskiParaYeniPara.Set(1);
    GameManager::_Para = static_cast<double>(capital);
    keys::PlayerName.Set(k.name);
    keys::PlayerUniqueid.Set(k.uniqueId);
    keys::OyunailkGirismi.Set(1);
    keys::isMailSayisi.Set(6);
    keys::ZmnTommy.Set(k.dayx);
    keys::Dilimiz.Set(k.language);
    keys::MakineXi.Set(k.miningX);
    keys::MiningMachine.Set(k.miningMachines);
    keys::upgsayisiBTC.Set(k.miningUpg);
    // Experience and level are not among the kept values; each country starts at level 1 with 0 of
    // 550.
    keys::MaxExp.Set(550);
    keys::Exp.Set(0);
    keys::KacinciGun.Set(k.days);
    keys::Level.Set(1);
    keys::GuideTaken4.Set(1);
    keys::GuideTaken5.Set(1);
    keys::GuncellemeProblemi2.Set(1);
    keys::Eff.Set(k.effects);
    keys::infover.Set(k.infos);
    keys::RewardadsON.Set(k.rewardAds);
    keys::Music.Set(k.music);
}

// Reads stored keys and no statics, so StartOver can call it again after the first wipe and get
// exactly what WriteBack stored.
RestartKeeps RememberForRestart() {
    RestartKeeps k;
    k.crystal = keys::CRYSTAL.Get();
    k.characterSkin = keys::AktifChar.Get();
    k.chars = RememberChars();
    k.theme = keys::GameTheme.Get();
    return k;
}

void WriteBack(const RestartKeeps& k) {
    keys::AktifChar.Set(k.characterSkin);
    WriteChars(k.chars);
    keys::GameTheme.Set(k.theme);
    keys::CRYSTAL.Set(k.crystal);
}

} // namespace travel
