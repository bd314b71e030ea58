/*
 * Runs one entry of the shop: a boost, program, item or machine. Start computes the price and
 * restores ownership from the store, Buy takes money or BTC and grants the effects, and Choose
 * puts an owned item or machine to use. What is in use lives in the shared fields of
 * itemSahneAyarlamasi, mirrored in stored keys, so entries affect each other through those fields
 * and owned ones recheck their button every second.
 */
#include "shop/SatinAlinanPaketler.h"

#include <array>

#include "base/arith.h"
#include "base/itemSahneAyarlamasi.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "shop/shop_format.h"

namespace {

// One item is a value written to a field. Several items can share a field and its key, so choosing
// one replaces the other: item 3 sets pckasasi to 2 and item 6 sets it to 3.
struct ItemRow {
    int* field;
    int value;
    const keys::IntKey* key;
};
const std::array<ItemRow, SatinAlinanPaketler::kItemCount>& Items() {
    using I = itemSahneAyarlamasi;
    // The position in this list is the item number, used as programNo and in the ownership key.
    // Inserting or reordering rows would change what existing saves own.
    static const std::array<ItemRow, SatinAlinanPaketler::kItemCount> rows{{
        {&I::minivan, 0, &keys::itemMinivan},   {&I::tatil, 1, &keys::itemTatil},     {&I::kulaklik, 1, &keys::itemKulaklik},
        {&I::pckasasi, 2, &keys::itemPcKasa},   {&I::fiber, 1, &keys::itemFiber},     {&I::buzdolabi, 1, &keys::itemDolap},
        {&I::pckasasi, 3, &keys::itemPcKasa},   {&I::hosting, 1, &keys::itemHosting}, {&I::minivan, 2, &keys::itemMinivan},
        {&I::Drone, 1, &keys::itemDrone},       {&I::pckasasi, 4, &keys::itemPcKasa}, {&I::ekran, 2, &keys::itemEkran},
        {&I::minivan, 3, &keys::itemMinivan},   {&I::Drone, 2, &keys::itemDrone},     {&I::minivan, 4, &keys::itemMinivan},
        {&I::uydu, 1, &keys::itemUydu},         {&I::minivan, 5, &keys::itemMinivan}, {&I::hackbox, 1, &keys::itemHackBox},
        {&I::minivan, 6, &keys::itemMinivan},   {&I::hackbox, 2, &keys::itemHackBox}, {&I::hackbox, 3, &keys::itemHackBox},
        {&I::buzdolabi, 3, &keys::itemDolap},   {&I::pckasasi, 5, &keys::itemPcKasa}, {&I::uydu, 2, &keys::itemUydu},
        {&I::pckasasi, 6, &keys::itemPcKasa},   {&I::balon, 1, &keys::itemBalon},
    }};
    return rows;
}

void Play(std::string_view clip) { SoundManager::RandomizeSfx(SoundManager::Clip(clip)); }

} // namespace

std::string SatinAlinanPaketler::MoneyPriceText(int64_t p) {
    return "$" + ScaledDotted(p, {}).value_or(ExtensionMethod::formatStringWithDot(p));
}

std::string SatinAlinanPaketler::BtcPriceText(int64_t price) { return ExtensionMethod::formatStringWithDot(price) + " Btc"; }

// Money prices grow with the map place: a base of 500 at place 2 asks 500 * 3 = 1500. Machines
// keep their base price everywhere.
int64_t SatinAlinanPaketler::PriceAsked(EntryKind kind, int64_t base, int mapPlace) {
    return kind == EntryKind::Machine ? base : WrapMul64(base, int64_t{mapPlace} + 1);
}

// The live field and its stored key are written together, so the choice applies now and is kept.
// Numbers outside the table are ignored.
void SatinAlinanPaketler::ChooseItem(int n) {
    if (n < 0 || n >= kItemCount) return;
    const ItemRow& row = Items()[static_cast<size_t>(n)];
    *row.field = row.value;
    row.key->Set(row.value);
}

bool SatinAlinanPaketler::ItemInUse(int n) {
    if (n < 0 || n >= kItemCount) return false;
    const ItemRow& row = Items()[static_cast<size_t>(n)];
    // Nothing records the item itself as chosen; it is in use as long as the shared field holds
    // its value.
    return *row.field == row.value;
}

void SatinAlinanPaketler::Start() {
    GuncelFiyat = PriceAsked(kind, Fiyat, GameManager::_MapPlace);
    if (priceLabel) priceLabel->text = kind == EntryKind::Machine ? BtcPriceText(GuncelFiyat) : MoneyPriceText(GuncelFiyat);
    if (buyButton) buyButton->onClick = [this] { Buy(); };
    if (chooseButton) {
        chooseButton->onClick = [this] { Choose(); };
        chooseButton->node->SetActive(false);
    }
    if (purchased) purchased->SetActive(false);
    // Item 0 is marked as owned before ownership is read below, so its entry can be chosen even on
    // a new save.
    if (kind == EntryKind::Item) keys::AlinanEsyaNo(0).Set(1);
    // A boost has no ownership family and gets null, so it is not marked as owned and can be
    // bought again.
    const keys::Family<keys::IntKind>* owned = kind == EntryKind::Program ? &keys::AlinanProgramNo
                                               : kind == EntryKind::Item  ? &keys::AlinanEsyaNo
                                               : kind == EntryKind::Machine ? &keys::AlinanMachineNo
                                                                            : nullptr;
    // This has to follow the set-up above, which hides the choose button and the purchased mark
    // that MarkOwned shows.
    if (owned && (*owned)(programNo).Get() == 1) MarkOwned();
}

