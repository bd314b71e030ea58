// Resource paths of the generated sounds, songs and fonts (files under AssetDir()).
// A sound path "music/NAME" is the file music/NAME.wav or music/NAME.ogg; the build writes
// every path listed here (tools/CMakeLists.txt), and tests/assets checks that it did.
#pragma once

#include <array>
#include <string_view>

namespace ie::assets {

// Short effects, music/NAME.wav.
inline constexpr std::string_view kClick = "music/click";         ///< buttons, page changes
inline constexpr std::string_view kInfo = "music/info";           ///< toast: a soft two-note chime
inline constexpr std::string_view kMoney = "music/money";         ///< toast: money earned
inline constexpr std::string_view kWarning = "music/warning";     ///< toast: refusal, a low buzz
inline constexpr std::string_view kLevelUp = "music/levelup";     ///< toast: level reached
inline constexpr std::string_view kJobDone = "music/jobdone";     ///< a job or task finished
inline constexpr std::string_view kHackAlarm = "music/hackalarm"; ///< an attack starts
inline constexpr std::string_view kBuy = "music/buy";             ///< a purchase ("spend" clips)
inline constexpr std::string_view kCollect = "music/collect";     ///< collecting earnings
inline constexpr std::string_view kCoin = "music/coin";           ///< a single coin, BTC
inline constexpr std::string_view kProblem = "music/problem";     ///< a purchase refused
inline constexpr std::string_view kChoose = "music/choose";       ///< choosing an option
inline constexpr std::string_view kPop = "music/pop";             ///< a panel or bubble opens
inline constexpr std::string_view kWhoosh = "music/whoosh";       ///< a page slides, travel
inline constexpr std::string_view kWin = "music/win";             ///< a fight won
inline constexpr std::string_view kLose = "music/lose";           ///< a fight lost, jail
inline constexpr std::string_view kTap = "music/tap";             ///< a work tap (key press)
inline constexpr std::string_view kUpgrade = "music/upgrade";     ///< an upgrade bought
inline constexpr std::string_view kJailDoor = "music/jaildoor";   ///< the cell door
inline constexpr std::string_view kComeOn = "music/comeon";       ///< disco: not dancing
inline constexpr std::string_view kYouGot = "music/yougot";       ///< disco: the crowd is wild
inline constexpr std::string_view kYes = "music/yes";             ///< disco: the dance starts
inline constexpr std::string_view kWopie = "music/wopie";         ///< disco: a gift won
inline constexpr std::string_view kGift = "music/gift";           ///< the llama gift opens
inline constexpr std::string_view kWait = "music/wait";           ///< the llama gift is not due
inline constexpr std::string_view kPayout = "music/payout";       ///< a job paid: coins poured out

inline constexpr std::array<std::string_view, 26> kEffects = {
    kClick, kInfo,   kMoney,  kWarning, kLevelUp, kJobDone, kHackAlarm, kBuy,  kCollect,
    kCoin,  kProblem, kChoose, kPop,    kWhoosh,  kWin,     kLose,      kTap,  kUpgrade,
    kJailDoor, kComeOn, kYouGot, kYes,  kWopie,   kGift,    kWait,     kPayout,
};

// Songs, music/NAME.ogg, looping seamlessly. The eight of the music box, in its order:
inline constexpr std::string_view kFunnySong = "music/funnysong";
inline constexpr std::string_view kJazzyFrenchy = "music/jazzyfrenchy";
inline constexpr std::string_view kDance = "music/dance";
inline constexpr std::string_view kDupstep = "music/dupstep";
inline constexpr std::string_view kFunDay = "music/funday";
inline constexpr std::string_view kFunkySuspense = "music/funkysuspense";
inline constexpr std::string_view kGoingHiger = "music/goinghiger";
inline constexpr std::string_view kSahneMusic = "music/sahnemusic"; ///< also the basic theme's song

inline constexpr std::array<std::string_view, 8> kMusicBox = {
    kFunnySong, kJazzyFrenchy, kDance, kDupstep, kFunDay, kFunkySuspense, kGoingHiger, kSahneMusic,
};

// Theme songs: basic is kSahneMusic.
inline constexpr std::string_view kHalloweenMusic = "music/halloween";
inline constexpr std::string_view kChristmasMusic = "music/christmas";

inline constexpr std::string_view kHackAlarmMusic = "music/alarm"; ///< hack panel: before the fight
inline constexpr std::string_view kHackMusic = "music/hacksound";  ///< hack panel: the fight
inline constexpr std::string_view kDiscoMusic = "music/disco";     ///< the dance club
inline constexpr std::string_view kJailMusic = "music/jail";       ///< the jail scene
inline constexpr std::string_view kTravelMusic = "music/balloon";  ///< the balloon trip and the map

inline constexpr std::array<std::string_view, 15> kSongs = {
    kFunnySong,      kJazzyFrenchy,   kDance,          kDupstep,   kFunDay,
    kFunkySuspense,  kGoingHiger,     kSahneMusic,     kHalloweenMusic, kChristmasMusic,
    kHackAlarmMusic, kHackMusic,      kDiscoMusic,     kJailMusic, kTravelMusic,
};

// Fonts with Latin, Turkish and Cyrillic letters.
inline constexpr std::string_view kFontRegular = "fonts/regular.ttf";
inline constexpr std::string_view kFontBold = "fonts/bold.ttf";

// Pictures: "icons/NAME.svg" for every NAME in assets/icons.txt.
inline constexpr std::string_view kIconDir = "icons";

} // namespace ie::assets
