/*
 * Keeps one row in step with two values that can change under it: the stored ownership of its
 * building and the Silicon level. Refresh redraws the whole row from both and remembers the level
 * it drew, which Update compares on each frame. Buy takes the money first, then records the
 * purchase through investSystem and redraws.
 */
#include "invest/ValleyBuildingRow.h"

#include "base/wallet.h"
#include "core/ExtensionMethod.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "invest/investSystem.h"
#include "invest/portfolio_rules.h"
#include "invest/portfolio_texts.h"
#include "kit/SoundManager.h"
#include "platform/asset_names.h"

namespace key = portfolio::key;

namespace {
std::string Dollars(int64_t v) { return "$" + ExtensionMethod::formatStringWithDot(v); }
void Play(std::string_view clip) { SoundManager::RandomizeSfx(SoundManager::Clip(clip)); }
} // namespace

bool ValleyBuildingRow::Owned() const { return key::ValleyBuilt(index).Get() == 1; }

int ValleyBuildingRow::StoredDaily() const { return Owned() ? key::ValleyDaily(index).Get() : daily; }

void ValleyBuildingRow::Start() { Refresh(); }

void ValleyBuildingRow::Update(float) {
    if (GameManager::MarketSliconUpgrade != shownLevel_) Refresh(); // a purchase refreshes itself
}

void ValleyBuildingRow::Refresh() {
    shownLevel_ = GameManager::MarketSliconUpgrade;
    shownOwned_ = Owned();
    if (payLabel) payLabel->text = Dollars(portfolio::SiliconPay(StoredDaily(), shownLevel_)) + " " + portfolio::Say(portfolio::Text::ADay);
    if (buyButton) buyButton->node->SetActive(!shownOwned_);
    if (ownedMark) ownedMark->SetActive(shownOwned_);
    if (stateLabel) stateLabel->text = shownOwned_ ? portfolio::Say(portfolio::Text::Owned) : Dollars(price);
}

void ValleyBuildingRow::Buy() {
    // A call that arrives after the purchase must not charge a second time.
    if (Owned()) return;
    if (!wallet::SpendMoney(price)) {
        Play(ie::assets::kProblem);
        infoManager::information(kit::Notice::NeedMoney);
        return;
    }
    // The purchase is recorded before Refresh, which reads ownership and pay back from storage.
    investSystem::AddValley(index, daily);
    Play(ie::assets::kBuy);
    if (buyBurst) buyBurst->SetActive(true);
    Refresh();
}
