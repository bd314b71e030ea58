#include "shop/SatinAlinanPaketler.h"

#include <array>

#include "base/EmailinboxState.h"
#include "base/EncryptedPlayerPrefs.h"
#include "base/Player.h"
#include "base/arith.h"
#include "base/game_state.h"
#include "base/itemSahneAyarlamasi.h"
#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

using EPP = EncryptedPlayerPrefs;

namespace {

struct EffectRow {
    const char* name; ///< in content/shop.json
    const char* key;
    int* field; ///< null: stored only
    bool sets;
};
const std::array<EffectRow, static_cast<size_t>(ShopEffect::Count)>& Effects() {
    static const std::array<EffectRow, static_cast<size_t>(ShopEffect::Count)> rows{{
        {"charspeed", "CharSpeed", &Player::charspeed, false},
        {"gameDev", "GameDevSkill", &Player::GameDevSkill, false},
        {"webDesign", "WebDesignSkill", &Player::WebDesignSkill, false},
        {"modelling", "ModellingSkill", &Player::ModellingSkill, false},
        {"hack", "HackSkill", &Player::HackSkill, false},
        {"design", "DesignSkill", &Player::DesignSkill, false},
        {"management", "ManagementSkill", &Player::ManagementSkill, false},
        {"marketing", "MarketingSkill", &Player::MarketinSkill, false},
        {"emailBox", "EkstraEmail", &EmailinboxState::ekstraemail, false},
        {"security", "SecurityYuzde", &GameManager::Securityyuzdesi, false},
        {"jailProtection", "HackYakalanma", nullptr, false},
        {"autoClick", "ktoMachines", &Player::AutoClickerSkill, true},
        {"spamFilter", "Sm4ilsF1lt3r", &Player::SpamFilterSkill, true},
    }};
    return rows;
}

struct ItemRow {
    int* field;
    int value;
    const char* key;
};
const std::array<ItemRow, SatinAlinanPaketler::kItemCount>& Items() {
    using I = itemSahneAyarlamasi;
    static const std::array<ItemRow, SatinAlinanPaketler::kItemCount> rows{{
        {&I::minivan, 0, "itemMinivan"},   {&I::tatil, 1, "itemTatil"},     {&I::kulaklik, 1, "itemKulaklik"},
        {&I::pckasasi, 2, "itemPcKasa"},   {&I::fiber, 1, "itemFiber"},     {&I::buzdolabi, 1, "itemDolap"},
        {&I::pckasasi, 3, "itemPcKasa"},   {&I::hosting, 1, "itemHosting"}, {&I::minivan, 2, "itemMinivan"},
        {&I::Drone, 1, "itemDrone"},       {&I::pckasasi, 4, "itemPcKasa"}, {&I::ekran, 2, "itemEkran"},
        {&I::minivan, 3, "itemMinivan"},   {&I::Drone, 2, "itemDrone"},     {&I::minivan, 4, "itemMinivan"},
        {&I::uydu, 1, "itemUydu"},         {&I::minivan, 5, "itemMinivan"}, {&I::hackbox, 1, "itemHackBox"},
        {&I::minivan, 6, "itemMinivan"},   {&I::hackbox, 2, "itemHackBox"}, {&I::hackbox, 3, "itemHackBox"},
        {&I::buzdolabi, 3, "itemDolap"},   {&I::pckasasi, 5, "itemPcKasa"}, {&I::uydu, 2, "itemUydu"},
        {&I::pckasasi, 6, "itemPcKasa"},   {&I::balon, 1, "itemBalon"},
    }};
    return rows;
}

std::string Cut(int64_t price, size_t chars, const char* suffix) {
    return ExtensionMethod::formatStringWithDot(price).substr(0, chars) + suffix;
}

void Play(std::string_view clip) { SoundManager::RandomizeSfx(SoundManager::Clip(clip)); }

} // namespace

std::string SatinAlinanPaketler::MoneyPriceText(int64_t p) {
    if (p > 1000000000000LL) return "$" + Cut(p, 4, " T");
    if (p > 1000000000LL) return "$" + Cut(p, 4, " B");
    if (p > 1000000LL) return "$" + Cut(p, 5, " M");
    return "$" + ExtensionMethod::formatStringWithDot(p);
}

