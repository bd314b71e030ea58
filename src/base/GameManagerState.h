// The game's shared state: currencies, progress, the activity in progress, the hacker attack,
// the app under development and the black-market levels. Every subsystem reads and writes
// these; the office controller (core/GameManager.h) derives from this class, so the game
// names them GameManager::_Para and so on. Stored fields name their key; the others start
// afresh on every program start.
#pragma once

#include <cstdint>
#include <string>

#include "base/state_table.h"

#define IE_GAMEMANAGER_STATE_FIELDS(X)                                                                          \
    X(double, _Para, 0.0)           /* money; "YeniPara" (decimal text) */                                      \
    X(int, _Crystal, 0)             /* BTC; "CRYSTAL" */                                                        \
    X(int64_t, _Coupon, 0)          /* coupons; "tarlaQ" (decimal text) */                                      \
    X(int64_t, _Reputation, 0)      /* reputation, the leaderboard score; "KarmaRp" (decimal text) */           \
    X(int, _MapPlace, 0)            /* country reached on the world map; "MapPlacement" */                      \
    X(int, _Level, 1)               /* "Level" */                                                               \
    X(int, _Exp, 0)                 /* experience within the current level; "Exp" */                            \
    X(int, _MaxExp, 550)            /* experience to leave the level (Level x 550); "MaxExp" */                 \
    X(int, isim_Girilmismi, 0)      /* 1 once a name was entered; "isimyazildimi" */                            \
    X(int64_t, Fan, 0)              /* fans; "PlayerFan" (decimal text) */                                      \
    X(int, _Yapilan_is, 0)          /* job-board offers accepted; "Tamamlananis" */                             \
    X(int, _Basvurulan_is, 0)       /* job applications made; "YapilanToplamBasvuru" */                         \
    X(bool, isAlindimi, false)      /* an activity is in progress; "isAlindimi" */                              \
    X(bool, EmailAlindimi, false)   /* ...and it is a mail job; "EmailAlindimi" */                              \
    X(bool, OyunYapiliyor, false)   /* ...and it is an app in development; "OyunYapiliyor" */                   \
    X(bool, EgitimYapiliyor, false) /* ...and it is a training course; "EgitimYapiliyor" */                     \
    X(bool, Hacked, false)          /* a hacker attack is under way */                                          \
    X(bool, spamGeldi, false)       /* an answered spam mail waits for its money effect */                      \
    X(int, TouchPoint, 1)           /* base tap power; "TouchPoint" (the office writes 1 when it reads 0) */    \
    X(bool, injail, false)          /* in jail (the jail itself keeps "inJail") */                              \
    X(int, HackStat, 0)             /* jail and hacking status; "HackStat" */                                   \
    X(bool, checkvalue, false)      /* the player has started defending the current attack */                   \
    X(bool, paracalindi, false)     /* the last attack took money */                                            \
    X(bool, inboxopened, false)     /* the inbox panel is open */                                               \
    X(int, AcilanToplamOfis, 0)     /* freelancer slots unlocked; "AcilanToplamOfis" */                         \
    X(int, AcilanToplamYatirim, 0)  /* city investments unlocked; "AcilanToplaminvest" */                       \
    X(int, _Yapilan_Oyun, 0)        /* apps completed in total; "YapilanToplamOyun" */                          \
    X(int, sonappid, 1)             /* id of the next completed app; "SonAppid" (1 until the boot loads it) */  \
    X(std::string, appname, "0")    /* app under development; "SonOyunName" (the only one with a start text) */ \
    X(std::string, apptype, "")     /* "SonOyunType" */                                                         \
    X(std::string, appcategory, "") /* "SonOyunCategory" */                                                     \
    X(std::string, appplatform, "") /* "SonOyunPlatform" */                                                     \
    X(std::string, appDikkat, "")   /* chosen focus; "SonOyunDikkat" */                                         \
    X(std::string, appicon, "")     /* "SonOyunicon" */                                                         \
    X(std::string, appPicture, "video-game") /* its picture in the office's task bar (the studio sets it) */   \
    X(int, AktifOyun, 0)            /* apps completed and running; "AktifOyun" */                               \
    X(bool, oyunbasi, false)        /* this run is under way: a second boot skips once-per-run work */          \
    X(int, Securityyuzdesi, 0)      /* security percentage; "SecurityYuzde" */                                  \
    X(bool, OyunailkGirismi, false) /* first start, until the level controller set up level 1 */                \
    X(int, MarketMailUpgrade, 0)    /* "MarketMailUpgrade" */                                                   \
    X(int, MarketMailBirim, 0)      /* "MarketMailBirim" */                                                     \
    X(int, MarketLamaUpgrade, 0)    /* "MarketLamaUpgrade" */                                                   \
    X(int, MarketLamaBirim, 0)      /* "MarketLamaBirim" */                                                     \
    X(int, MarketSliconUpgrade, 0)  /* "MarketSiliconUpgrade" */                                                \
    X(int, MarketSliconBirim, 0)    /* "MarketSiliconBirim" */

class GameManagerState {
public:
    IE_STATE_FIELDS(IE_GAMEMANAGER_STATE_FIELDS)
};
