/*
 * Runs the start-up and restart steps of the whole program from one constant table. Each row holds
 * up to three function pointers, and the functions below each walk one column from top to bottom,
 * skipping null entries. Moving a row therefore changes its turn in resetting, content loading and
 * registration alike.
 */
#include "scenes/subsystems.h"

#include <iterator>

#include "base/base.h"
#include "core/core.h"
#include "disco/disco.h"
#include "freelancers/freelancers.h"
#include "invest/invest.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "leaderboard/leaderboard.h"
#include "mail/mail.h"
#include "mining/mining.h"
#include "rewards/rewards.h"
#include "shop/shop.h"
#include "studio/studio.h"
#include "travel/travel.h"
#include "ui/ui.h"
#include "underworld/underworld.h"

namespace {

// A table row has room for one reset function, so the two kit classes with statics share this one.
void ResetKit() {
    BackgroundAktif::ResetStatics();
    SoundManager::ResetStatics();
}

// Calling each reset also keeps its object files (and so their field registrations) in the
// linked program.
constexpr Subsystem kSubsystems[] = {
    {"base", &base::ResetStatics, nullptr, nullptr},
    {"kit", &ResetKit, nullptr, nullptr},
    {"core", &core::ResetStatics, &core::LoadContent, &core::Register},
    {"ui", &presentation::ResetStatics, nullptr, &presentation::Register},
    {"mail", &mail::ResetStatics, &mail::LoadContent, &mail::Register},
    {"underworld", &underworld::ResetStatics, &underworld::LoadContent, &underworld::Register},
    {"leaderboard", &leaderboard::ResetStatics, nullptr, &leaderboard::Register},
    {"mining", &ResetMiningStatics, &LoadMiningContent, &RegisterMiningScene},
    {"shop", nullptr, &LoadShopContent, &RegisterShopScenes},
    {"freelancers", &freelancers::ResetStatics, &freelancers::LoadContent, &freelancers::Register},
    {"invest", &city::ResetStatics, &city::LoadAllContent, &city::Register},
    {"disco", &disco::ResetStatics, &disco::LoadContent, &disco::Register},
    {"studio", &studio::ResetStatics, &studio::LoadContent, &studio::Register},
    {"rewards", &rewards::ResetStatics, &rewards::LoadContent, nullptr},
    {"travel", nullptr, &travel::LoadContent, &travel::Register},
};

} // namespace

// The span points into a constant of static storage, so it stays valid for the whole run.
std::span<const Subsystem> GameSubsystems() { return kSubsystems; }

void ResetAllGameState() {
    for (const Subsystem& s : kSubsystems)
        if (s.reset) s.reset();
}

// Loading stops at the first loader that returns false: if "mail" fails, "base" to "ui" have had
// their turn and "underworld" onward is not loaded. The failing loader receives the caller's error
// pointer.
bool LoadSubsystemContent(std::string* error) {
    for (const Subsystem& s : kSubsystems)
        if (s.loadContent && !s.loadContent(error)) return false;
    return true;
}

void RegisterSubsystemParts(ie::Engine& engine) {
    for (const Subsystem& s : kSubsystems)
        if (s.registerParts) s.registerParts(engine);
}
