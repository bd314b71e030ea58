#include "scenes/scenes.h"

#include "core/clock_view.h"
#include "core/office_view.h"
#include "freelancers/freelancers.h"
#include "leaderboard/LeaderboardPanel.h"
#include "mail/mail_view.h"
#include "mining/mining.h"
#include "platform/engine.h"
#include "scenes/gameover_scene.h"
#include "scenes/jail_scene.h"
#include "scenes/loading_scene.h"
#include "scenes/placeholder_scenes.h"
#include "scenes/sahne_scene.h"
#include "shop/shop.h"

void RegisterGameScenes(ie::Engine& engine) {
    RegisterPlaceholderScenes(engine); // first, so the real screens registered below replace them
    RegisterClockParts(engine); // the clock content and the toast prefab
    RegisterOfficePrefabs(engine); // the tap and job effects, the worker templates
    RegisterMailPrefabs(engine); // the three mail panels
    RegisterLeaderboardPrefabs(engine); // the ranking rows
    freelancers::Register(engine); // "Freelancers" and the pay tickers
    engine.RegisterScene("Loading", BuildLoadingScene);
    engine.RegisterScene("Sahne", BuildSahneScene);
    RegisterMiningScene(engine); // "Mining"
    RegisterShopScenes(engine); // "Coupons"
    RegisterJailScene(engine); // "Hapishane" and its tap effect
    RegisterGameOverScene(engine); // "GameOver", reached from the jail's give-up button
}
