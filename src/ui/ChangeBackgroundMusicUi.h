// The music panel's "next song" button: the eight office songs in a fixed order.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/state_table.h"
#include "platform/asset_names.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

#define IE_CHANGEBACKGROUNDMUSICUI_FIELDS(X)                                                        \
    X(int, muziknum, 0) /* the song last chosen, 1 to 8; 0 before the first and after the eighth */

class ChangeBackgroundMusicUi : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_CHANGEBACKGROUNDMUSICUI_FIELDS)

    // Resource names, in the order the button plays them.
    static constexpr std::array<std::string_view, 8> kSongs = ie::assets::kMusicBox;

    ie::Node* panel = nullptr;          ///< the panel holding the button; hidden after a change
    ie::Label* nowPlaying = nullptr;    ///< the title of the song playing

    void OnEnable() override; ///< shows the title of the song playing
    void ChangeMusic();       ///< next song through SoundManager::BackgroundMusic, then hide the panel

    // The title a player sees for a song resource ("music/funday" -> "Fun Day"); "" if unknown.
    static std::string_view SongTitle(std::string_view resource);
    // The title of what the music source holds now ("" when nothing known).
    static std::string CurrentTitle();

};
