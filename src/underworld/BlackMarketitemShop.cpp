/*
 * Sells one black market row, either effects that can be bought repeatedly or an office item
 * bought once. SatinAlButton takes the payment first, then applies the effects, and for an item
 * also places it and records it as owned. Start reads that record back, so an owned item opens
 * with its place-again button, which runs EsyaList and costs nothing.
 */
#include "underworld/BlackMarketitemShop.h"

#include <array>

#include "base/GameManagerState.h"
#include "base/itemSahneAyarlamasi.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

namespace {

struct Placing {
    int* level;
    int value;
    const keys::IntKey* key;
};
using I = itemSahneAyarlamasi;
// Positions 3 to 10: the variant each one chooses (a choice, not a count: the shop writes
// other levels of the same items and the last choice wins).
const std::array<Placing, 8>& Placings() {
    // The index is the position minus 3, so the order of rows matters. Positions 5 and 8 both
    // write Drone, as 3 and 4: placing one replaces the other.
    static const std::array<Placing, 8> rows{{
        {&I::uzaytemasi, 1, &keys::itemUzayTema}, // 3
        {&I::buzdolabi, 2, &keys::itemDolap},     // 4
        {&I::Drone, 3, &keys::itemDrone},         // 5
        {&I::kulaklik, 2, &keys::itemKulaklik},   // 6
        {&I::tatil, 2, &keys::itemTatil},         // 7
        {&I::Drone, 4, &keys::itemDrone},         // 8
        {&I::masa, 2, &keys::itemMasa},           // 9
        {&I::minivan, 7, &keys::itemMinivan},     // 10
    }};
    return rows;
}

void Play(std::string_view clip) { SoundManager::RandomizeSfx(SoundManager::Clip(clip)); }

} // namespace

bool BlackMarketitemShop::PlacesItem(int position) {
    return position >= kFirstItemPosition && position <= kLastItemPosition;
}

bool BlackMarketitemShop::PlaceItem(int position) {
    // Keeps the index below within the table's eight rows, 0 for position 3 up to 7 for position
    // 10.
    if (!PlacesItem(position)) return false;
    const Placing& p = Placings()[static_cast<size_t>(position - kFirstItemPosition)];
    *p.level = p.value;
    // The static changes the level now, the key keeps it for later; both must hold the same value.
    p.key->Set(p.value);
    return true;
}

bool BlackMarketitemShop::Owned(int position) { return keys::AlinanBlackEsyaNo(position).Get() == 1; }

void BlackMarketitemShop::Start() {
    if (buyButton) buyButton->onClick = [this] { SatinAlButton(); };
    if (placeAgain) {
        placeAgain->onClick = [this] { EsyaList(); };
        placeAgain->node->SetActive(false);
    }
    if (purchased) purchased->SetActive(false);
    // Rows that can be bought repeatedly have no owned state, so the rest is for office items.
    if (!Esyadir) return;
    keys::AlinanBlackEsyaNo(0).Set(1);
    if (Owned(programNo)) MarkOwned();
}

void BlackMarketitemShop::MarkOwned() {
    if (buyButton) {
        buyButton->interactable = false;
        buyButton->node->SetActive(false); // the place-again button takes its place
    }
    if (purchased) purchased->SetActive(true);
    if (placeAgain) placeAgain->node->SetActive(true);
}

void BlackMarketitemShop::Refuse() {
    if (buyButton) buyButton->interactable = false; // until the market is opened again
    infoManager::information(kit::Notice::NeedMoney);
    Play(ie::assets::kProblem);
}

void BlackMarketitemShop::Degerler() { effects::ApplyAll(effects); }

void BlackMarketitemShop::EsyaList() {
    if (PlaceItem(programNo)) Play(ie::assets::kChoose);
}

void BlackMarketitemShop::SatinAlButton() {
    if (Esyadir && Owned(programNo)) return; // an office item is bought once
    // More than the price: a balance equal to it is not enough.
    if (!(GameManagerState::_Crystal > BtcFiyat) || !wallet::SpendBtc(BtcFiyat)) return Refuse();
    // Reached only once the BTC are spent, so a refused purchase changes no skill or item.
    Degerler();
    if (Esyadir) {
        PlaceItem(programNo);
        keys::AlinanBlackEsyaNo(programNo).Set(1);
        MarkOwned();
    } else if (!DontForget) {
        // Only repeatable rows spawn this, as an item shows its own marker. Without a running
        // engine the bubble is skipped and the purchase still counts.
        if (ie::Engine* e = ie::Engine::CurrentOrNull()) e->Spawn("Shop/PurchasedShop", node());
    }
    Play(ie::assets::kBuy);
}
