// The settings panel and the language choice.
#include "ui/MenuSettings.h"

#include "base/VideoRewardManager.h"
#include "base/state_table.h"
#include "base/stored_keys.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "platform/engine.h"

int& MenuSettings::languageVersion = kit::languageVersion;

namespace {

const char* const kLanguageOptions[MenuSettings::kLanguageCount] = {"English", "Русский", "Türkçe", "Español"};

} // namespace

void MenuSettings::StoreLanguage(int dropdownIndex) {
    if (dropdownIndex < 0 || dropdownIndex >= kLanguageCount) return;
    // Before the first-start set-up the game stays English (Lang::Get insists on it), so a
    // choice then would only be overwritten again.
    if (keys::OyunailkGirismi.Get() == 0) return;
    const int number = dropdownIndex + 1;
    if (keys::Dilimiz.Get() == number) return;
    keys::Dilimiz.Set(number);
    Lang::Get(); // select the new table now
    kit::LanguageChanged();
}

int MenuSettings::StoredLanguageIndex() { return Lang::Get().number() - 1; }

const char* MenuSettings::LanguageOptionName(int dropdownIndex) {
    if (dropdownIndex < 0 || dropdownIndex >= kLanguageCount) return "";
    return kLanguageOptions[dropdownIndex];
}

void MenuSettings::ResetStatics() { kit::ResetLanguageVersion(); }

void MenuSettings::Start() {
    // Handlers go on here and not in the builder so that the Sync of each opening, which
    // sets the switches silently, never writes a key.
    if (music) music->onValueChanged = [this](bool on) { Musica(on); };
    if (effects) effects->onValueChanged = [this](bool on) { Effecto(on); };
    if (infos) infos->onValueChanged = [this](bool on) { informa(on); };
    if (videos) videos->onValueChanged = [this](bool on) { Rewardo(on); };
    if (language) language->onValueChanged = [this](int) { Languager(); };
}

void MenuSettings::OnEnable() {
    Sync();
    // A tap in the frame the panel opens comes before Start: have the handlers ready.
    Start();
}

void MenuSettings::Sync() {
    if (language) language->SetValue(StoredLanguageIndex(), /*notify=*/false);
    applied_ = language ? language->value() : -1;
    if (music) music->SetIsOn(keys::Music.Get() == 0, false);
    if (effects) effects->SetIsOn(keys::Eff.Get() == 0, false);
    if (videos) videos->SetIsOn(keys::RewardadsON.Get() == 0, false);
    const bool toasts = keys::infover.Get() == 0;
    if (infos) infos->SetIsOn(toasts, false);
    infoManager::info_on = toasts;
}

void MenuSettings::Update(float) { Languager(); }

void MenuSettings::Musica(bool on) {
    keys::Music.Set(on ? 0 : 1);
    if (on) SoundManager::StartMusic();
    else SoundManager::StopMusic();
}

void MenuSettings::Effecto(bool on) {
    keys::Eff.Set(on ? 0 : 1);
    if (on) SoundManager::StartEffects();
    else SoundManager::StopEffects();
}

void MenuSettings::informa(bool on) {
    keys::infover.Set(on ? 0 : 1);
    infoManager::info_on = on;
}

void MenuSettings::Rewardo(bool on) {
    // The flag mirrors the key: 0 while the offers are on.
    keys::RewardadsON.Set(on ? 0 : 1);
    VideoRewardManager::RewardAdsOn = on ? 0 : 1;
}

void MenuSettings::Languager() {
    if (!language || language->value() == applied_) return; // runs every frame: read the store only on a change
    StoreLanguage(language->value());
    // Refused before the first-start set-up: the list shows what the game really uses.
    applied_ = StoredLanguageIndex();
    if (language->value() != applied_) language->SetValue(applied_, /*notify=*/false);
}

void MenuSettings::RateUs() {
    SoundManager::Click();
    if (ie::IStorePages* store = ie::services().store) store->Open("game");
}

void MenuSettings::YeniOyunabak() {
    SoundManager::Click();
    if (ie::IStorePages* store = ie::services().store) store->Open("other");
}

void MenuSettings::ReSahne() { ie::Engine::Current().LoadScene("Sahne"); }

void MenuSettings::ResetGame() { OpenInstead("areusure"); }

void MenuSettings::OpenInstead(const char* panelName) {
    SoundManager::Click();
    if (language) language->expanded = false;
    ie::Node* panel = ie::Engine::Current().FindAny(panelName);
    if (!panel) return;
    node()->SetActive(false);
    panel->SetActive(true);
    BackgroundAktif::Aktif = true;
}

void MenuSettings::Themes() { OpenInstead("ThemePanel"); }

void MenuSettings::RestorePoints() { OpenInstead("RestorePoints"); }

void MenuSettings::Close() {
    SoundManager::Click();
    if (language) language->expanded = false;
    node()->SetActive(false);
    BackgroundAktif::Aktif = false;
}

IE_STATE_ALIAS("MenuSettings.languageVersion", &kit::languageVersion);