// A program stops at the disabled button and the purchased mark. Its alindi stays false, so Update
// and Choose do nothing for it.
void SatinAlinanPaketler::MarkOwned() {
    if (buyButton) buyButton->interactable = false;
    if (purchased) purchased->SetActive(true);
    if (kind == EntryKind::Item || kind == EntryKind::Machine) {
        alindi = true;
        if (buyButton) buyButton->node->SetActive(false); // the choose button takes its place
        if (chooseButton) chooseButton->node->SetActive(true);
        UseCheck();
    }
}

// Choosing another entry does not notify this one, so an owned entry polls and its label can lag
// by about a second.
void SatinAlinanPaketler::Update(float dt) {
    if (!alindi) return;
    timerCheck += dt;
    if (timerCheck >= 1.0f) {
        timerCheck = 0.0f;
        UseCheck();
    }
}

bool SatinAlinanPaketler::InUse() const {
    if (kind == EntryKind::Machine) return itemSahneAyarlamasi::Machines == programNo;
    return kind == EntryKind::Item && ItemInUse(programNo);
}

void SatinAlinanPaketler::UseCheck() {
    if (chooseLabel) chooseLabel->text = InUse() ? "USING" : "CHOOSE";
    if (chooseButton) chooseButton->color = InUse() ? ie::Color{46, 170, 96, 255} : ie::Color{58, 123, 213, 255};
}

void SatinAlinanPaketler::Buy() {
    if (alindi) return;
    if (kind == EntryKind::Machine) MachinePurchase();
    else MoneyPurchase();
}

// Nothing in this class enables the button again, so a refused entry stays closed even if the
// balance grows meanwhile.
void SatinAlinanPaketler::Refuse() {
    if (buyButton) buyButton->interactable = false; // until the next visit
    infoManager::information(kit::Notice::NeedMoney);
    Play(ie::assets::kProblem);
}

void SatinAlinanPaketler::Reward() {
    Play(ie::assets::kBuy);
    GrantReward(80, 80);
}

void SatinAlinanPaketler::MoneyPurchase() {
    // Buy's alindi test does not cover programs, so a program already owned is caught here before
    // any money is spent.
    if (kind == EntryKind::Program && keys::AlinanProgramNo(programNo).Get() == 1) return;
    // Payment comes before any grant: if it fails, no effect is applied and no ownership is
    // stored.
    if (!wallet::SpendMoney(static_cast<double>(GuncelFiyat), wallet::Afford::MoreThan)) return Refuse();
    effects::ApplyAll(effects);
    if (kind == EntryKind::Boost) {
        ie::Engine::Current().Spawn("Shop/PurchasedShop", node());
    } else if (kind == EntryKind::Program) {
        keys::AlinanProgramNo(programNo).Set(1);
        MarkOwned();
    } else {
        // A bought item is put to use at once, and this happens before MarkOwned so that its
        // button already reads "USING".
        ChooseItem(programNo);
        keys::AlinanEsyaNo(programNo).Set(1);
        MarkOwned();
    }
    Reward();
}

void SatinAlinanPaketler::MachinePurchase() {
    // The comparison is strict: holding exactly 50 BTC does not buy a machine priced at 50.
    if (!(int64_t{GameManager::_Crystal} > GuncelFiyat)) return Refuse(); // more than the price
    wallet::SpendBtc(static_cast<int32_t>(GuncelFiyat));
    // Buying chooses the machine; its effects count once, whatever their kind.
    effects::ApplyAll(effects);
    // The machine in use is set before MarkOwned, whose UseCheck compares it with programNo.
    itemSahneAyarlamasi::Machines = programNo;
    keys::itemMachines.Set(programNo);
    keys::AlinanMachineNo(programNo).Set(1);
    MarkOwned();
    Reward();
}

void SatinAlinanPaketler::Choose() {
    if (!alindi) return;
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kChoose));
    if (kind == EntryKind::Item) {
        // Choosing an item only rewrites its field and key; its effects were applied at purchase
        // and are not repeated.
        ChooseItem(programNo);
    } else if (kind == EntryKind::Machine) {
        itemSahneAyarlamasi::Machines = programNo;
        keys::itemMachines.Set(programNo);
        // Switching machines sets their clicker strength; additive effects were paid at purchase.
        for (const auto& [effect, amount] : effects)
            if (effects::SetsRatherThanAdds(effect)) effects::Apply(effect, amount);
    }
    // Refreshes this entry's button right away instead of waiting for the next poll.
    UseCheck();
}
