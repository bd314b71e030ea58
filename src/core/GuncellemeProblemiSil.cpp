#include "core/GuncellemeProblemiSil.h"

#include <string>

#include "base/arith.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "platform/services.h"

bool GuncellemeProblemiSil::FirstGenerationPending() {
    ie::IPrefsStore* plain = ie::services().prefs;
    if (!plain) return false;
    return plain->GetInt(keys::plain::OyunailkGiris) == 1 && plain->GetInt(keys::Level.Text()) < 1000 &&
           plain->GetInt(keys::plain::GuncellemeProblemi) == 0;
}

bool GuncellemeProblemiSil::MigrateFirstGeneration() {
    if (!FirstGenerationPending()) return false;
    ie::IPrefsStore& plain = *ie::services().prefs;

    keys::PlayerFan.Set(plain.GetInt(keys::PlayerFan.Text()));
    GameManager::_Level = plain.GetInt(keys::Level.Text());
    GameManager::OyunailkGirismi = false;
    keys::Level.Set(plain.GetInt(keys::Level.Text()));
    keys::PARA.Set(WrapMul(plain.GetInt(keys::PARA.Text()), 2)); // money is doubled on the move
    keys::CRYSTAL.Set(plain.GetInt(keys::CRYSTAL.Text()));
    keys::KacinciGun.Set(plain.GetInt(keys::KacinciGun.Text()));
    GunveSaat::DailyGun = keys::KacinciGun.Get(); // the day's end counts on from here
    keys::isimyazildimi.Set(1);
    GameManager::isim_Girilmismi = 1; // the name came along: no name entry, no new id
    keys::OyunailkGirismi.Set(1);
    GameManager::_Crystal = keys::CRYSTAL.Get();
    GameManager::Fan = keys::PlayerFan.Get();
    GameManager::_Level = keys::Level.Get();
    keys::PlayerName.Set(plain.GetString(keys::PlayerName.Text()));
    keys::PlayerUniqueid.Set(plain.GetInt(keys::PlayerUniqueid.Text()));
    keys::Feedlendi.Set(1); // the rating prompt counts as answered

    // The boot of this run already turned "PARA" into "YeniPara" (it read 0, as the plain
    // value has no digest) and marked the conversion done, so the moved money would never
    // arrive. Hand it over now instead.
    wallet::SetMoney(keys::PARA.Get());
    keys::EskiParaYeniPara.Set(1);

    plain.SetInt(keys::plain::GuncellemeProblemi, 1);
    plain.SetInt(keys::plain::OyunailkGiris, 0);
    return true;
}

void GuncellemeProblemiSil::Start() {
    if (!MigrateFirstGeneration()) {
        if (_guncellemeui) _guncellemeui->SetActive(false);
        return;
    }
    if (_guncellemeui) _guncellemeui->SetActive(true);
    if (_isimyeri) _isimyeri->SetActive(false);
}

void GuncellemeProblemiSil::ButtonOkay() {
    if (_guncellemeui) _guncellemeui->SetActive(false);
}
