/*
 * Sells a character skin for BTC and puts it on, both through one press. Ownership is one stored
 * key per skin number, and the skin in use is a single stored key that the cards share. Update on
 * each card compares that key with its own number, so the mark leaves the old skin without the
 * cards knowing of each other.
 */
#include "shop/SkinShop.h"

#include <string>

#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "ui/CharacterChooser.h"

namespace {
auto OwnedKey(int skin) { return keys::CharSatinAlindi(skin); }
} // namespace

bool SkinShop::Owned(int skin) { return skin == 0 || OwnedKey(skin).Get() == 1; }

void SkinShop::Start() {
    if (button) button->onClick = [this] { Press(); };
    if (!priceLabel) return;
    if (SkinCharNum != 0 && Owned(SkinCharNum)) priceLabel->text = "PURCHASED";
    else if (SkinCharNum != 0) priceLabel->text = std::to_string(fiyat) + " BTC";
}

void SkinShop::Update(float) {
    if (activeMark) {
        const bool active = keys::AktifChar.Get() == SkinCharNum;
        if (activeMark->activeSelf() != active) activeMark->SetActive(active);
    }
}

void SkinShop::Press() {
    if (SkinCharNum != 0 && !Owned(SkinCharNum)) {
        // A balance equal to the price is enough: 50 BTC buys a skin priced 50. A refusal returns
        // here, before the skin in use is changed.
        if (GameManager::_Crystal < fiyat) {
            infoManager::information(kit::Notice::NeedMoney);
            SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kProblem));
            return;
        }
        OwnedKey(SkinCharNum).Set(1);
        wallet::SpendBtc(fiyat);
        SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kBuy));
    }
    keys::AktifChar.Set(SkinCharNum);
    CharacterChooser::choosen = SkinCharNum;
    if (priceLabel && SkinCharNum != 0) priceLabel->text = "PURCHASED";
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kChoose));
    ie::Engine::Current().Spawn("Shop/SelectedShop", node());
}
