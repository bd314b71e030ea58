// Cycling the office songs.
#include "ui/ChangeBackgroundMusicUi.h"

#include "kit/SoundManager.h"

namespace {

struct SongRow {
    std::string_view resource;
    std::string_view title;
};

// Songs the office may be playing, with the titles of their scores.
using namespace ie::assets;
// Holds more songs than the button cycles through. Each resource needs at least the length of
// "music/", because SongTitle cuts that many characters off and substr throws past the end.
constexpr SongRow kTitles[] = {
    {kFunnySong, "Funny Song"},     {kJazzyFrenchy, "Jazzy Frenchy"},     {kDance, "Dance"},
    {kDupstep, "Dupstep"},          {kFunDay, "Fun Day"},                 {kFunkySuspense, "Funky Suspense"},
    {kGoingHiger, "Going Higher"},  {kSahneMusic, "Office Hours"},        {kHalloweenMusic, "Halloween"},
    {kChristmasMusic, "Snowed In"},
};

} // namespace

std::string_view ChangeBackgroundMusicUi::SongTitle(std::string_view resource) {
    // "funday" names the same song as "music/funday".
    constexpr std::string_view kFolder = "music/";
    for (const SongRow& r : kTitles) {
        if (r.resource == resource || r.resource.substr(kFolder.size()) == resource) return r.title;
    }
    return {};
}

// Works backwards from the clip id: each listed resource is turned into its clip until one equals
// what the source holds.
std::string ChangeBackgroundMusicUi::CurrentTitle() {
    const ie::IAudio* audio = ie::services().audio;
    if (!audio) return {};
    const ie::ClipId current = audio->Current(SoundManager::musicSource);
    // Leaving on 0 keeps a resource whose clip also came out as 0 from passing for the current
    // song.
    if (current == 0) return {};
    for (const SongRow& r : kTitles) {
        if (SoundManager::Clip(r.resource) == current) return std::string(r.title);
    }
    return {};
}

void ChangeBackgroundMusicUi::OnEnable() {
    if (nowPlaying) nowPlaying->text = CurrentTitle();
}

// muziknum counts from 1, the array from 0: 0 becomes 1 and plays kSongs[0], while 7 becomes 8,
// plays kSongs[7] and is put back to 0 for the next round.
void ChangeBackgroundMusicUi::ChangeMusic() {
    muziknum += 1;
    if (muziknum < 1 || muziknum > static_cast<int>(kSongs.size())) muziknum = 1; // a stray value starts over
    SoundManager::BackgroundMusic({SoundManager::Clip(kSongs[static_cast<size_t>(muziknum - 1)])});
    if (muziknum == static_cast<int>(kSongs.size())) muziknum = 0;
    if (nowPlaying) nowPlaying->text = CurrentTitle();
    if (panel) panel->SetActive(false);
}

IE_STATE_DEFINE(ChangeBackgroundMusicUi, IE_CHANGEBACKGROUNDMUSICUI_FIELDS);

