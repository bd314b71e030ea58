/*
 * Sells entry to the black market once and opens it freely afterwards. GoMarket only checks the
 * balance and shows the confirmation; the payment, the stored key and the scene change all happen
 * in AreusureYES.
 */
#include "underworld/BlackMarketAccess.h"

#include "base/GameManagerState.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"

IE_STATE_DEFINE(BlackMarketAccess, IE_BLACKMARKETACCESS_FIELDS);

namespace {
void Refuse() {
    infoManager::information(kit::Notice::NeedMoney);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kProblem));
}
} // namespace

void BlackMarketAccess::Start() {
    BlackMarketOpened = keys::BlackMarketAccess.Get();
    if (BlackMarketOpened == 1 && btclimit) btclimit->SetActive(false);
    if (areusure) areusure->SetActive(false);
}

// Nothing is spent here. A balance of exactly 500 gets the confirmation, 499 is refused.
void BlackMarketAccess::GoMarket() {
    SoundManager::Click();
    if (BlackMarketOpened == 1) {
        ie::Engine::Current().LoadScene("BlackMarket");
    } else if (GameManagerState::_Crystal < kFee) {
        Refuse();
    } else if (areusure) {
        areusure->SetActive(true);
    }
}

void BlackMarketAccess::AreusureYES() {
    // Tested again: the balance may have been spent since the panel opened.
    if (!wallet::SpendBtc(kFee)) return Refuse();
    // Stored only after the payment went through. BlackMarketOpened is not touched and follows at
    // the next Start.
    keys::BlackMarketAccess.Set(1);
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kBuy));
    ie::Engine::Current().LoadScene("BlackMarket");
}

void BlackMarketAccess::AreusureNO() {
    SoundManager::Click();
    if (areusure) areusure->SetActive(false);
}
