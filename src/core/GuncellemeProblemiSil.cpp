#include "core/GuncellemeProblemiSil.h"

#include <string>

#include "base/EncryptedPlayerPrefs.h"
#include "base/arith.h"
#include "base/game_state.h"
#include "core/GameManager.h"
#include "core/GunveSaat.h"
#include "platform/services.h"

bool GuncellemeProblemiSil::FirstGenerationPending() {
    ie::IPrefsStore* plain = ie::services().prefs;
    if (!plain) return false;
    return plain->GetInt("OyunailkGiris") == 1 && plain->GetInt("Level") < 1000 &&
           plain->GetInt("GuncellemeProblemi") == 0;
}

bool GuncellemeProblemiSil::MigrateFirstGeneration() {
    if (!FirstGenerationPending()) return false;
    ie::IPrefsStore& plain = *ie::services().prefs;
    using P = EncryptedPlayerPrefs;

    P::SetString("PlayerFan", std::to_string(plain.GetInt("PlayerFan")));
    GameManager::_Level = plain.GetInt("Level");
    GameManager::OyunailkGirismi = false;
    P::SetInt("Level", plain.GetInt("Level"));
    P::SetInt("PARA", WrapMul(plain.GetInt("PARA"), 2)); // money is doubled on the move
    P::SetInt("CRYSTAL", plain.GetInt("CRYSTAL"));
    P::SetInt("KacinciGun", plain.GetInt("KacinciGun"));
    GunveSaat::DailyGun = P::GetInt("KacinciGun"); // the day's end counts on from here
    P::SetInt("isimyazildimi", 1);
    GameManager::isim_Girilmismi = 1; // the name came along: no name entry, no new id
    P::SetInt("OyunailkGirismi", 1);
    GameManager::_Crystal = P::GetInt("CRYSTAL");
    GameManager::Fan = ReadInt64("PlayerFan");
    GameManager::_Level = P::GetInt("Level");
    P::SetString("PlayerName", plain.GetString("PlayerName"));
    P::SetInt("PlayerUniqueid", plain.GetInt("PlayerUniqueid"));
    P::SetInt("Feedlendi", 1); // the rating prompt counts as answered

    // The boot of this run already turned "PARA" into "YeniPara" (it read 0, as the plain
    // value has no digest) and marked the conversion done, so the moved money would never
    // arrive. Hand it over now instead.
    GameManager::_Para = P::GetInt("PARA");
    WriteMoney("YeniPara", GameManager::_Para);
    P::SetInt("EskiParaYeniPara", 1);

    plain.SetInt("GuncellemeProblemi", 1);
    plain.SetInt("OyunailkGiris", 0);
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
