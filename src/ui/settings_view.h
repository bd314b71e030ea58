// Builders of the settings panel "Menu", the name entry "SetNameUi", the music panel
// "MusicPanel" with the office music box "MuzikKutusu", and the rating prompt "FeedbackUi".
#pragma once

#include <string>

#include "platform/node.h"

// Texts of these screens that the language table does not hold, in the current language.
enum class SettingsText {
    Title,           ///< the panel's title
    Videos,          ///< the rewarded-video switch
    OtherGame,       ///< the button to the maker's other game
    NameTitle,       ///< the name entry's question
    NamePlaceholder, ///< the empty name field
    NameHint,        ///< the length rule
    NameStart,       ///< the confirm button
    RadioTitle,      ///< the music panel's title
    NowPlaying,      ///< above the song title
    NextSong,        ///< the music panel's button
    MusicIsOff,      ///< the music panel with music switched off
    Themes,          ///< the button to the theme panel
    RestorePoints,   ///< the button to the restore points
    Count
};
const std::string& SettingsString(SettingsText id);

// The settings panel, hidden; the menu button of the bottom bar shows it (and dims).
ie::Node* BuildSettingsMenu(ie::Node& parent);
// The name entry, shown when no name was entered yet (the office shows it too).
ie::Node* BuildNameEntry(ie::Node& parent);
// The music panel, hidden; the music box opens it.
ie::Node* BuildMusicPanel(ie::Node& parent);
// The radio in the office at (x, y), 110 px square, with its pointing hand above it.
ie::Node* BuildMusicBox(ie::Node& parent, float x, float y, ie::Node* musicPanel = nullptr);
// The rating prompt, hidden; the office shows it at level 7.
ie::Node* BuildFeedbackPrompt(ie::Node& parent);

// The panels of this folder in the office's panel slot: "Menu", "MusicPanel", "FeedbackUi".
void BuildSettingsPanels(ie::Node& scene);
