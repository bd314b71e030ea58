// The office controller and the game's shared state: currencies, progress, the activity in
// progress, the hacker attack, the app under development and the black-market levels.
// Controllers of every scene read and write these statics directly; each stored field has
// its key in the checked store and is written through at once by whoever changes it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/behaviour.h"

class GameManager : public ie::Behaviour {
public:
    // Stored fields name their key; the others start afresh on every program start.
    static double _Para;            ///< money; "YeniPara" (decimal text)
    static int _Crystal;            ///< BTC; "CRYSTAL"
    static int64_t _Coupon;         ///< coupons; "tarlaQ" (decimal text)
    static int64_t _Reputation;     ///< reputation, the leaderboard score; "KarmaRp" (decimal text)
    static int _MapPlace;           ///< country reached on the world map; "MapPlacement"
    static int _Level;              ///< "Level"
    static int _Exp;                ///< experience within the current level; "Exp"
    static int _MaxExp;             ///< experience to leave the level (Level x 550); "MaxExp"
    static int isim_Girilmismi;     ///< 1 once a name was entered; "isimyazildimi"
    static int64_t Fan;             ///< fans; "PlayerFan" (decimal text)
    static int _Yapilan_is;         ///< job-board offers accepted; "Tamamlananis"
    static int _Basvurulan_is;      ///< job applications made; "YapilanToplamBasvuru"
    static bool isAlindimi;         ///< an activity is in progress; "isAlindimi"
    static bool EmailAlindimi;      ///< ...and it is a mail job; "EmailAlindimi"
    static bool OyunYapiliyor;      ///< ...and it is an app in development; "OyunYapiliyor"
    static bool EgitimYapiliyor;    ///< ...and it is a training course; "EgitimYapiliyor"
    static bool Hacked;             ///< a hacker attack is under way
    static bool spamGeldi;          ///< an answered spam mail waits for its money effect
    static int TouchPoint;          ///< base tap power; "TouchPoint" (the office writes 1 when it reads 0)
    static bool injail;             ///< in jail (the jail itself keeps "inJail")
    static int HackStat;            ///< jail and hacking status; "HackStat"
    static bool checkvalue;         ///< the player has started defending the current attack
    static bool paracalindi;        ///< the last attack took money
    static bool inboxopened;        ///< the inbox panel is open
    static int AcilanToplamOfis;    ///< freelancer slots unlocked; "AcilanToplamOfis"
    static int AcilanToplamYatirim; ///< city investments unlocked; "AcilanToplaminvest"
    static int _Yapilan_Oyun;       ///< apps completed in total; "YapilanToplamOyun"
    static int sonappid;            ///< id of the next completed app; "SonAppid" (1 until the boot loads it)
    // The app under development. Only appname has a starting text; the others start empty
    // (they have no value until an app is designed).
    static std::string appname;     ///< "SonOyunName"
    static std::string apptype;     ///< "SonOyunType"
    static std::string appcategory; ///< "SonOyunCategory"
    static std::string appplatform; ///< "SonOyunPlatform"
    static std::string appDikkat;   ///< chosen focus; "SonOyunDikkat"
    static std::string appicon;     ///< "SonOyunicon"
    static int AktifOyun;           ///< apps completed and running; "AktifOyun"
    static bool oyunbasi;           ///< this run is under way: a second boot skips once-per-run work
    static int Securityyuzdesi;     ///< security percentage; "SecurityYuzde"
    static bool OyunailkGirismi;    ///< first start, until the level controller set up level 1
    static int MarketMailUpgrade;   ///< "MarketMailUpgrade"
    static int MarketMailBirim;     ///< "MarketMailBirim"
    static int MarketLamaUpgrade;   ///< "MarketLamaUpgrade"
    static int MarketLamaBirim;     ///< "MarketLamaBirim"
    static int MarketSliconUpgrade; ///< "MarketSiliconUpgrade"
    static int MarketSliconBirim;   ///< "MarketSiliconBirim"

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
