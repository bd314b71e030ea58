#include "shop/SkinShop.h"

#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "base/arith.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/SoundManager.h"
#include "kit/notice.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "ui/CharacterChooser.h"

using EPP = EncryptedPlayerPrefs;

namespace {
std::string OwnedKey(int skin) { return "Char" + std::to_string(skin) + "SatinAlindi"; }
} // namespace

bool SkinShop::Owned(int skin) { return skin == 0 || EPP::GetInt(OwnedKey(skin)) == 1; }

void SkinShop::Start() {
    if (button) button->onClick = [this] { Press(); };
    if (!priceLabel) return;
    if (SkinCharNum != 0 && Owned(SkinCharNum)) priceLabel->text = "PURCHASED";
    else if (SkinCharNum != 0) priceLabel->text = std::to_string(fiyat) + " BTC";
}

void SkinShop::Update(float) {
    if (activeMark) {
        const bool active = EPP::GetInt("AktifChar") == SkinCharNum;
        if (activeMark->activeSelf() != active) activeMark->SetActive(active);
    }
}

void SkinShop::Press() {
    if (SkinCharNum != 0 && !Owned(SkinCharNum)) {
        if (GameManager::_Crystal < fiyat) {
            infoManager::information(kit::Notice::NeedMoney);
            SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kProblem));
            return;
        }
        EPP::SetInt(OwnedKey(SkinCharNum), 1);
        GameManager::_Crystal = WrapSub(GameManager::_Crystal, fiyat);
        EPP::SetInt("CRYSTAL", GameManager::_Crystal);
        SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kBuy));
    }
    EPP::SetInt("AktifChar", SkinCharNum);
    CharacterChooser::choosen = SkinCharNum;
    if (priceLabel && SkinCharNum != 0) priceLabel->text = "PURCHASED";
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kChoose));
    ie::Engine::Current().Spawn("Shop/SelectedShop", node());
}
