// Cycling the office songs.
#include "ui/ChangeBackgroundMusicUi.h"

#include "kit/SoundManager.h"

namespace {

struct SongRow {
    std::string_view resource;
    std::string_view title;
};

// Songs the office may be playing, with the titles of their scores.
constexpr SongRow kTitles[] = {
    {"funnysong", "Funny Song"},       {"jazzyfrenchy", "Jazzy Frenchy"},   {"dance", "Dance"},
    {"dupstep", "Dupstep"},            {"funday", "Fun Day"},               {"funkysuspense", "Funky Suspense"},
    {"goinghiger", "Going Higher"},    {"sahnemusic", "Office Hours"},      {"halloween", "Halloween"},
    {"christmas", "Snowed In"},
};

} // namespace

std::string_view ChangeBackgroundMusicUi::SongTitle(std::string_view resource) {
    constexpr std::string_view kFolder = "music/";
    if (resource.substr(0, kFolder.size()) == kFolder) resource.remove_prefix(kFolder.size());
    for (const SongRow& r : kTitles) {
        if (r.resource == resource) return r.title;
    }
    return {};
}

std::string ChangeBackgroundMusicUi::CurrentTitle() {
    const ie::IAudio* audio = ie::services().audio;
    if (!audio) return {};
    const ie::ClipId current = audio->Current(SoundManager::musicSource);
    if (current == 0) return {};
    for (const SongRow& r : kTitles) {
        if (SoundManager::Clip(r.resource) == current) return std::string(r.title);
    }
    return {};
}

void ChangeBackgroundMusicUi::OnEnable() {
    if (nowPlaying) nowPlaying->text = CurrentTitle();
}

void ChangeBackgroundMusicUi::ChangeMusic() {
    muziknum += 1;
    if (muziknum < 1 || muziknum > static_cast<int>(kSongs.size())) muziknum = 1; // a stray value starts over
    SoundManager::BackgroundMusic({SoundManager::Clip(kSongs[static_cast<size_t>(muziknum - 1)])});
    if (muziknum == static_cast<int>(kSongs.size())) muziknum = 0;
    if (nowPlaying) nowPlaying->text = CurrentTitle();
    if (panel) panel->SetActive(false);
}

IE_STATE_DEFINE(ChangeBackgroundMusicUi, IE_CHANGEBACKGROUNDMUSICUI_FIELDS);

