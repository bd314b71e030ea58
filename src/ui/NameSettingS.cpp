// The first-visit name entry.
#include "ui/NameSettingS.h"

#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/MenuSettings.h"

// Narrows the view from both ends and copies once at the end. Blanks inside the name stay: " Al i
// " becomes "Al i", and a text of blanks only becomes empty.
std::string NameSettingS::CleanName(std::string_view typed) {
    auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!typed.empty() && space(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && space(typed.back())) typed.remove_suffix(1);
    return std::string(typed);
}

size_t NameSettingS::CodePoints(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8) {
        // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, so counting
        // the others counts characters: "Çin" is four bytes but gives 3.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n; // not a continuation byte
    }
    return n;
}

// Measured after trimming, so "ab " counts as 2 and is refused.
bool NameSettingS::Acceptable(std::string_view typed) { return CodePoints(CleanName(typed)) >= kMinCharacters; }

bool NameSettingS::HasName() {
    return GameManager::isim_Girilmismi != 0 && !keys::PlayerName.Get().empty();
}

void NameSettingS::OnEnable() {
    // Set without notifying, because on a second opening the handler from the first one is still
    // attached.
    if (language) language->SetValue(MenuSettings::StoredLanguageIndex(), /*notify=*/false);
    if (language) language->onValueChanged = [this](int) { Languager(); };
    const bool named = HasName();
    if (input) {
        input->characterLimit = kMaxCharacters;
        input->onSubmit = [this](const std::string&) { SetName(); };
        if (named) input->SetText(keys::PlayerName.Get()); // edit, not retype
    }
    if (closeButton) closeButton->SetActive(named);
    RefreshConfirm();
}

void NameSettingS::Close() {
    if (!HasName()) return; // a new player has no way out but a name
    SoundManager::Click();
    node()->SetActive(false);
}

void NameSettingS::Update(float) { RefreshConfirm(); }

void NameSettingS::RefreshConfirm() {
    if (!confirm) return;
    confirm->interactable = input && Acceptable(input->text);
    // Grey until the name is long enough, so the rule shows before anyone taps.
    confirm->color = confirm->interactable ? ui::color::Good : ie::Color{170, 178, 190, 255};
}

void NameSettingS::Languager() {
    if (!language) return;
    MenuSettings::StoreLanguage(language->value());
    const int used = MenuSettings::StoredLanguageIndex(); // refused before the first-start set-up
    if (language->value() != used) language->SetValue(used, /*notify=*/false);
}

void NameSettingS::SetName() {
    // Submitting from the input field comes here without passing the confirm button, so the length
    // is tested again.
    if (!input || !Acceptable(input->text)) return;
    SoundManager::Click();
    keys::PlayerName.Set(CleanName(input->text));
    node()->SetActive(false);
    keys::isimyazildimi.Set(1);
    GameManager::isim_Girilmismi = 1;
    // Stores the language before the scene is loaded, so the office is built with the new choice.
    Languager();
    ie::Engine::Current().LoadScene("Sahne");
}
