#include "scenes/sahne_scene.h"

#include "core/GameManager.h"
#include "core/GuncellemeProblemiSil.h"
#include "core/clock_view.h"
#include "core/info_view.h"
#include "core/office_view.h"
#include "freelancers/freelancers.h"
#include "invest/invest.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "leaderboard/LeaderboardPanel.h"
#include "mail/jobboard_view.h"
#include "mail/mail_view.h"
#include "mail/training_view.h"
#include "mining/mining.h"
#include "shop/shop.h"
#include "studio/studio.h"
#include "platform/engine.h"
#include "rewards/rewards.h"
#include "scenes/boot_texts.h"
#include "ui/LeftCanvasAreaStas.h"
#include "ui/backgrounds.h"
#include "ui/bottom_bar_view.h"
#include "travel/travel.h"
#include "ui/guides.h"
#include "ui/themes.h"
#include "ui/settings_view.h"
#include "underworld/HackEffects.h"
#include "underworld/hackUi.h"
#include "underworld/underworld.h"

GuncellemeProblemiSil* AddFirstGenerationMove(ie::Node& parent, ie::Node* nameEntry) {
    ie::Node* card = ui::Modal(parent, "GuncellemeUi", 560, 380);
    ie::Node* layer = card->parent();
    ie::Node* controllerNode = parent.CreateChild("GuncellemeProblemiSil");
    auto* controller = controllerNode->AddBehaviour<GuncellemeProblemiSil>();
    controller->_guncellemeui = layer;
    controller->_isimyeri = nameEntry;

    ui::Icon(*card, "Icon", "incoming-envelope", (560 - 110) / 2, 24, 110, 110);
    ui::Text(*card, "Text", UpdateNoticeText(BootTextLanguage()), 30, 140, 500, 130, ui::text::Body);
    ui::TextButton(*card, "ButtonOkay", "OK", (560 - 200) / 2, 288, 200, 68, [controller] { controller->ButtonOkay(); });
    layer->SetActive(false); // shown only when a save was moved
    return controller;
}

namespace {

// The office controller drives the attack through the hack panel and its bar.
void WireHackPanel(GameManager& gm, ie::Node& hack) {
    gm.HackPage = &hack;
    if (ie::Node* bar = hack.FindDescendant("HackSlider")) gm.HackSlider = bar->As<ie::Slider>();
}

} // namespace

void BuildSahneScene(ie::Node& root) {
    // Draw order is child order: background, office floor, bottom bar, dim layer, panels,
    // toasts. Each subsystem adds its part in its slot; keep the order.
    // [slot: background]
    ui::BuildOfficeBackground(root); // "Background" of the country, "ParticleBackground"
    // [slot: office floor, worker, work area, work bar, top bar]
    GameManager* office = BuildOffice(root); // "Office": the worker, "WorkArea", the task bar, "GameManager"
    ui::BuildThemeDecorations(*office->node()->parent()); // "ThemeCheck": the theme's decorations
    ui::AttachCharacterChooser(*office->node()->parent()); // the worker is the chosen character
    BuildOfficeItems(*office->node()->parent()); // the bought office items
    BuildHackGlitch(*office->node()->parent()); // "HackGlitch" over the office floor
    freelancers::BuildRobot(root); // "RobotArea" beside the desk: the clicker machine in use
    BuildMusicBox(root, 34, 640); // the radio (settings)
    // [slot: clock and levels]
    BuildClock(root); // the kept clock and levels, the day clock "DayClock"
    // [slot: inbox container "Email"]
    BuildInbox(root); // the container "Email" and its mail panels
    // [slot: bottom bar]
    ui::BuildBottomBar(root); // "BottomButtons"; the task bar's controller on "TopArea"
    ui::AttachTopAreaText(root);
    ui::BuildGuides(root); // "GuideCreator": the tutorial's bubbles over the bar
    ui::AddTapGuide(root); // the tap hint goes once the first work gave experience
    // [slot: dim layer]
    ui::BuildDimLayer(root); // "BackgroundAktif"; "Email" moves above it; "EmailSagSol"
    rewards::BuildLlamaGift(root); // "LlamaGiftPanel"; the gift button's countdown
    // [slot: panels: "Egitimler" training, job board, "LeaderBoard", "Menu" settings, day speed, hack panel]
    BuildTrainingPanel(root); // "Egitimler", the courses and the skills
    BuildJobBoard(root); // "JobBoard" with "ilanManager"; opened by "JobBoardButton"
    BuildJobBoardButton(root, 596, 1012); // the round "Jobs" button, bottom right of the office
    studio::BuildOfficeParts(root); // "GameDeviconsSub", the round studio button above "Jobs"
    BuildShopOfficeButtons(root); // the round day-speed and mail-booster buttons, bottom left
    BuildDaySpeedPanel(root); // "DaySpeedPanel"
    BuildSettingsPanels(root); // "Menu", "MusicPanel", "FeedbackUi"
    ui::BuildThemePanel(root); // "ThemePanel", opened from the menu
    travel::BuildResetConfirm(root); // "areusure", the full restart's confirmation, opened from the menu
    travel::BuildRestorePanel(root); // "RestorePoints", opened from the menu
    BuildOfficePanels(root); // "cancelsure"
    ui::BuildBalloonGuide(root); // "BalloonGuide", opened by the balloon's question mark
    WireHackPanel(*office, *BuildHackPanel(root)); // "HackPage"
    BuildLeaderboardPanel(root); // "LeaderBoard", opened by the bar's scores button
    BuildMiningOfficeParts(root); // the kept "TopCanvasStatic", "BtctoFull", the offline BTC offer
    rewards::BuildVideoRewards(root); // "RewardAdsManager"; the reward button and bonus badge on the top bar
    city::BuildOfflineOffer(root); // "OfflineCollect": the welcome-back card of the offline earnings
    BuildShopOfficePanels(root); // "ShopTimePacks", "MailBoosterSatinAl", "BoosterTimer"
    // The round office buttons and the finish pill lie under the dim layer: an open panel covers
    // them, not the other way round. The tutorial's bubbles lie over them, pointing at the bar.
    if (ie::Node* dim = root.FindChild("BackgroundAktif"))
        for (const char* name : {"BtctoFull", "TimerButton", "BoosterButton", "GameDeviconsSub", "GuideCreator"})
            if (ie::Node* n = root.FindChild(name)) n->SetSiblingIndex(dim->siblingIndex());
    // [slot: name entry]
    ie::Node* nameEntry = BuildNameEntry(root); // "SetNameUi"
    AddFirstGenerationMove(root, nameEntry);
    // [slot: notifications]
    BuildNotifications(root); // the kept toast controller "infoManager"
    // [slot: persistent objects: head-up display, sound manager]
    LeftCanvasAreaStas::Create(root); // the head-up display, kept across scenes from here on
    SoundManager::Create(root); // kept across scenes from the first office visit
    freelancers::KeepTickers(); // "OfisFreelancers": the freelancers' pay runs in every scene
    city::KeepPayers(); // the city investments pay at every day start, in every scene
    studio::KeepSimulators(); // "AppSystems": every released game earns at each day start, in every scene
}
