// The settings panel "Menu": music, effects, toasts and video offers on and off, the
// language, the store pages and the reset.
//
// The settings and the name entry store a new language through MenuSettings::StoreLanguage,
// which tells the kit's text binder (kit/text_binder.h): bound labels follow at once.
#pragma once

#include "base/Lang.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class MenuSettings : public ie::Behaviour {
public:
    static int& languageVersion; ///< kit::languageVersion: bumped whenever a different language is stored

    // Drop-down entry i (0 English, 1 Russian, 2 Turkish, 3 Spanish) is "Dilimiz" i + 1.
    // Stores it when it differs from the stored one and tells the text binder. Other
    // entries are ignored.
    static void StoreLanguage(int dropdownIndex);
    // The drop-down entry of the language in use (English when none is chosen yet).
    static int StoredLanguageIndex();
    static constexpr int kLanguageCount = 4;
    static const char* LanguageOptionName(int dropdownIndex); ///< "English", "Русский", ...

    // Wired by the builder (settings_view.cpp).
    ie::Toggle* music = nullptr;
    ie::Toggle* effects = nullptr;
    ie::Toggle* infos = nullptr;
    ie::Toggle* videos = nullptr;
    ie::Dropdown* language = nullptr;

    void Start() override;    ///< attaches the toggle handlers
    void OnEnable() override; ///< each opening: controls show the stored settings
    void Update(float dt) override;

    // Toggle handlers: on writes the key 0, off writes 1 (see the .cpp for each one's extras).
    void Musica(bool on);
    void Effecto(bool on);
    void informa(bool on);
    void Rewardo(bool on);
    void Languager();    ///< stores the drop-down's language
    void RateUs();       ///< the store page of this game
    void YeniOyunabak(); ///< the store page of the maker's other game
    void ReSahne();      ///< loads the office again
    void ResetGame();    ///< the reset button: the full restart's confirmation ("areusure") over the menu
    void Themes();        ///< opens the theme panel over the menu
    void RestorePoints(); ///< opens the restore points over the menu
    void Close();        ///< hides the panel and undims

    // Puts every static above back to its program-start value.
    static void ResetStatics();

private:
    void Sync(); ///< controls from the store, without firing the handlers
    int applied_ = -1; ///< the drop-down entry last stored or shown
    void OpenInstead(const char* panelName); ///< hides the menu and shows the panel of that name
};
