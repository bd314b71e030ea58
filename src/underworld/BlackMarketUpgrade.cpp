/*
 * Sells the market's levelled upgrades and keeps the store, the row's own fields and the
 * GameManagerState fields in step. GuncelVeri reads the store and derives everything else from it,
 * the next price included. Upgradeit pays, writes the raised values to the store and calls
 * GuncelVeri again, so the store is the only source the row is rebuilt from.
 */
#include "underworld/BlackMarketUpgrade.h"

#include <array>
#include <string>

#include "base/GameManagerState.h"
#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "underworld/blackmarket_texts.h"

namespace {

// Ties one upgrade's two stored keys to the static fields that mirror them, with its percentage
// step and price divisor.
struct UpgradeRow {
    const keys::IntKey* level;
    const keys::IntKey* percent;
    int* levelField;
    int* percentField;
    int step;
    int divisor;
};
using G = GameManagerState;
// Row indexes this table by the MarketUpgrade value, so the rows must keep the enum's order.
const std::array<UpgradeRow, static_cast<size_t>(MarketUpgrade::Count)>& Rows() {
    static const std::array<UpgradeRow, static_cast<size_t>(MarketUpgrade::Count)> rows{{
        {&keys::MarketMailUpgrade, &keys::MarketMailBirim, &G::MarketMailUpgrade, &G::MarketMailBirim, 10, 22},
        {&keys::MarketLamaUpgrade, &keys::MarketLamaBirim, &G::MarketLamaUpgrade, &G::MarketLamaBirim, 10, 22},
        {&keys::MarketSiliconUpgrade, &keys::MarketSiliconBirim, &G::MarketSliconUpgrade, &G::MarketSliconBirim, 3, 10},
    }};
    return rows;
}
const UpgradeRow& Row(MarketUpgrade kind) { return Rows()[static_cast<size_t>(kind)]; }

} // namespace

// Multiplies before dividing so that less is lost to rounding: base 100, level 3, divisor 22 gives
// 100 + 300 / 22 = 113.
int BlackMarketUpgrade::Price(int base, int level, int divisor) {
    return WrapAdd(base, WrapDiv(WrapMul(level, base), divisor));
}
int BlackMarketUpgrade::Step(MarketUpgrade kind) { return Row(kind).step; }
int BlackMarketUpgrade::Divisor(MarketUpgrade kind) { return Row(kind).divisor; }

void BlackMarketUpgrade::GuncelVeri() {
    const UpgradeRow& row = Row(kind_);
    _birim = row.percent->Get();
    SuankiUpg = row.level->Get();
    SuankiFiyat = Price(BtcFiyat, SuankiUpg, row.divisor);
    // The rules that raise pay read these fields: they follow the store at once.
    *row.levelField = SuankiUpg;
    *row.percentField = _birim;
    if (buyButton) buyButton->onClick = [this] { Upgradeit(); };
    if (priceLabel) priceLabel->text = std::to_string(SuankiFiyat) + " BTC";
    if (nowLabel) {
        std::string now = MarketWords(MarketText::Now);
        // The text must contain a '#', which the percentage replaces.
        now.replace(now.find('#'), 1, std::to_string(_birim));
        nowLabel->text = now;
    }
    if (levelLabel) levelLabel->text = MarketWords(MarketText::Level) + " " + std::to_string(SuankiUpg);
}

void BlackMarketUpgrade::Upgradeit() {
    // A balance equal to the price is enough here. A price wrapped below 1 by an absurd level
    // would pay the player: refused like a shortage.
    if (SuankiFiyat < 1 || !wallet::SpendBtc(SuankiFiyat)) {
        infoManager::information(kit::Notice::NeedMoney);
        SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kProblem));
        return;
    }
    const UpgradeRow& row = Row(kind_);
    // Both new values build on what GuncelVeri last read: a mail row at level 2 and 20 percent
    // stores 3 and 30.
    row.level->Set(WrapAdd(SuankiUpg, 1));
    row.percent->Set(WrapAdd(_birim, row.step));
    GuncelVeri();
    if (sparkle) {
        sparkle->SetActive(false); // again from the start on a quick second purchase
        sparkle->SetActive(true);
    }
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kUpgrade));
}
