/*
 * Sells the day-speed levels for BTC and loads the base price and the mail booster's numbers from
 * clock.json. The next price is kept in fiyat, which Start must work out before a purchase can
 * charge it. A purchase raises the level and its stored copy at once, but the clock takes the new
 * day length only at its next day or scene start.
 */
#include "core/GunUpgrade.h"

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "platform/content.h"
#include "platform/engine.h"

namespace {

void ReadClock(ie::ContentFile& file, GunUpgrade::Content& c) {
    c.dayUpgradeBasePrice = file.Int(file.root(), "dayUpgradeBasePrice", 1, 1000000);
    const ie::ContentValue& booster = file.Object(file.root(), "mailBooster");
    if (file.ok()) {
        c.boosterSeconds = static_cast<float>(file.Int(booster, "seconds", 1, 3600));
        c.boosterTapBonus = file.Int(booster, "tapBonus", 0, 1000000);
        c.boosterTapBonusPerLevel = file.Int(booster, "tapBonusPerLevel", 0, 10000);
    }
}

ie::ContentSlot<GunUpgrade::Content> g_content{"clock.json", ReadClock};

} // namespace

IE_STATE_DEFINE(GunUpgrade, IE_GUNUPGRADE_FIELDS);

bool GunUpgrade::LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_content.LoadText(json, sourceName, error);
}

bool GunUpgrade::LoadContent(std::string* error) { return g_content.Load(error); }

const GunUpgrade::Content& GunUpgrade::LoadedContent() { return g_content.Get(); }

// With base 50 the four levels cost 50, 100, 250 and 500 BTC in turn; the arithmetic wraps on
// overflow.
int GunUpgrade::Price(int base, int level) { return WrapAdd(base, WrapMul(base, WrapMul(level, level))); }

void GunUpgrade::ShowLabels() {
    if (_gunX) _gunX->text = std::to_string(Gunxnow) + "x";
    if (_fiyat) _fiyat->text = Gunxnow >= kMaxLevel ? "MAX" : std::to_string(fiyat) + " Btc";
}

void GunUpgrade::Start() {
    fiyat = Price(baslangicucreti, Gunxnow);
    ShowLabels();
}

void GunUpgrade::DayUpgrade() {
    // The level is tested first, so at the top level no BTC is spent.
    if (Gunxnow > kMaxLevel - 1 || !wallet::SpendBtc(fiyat)) return;
    Gunxnow += 1;
    keys::ZmnTommy.Set(Gunxnow);
    fiyat = Price(baslangicucreti, Gunxnow);
    ShowLabels();
}

void GunUpgrade::OpenNow() {
    if (!OpenUpg) return;
    if (OpenUpg->activeSelf()) OpenUpg->SetActive(false);
    else if (Gunxnow <= kMaxLevel - 1) OpenUpg->SetActive(true);
}