std::string SatinAlinanPaketler::BtcPriceText(int64_t price) { return ExtensionMethod::formatStringWithDot(price) + " Btc"; }

int64_t SatinAlinanPaketler::PriceAsked(EntryKind kind, int64_t base, int mapPlace) {
    return kind == EntryKind::Machine ? base : WrapMul64(base, int64_t{mapPlace} + 1);
}

const char* SatinAlinanPaketler::EffectName(ShopEffect e) { return Effects()[static_cast<size_t>(e)].name; }
bool SatinAlinanPaketler::SetsRatherThanAdds(ShopEffect e) { return Effects()[static_cast<size_t>(e)].sets; }

void SatinAlinanPaketler::ApplyEffect(ShopEffect e, int amount) {
    const EffectRow& row = Effects()[static_cast<size_t>(e)];
    const int value = row.sets ? amount : WrapAdd(EPP::GetInt(row.key), amount);
    if (row.field) *row.field = value;
    EPP::SetInt(row.key, value);
}

void SatinAlinanPaketler::ChooseItem(int n) {
    if (n < 0 || n >= kItemCount) return;
    const ItemRow& row = Items()[static_cast<size_t>(n)];
    *row.field = row.value;
    EPP::SetInt(row.key, row.value);
}

bool SatinAlinanPaketler::ItemInUse(int n) {
    if (n < 0 || n >= kItemCount) return false;
    const ItemRow& row = Items()[static_cast<size_t>(n)];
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
    if (kind == EntryKind::Item) EPP::SetInt("AlinanEsyaNo0", 1);
    const char* ownedKey = kind == EntryKind::Program ? "AlinanProgramNo" : kind == EntryKind::Item ? "AlinanEsyaNo"
                                                      : kind == EntryKind::Machine ? "AlinanMachineNo" : nullptr;
    if (ownedKey && EPP::GetInt(ownedKey + std::to_string(programNo)) == 1) MarkOwned();
}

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
    if (kind == EntryKind::Program && EPP::GetInt("AlinanProgramNo" + std::to_string(programNo)) == 1) return;
    if (!(GameManager::_Para > static_cast<double>(GuncelFiyat))) return Refuse();
    GameManager::_Para -= static_cast<double>(GuncelFiyat);
    WriteMoney("YeniPara", GameManager::_Para);
    for (const auto& [effect, amount] : effects) ApplyEffect(effect, amount);
    if (kind == EntryKind::Boost) {
        ie::Engine::Current().Spawn("Shop/PurchasedShop", node());
    } else if (kind == EntryKind::Program) {
        EPP::SetInt("AlinanProgramNo" + std::to_string(programNo), 1);
        MarkOwned();
    } else {
        ChooseItem(programNo);
        EPP::SetInt("AlinanEsyaNo" + std::to_string(programNo), 1);
        MarkOwned();
    }
    Reward();
}

void SatinAlinanPaketler::MachinePurchase() {
    if (!(int64_t{GameManager::_Crystal} > GuncelFiyat)) return Refuse();
    GameManager::_Crystal = WrapSub(GameManager::_Crystal, static_cast<int32_t>(GuncelFiyat));
    EPP::SetInt("CRYSTAL", GameManager::_Crystal);
    // Buying chooses the machine; its effects count once, whatever their kind.
    for (const auto& [effect, amount] : effects) ApplyEffect(effect, amount);
    itemSahneAyarlamasi::Machines = programNo;
    EPP::SetInt("itemMachines", programNo);
    EPP::SetInt("AlinanMachineNo" + std::to_string(programNo), 1);
    MarkOwned();
    Reward();
}

void SatinAlinanPaketler::Choose() {
    if (!alindi) return;
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kChoose));
    if (kind == EntryKind::Item) {
        ChooseItem(programNo);
    } else if (kind == EntryKind::Machine) {
        itemSahneAyarlamasi::Machines = programNo;
        EPP::SetInt("itemMachines", programNo);
        // Switching machines sets their clicker strength; additive effects were paid at purchase.
        for (const auto& [effect, amount] : effects)
            if (SetsRatherThanAdds(effect)) ApplyEffect(effect, amount);
    }
    UseCheck();
}
