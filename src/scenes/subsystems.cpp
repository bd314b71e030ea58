#include "scenes/subsystems.h"

#include "base/CouponShopUi.h"
#include "base/GuideCreator.h"
#include "base/Lang.h"
#include "base/OfflineinvestEarnings.h"
#include "base/Player.h"
#include "base/RewardBonuses.h"
#include "base/VideoRewardManager.h"
#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "core/TimeSave.h"
#include "core/infoManager.h"
#include "freelancers/freelancers.h"
#include "core/lvlCheker.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "leaderboard/HSController.h"
#include "mail/Emailinbox.h"
#include "mail/ilanManager.h"
#include "mining/MiningManager.h"
#include "mining/OfflineBtcEarnings.h"
#include "ui/BottomButtons.h"
#include "ui/ChangeBackgroundMusicUi.h"
#include "ui/CharacterChooser.h"
#include "ui/LeftCanvasAreaStas.h"
#include "ui/MenuSettings.h"
#include "ui/TopAreaText.h"
#include "underworld/JailClicker.h"

void ResetAllGameState() {
    // Add one line per class with static state. Calling each class also keeps its object
    // file (and so its field registrations) in the linked program.
    GameManager::ResetStatics();
    Player::ResetStatics();
    GunveSaat::ResetStatics();
    GunUpgrade::ResetStatics();
    infoManager::ResetStatics();
    TimeSave::ResetStatics();
    lvlCheker::ResetStatics();
    CouponShopUi::ResetStatics();
    RewardBonuses::ResetStatics();
    Emailinbox::ResetStatics();
    ilanManager::ResetStatics();
    JailClicker::ResetStatics();
    itemSahneAyarlamasi::ResetStatics();
    OfflineinvestEarnings::ResetStatics();
    VideoRewardManager::ResetStatics();
    GuideCreator::ResetStatics();
    BackgroundAktif::ResetStatics();
    BottomButtons::ResetStatics();
    LeftCanvasAreaStas::ResetStatics();
    TopAreaText::ResetStatics();
    CharacterChooser::ResetStatics();
    Lang::ResetStatics();
    HSController::ResetStatics();
    MiningManager::ResetStatics();
    OfflineBtcEarnings::ResetStatics();
    SoundManager::ResetStatics();
    MenuSettings::ResetStatics();
    ChangeBackgroundMusicUi::ResetStatics();
    freelancers::ResetStatics();
}
