// Every key of the checked store, with the kind of value it holds and the value it reads as
// when absent or tampered with. A key is named in code as keys::CRYSTAL, so a misspelt key
// does not compile and each key's text is written once, here:
//
//   keys::CRYSTAL.Set(GameManager::_Crystal);
//   GameManager::_Para = keys::YeniPara.Get();
//   keys::ApplicationName(3).Set("Tiny Farm");   // a per-entity key: "ApplicationName3"
//
// Kinds: Int and Float are stored as such; Text is a string; Money is a double and Count an
// int64, both kept as their decimal text; Flag is an int, 1 for true.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace keys {

// How each kind of value is kept in the checked store.
struct IntKind {
    using Value = int;
    static constexpr int kNone = 0;
    static int Read(const std::string& key, int fallback);
    static void Write(const std::string& key, int value);
};
struct FloatKind {
    using Value = float;
    static constexpr float kNone = 0.0f;
    static float Read(const std::string& key, float fallback);
    static void Write(const std::string& key, float value);
};
struct TextKind {
    using Value = std::string;
    static constexpr const char* kNone = "";
    static std::string Read(const std::string& key, const char* fallback);
    static void Write(const std::string& key, const std::string& value);
};
struct MoneyKind {
    using Value = double;
    static constexpr double kNone = 0.0;
    static double Read(const std::string& key, double fallback);
    static void Write(const std::string& key, double value); ///< text that reads back exactly
};
struct CountKind {
    using Value = int64_t;
    static constexpr int64_t kNone = 0;
    static int64_t Read(const std::string& key, int64_t fallback);
    static void Write(const std::string& key, int64_t value);
};
struct FlagKind {
    using Value = bool;
    static constexpr bool kNone = false;
    static bool Read(const std::string& key, bool fallback); ///< true only for a stored 1
    static void Write(const std::string& key, bool value);   ///< 1 or 0
};

// Name is the key's text: a literal for fixed keys, a built string for per-entity keys.
template <class Kind, class Name = const char*> class Key {
public:
    using Value = typename Kind::Value;
    using Fallback = std::remove_const_t<decltype(Kind::kNone)>;

    constexpr Key(Name name, Fallback fallback = Kind::kNone) : name_(std::move(name)), fallback_(fallback) {}

    Value Get() const { return Kind::Read(Text(), fallback_); }
    void Set(const Value& value) const { Kind::Write(Text(), value); }
    bool Has() const;    ///< the value entry only; nothing is checked
    void Delete() const; ///< the value and its check entries
    std::string Text() const { return std::string(name_); }

    // Counts written as ints by older saves; only the migrations read and write this form.
    int GetOldInt() const requires std::is_same_v<Kind, CountKind> { return IntKind::Read(Text(), 0); }
    void SetOldInt(int value) const requires std::is_same_v<Kind, CountKind> { IntKind::Write(Text(), value); }

private:
    Name name_;
    Fallback fallback_;
};

using IntKey = Key<IntKind>;
using FloatKey = Key<FloatKind>;
using TextKey = Key<TextKind>;
using MoneyKey = Key<MoneyKind>;
using CountKey = Key<CountKind>;
using FlagKey = Key<FlagKind>;

bool HasKey(const std::string& text);
void DeleteKey(const std::string& text);
template <class Kind, class Name> bool Key<Kind, Name>::Has() const { return HasKey(Text()); }
template <class Kind, class Name> void Key<Kind, Name>::Delete() const { DeleteKey(Text()); }

// Keys of one entity each: a word followed by the entity's decimal number, no separator,
// and for a few a closing word ("Char" + n + "SatinAlindi").
template <class Kind> struct Family {
    const char* word;
    const char* suffix = "";
    Key<Kind, std::string> operator()(int n) const {
        return Key<Kind, std::string>(word + std::to_string(n) + suffix);
    }
};

// X(key, kind, value when absent), one row per key, in groups.
#define IE_STORED_KEYS(X)                                                                     \
    /* Currencies and counters */                                                             \
    X(YeniPara, Money, 0) /* GameManager::_Para */                                            \
    X(CRYSTAL, Int, 0) /* GameManager::_Crystal, BTC */                                       \
    X(tarlaQ, Count, 0) /* GameManager::_Coupon */                                            \
    X(KarmaRp, Count, 0) /* GameManager::_Reputation */                                       \
    X(PlayerFan, Count, 0) /* GameManager::Fan */                                             \
    X(alinacakCouponSays, Count, 0) /* CouponShopUi::alinacakCoupon; an int in older saves */ \
    /* Progress */                                                                            \
    X(Level, Int, 0)                                                                          \
    X(Exp, Int, 0)                                                                            \
    X(MaxExp, Int, 0)                                                                         \
    X(MapPlacement, Int, 0) /* GameManager::_MapPlace */                                      \
    X(isimyazildimi, Int, 0) /* GameManager::isim_Girilmismi */                               \
    X(Tamamlananis, Int, 0) /* GameManager::_Yapilan_is */                                    \
    X(YapilanToplamBasvuru, Int, 0) /* GameManager::_Basvurulan_is */                         \
    X(YapilanAnlikBasvuru, Int, 0) /* Emailinbox::gelentoplammail */                          \
    X(TouchPoint, Int, 0)                                                                     \
    X(HackStat, Int, 0)                                                                       \
    X(AcilanToplamOfis, Int, 0)                                                               \
    X(AcilanToplaminvest, Int, 0) /* GameManager::AcilanToplamYatirim */                      \
    X(YapilanToplamOyun, Int, 0) /* GameManager::_Yapilan_Oyun */                             \
    X(SonAppid, Int, 0) /* GameManager::sonappid */                                           \
    X(AktifOyun, Int, 0)                                                                      \
    X(Sonistenenbilgi, Int, 0) /* the game whose release panel was opened last */             \
    X(SecurityYuzde, Int, 0) /* GameManager::Securityyuzdesi */                               \
    X(OyunailkGirismi, Int, 0) /* 1 once the first start's set-up is done */                  \
    X(PlayerUniqueid, Int, 0)                                                                 \
    X(PlayerName, Text, "")                                                                   \
    X(AktifChar, Int, 0) /* the active character */                                           \
    X(PlayerSaglik, Int, 0) /* health */                                                      \
    X(PlayerPsiko, Int, 0) /* mood */                                                         \
    X(firststart, Int, 0) /* 1 once health and mood were set */                               \
    /* The activity in progress */                                                            \
    X(isAlindimi, Flag, false)                                                                \
    X(EmailAlindimi, Flag, false)                                                             \
    X(OyunYapiliyor, Flag, false)                                                             \
    X(EgitimYapiliyor, Flag, false)                                                           \
    X(ArticiSave, Int, 0) /* progress of the activity */                                      \
    X(SonisUniti, Int, 0) /* work units of the mail job */                                    \
    X(SonisParasi, Int, 0) /* pay of the mail job */                                          \
    X(MailType, Int, 0) /* category of the mail job */                                        \
    X(SonBaslik, Text, "") /* title of the activity */                                        \
    X(EgitimTipi, Text, "") /* skill key of the course */                                     \
    X(EgitimNumarasi, Int, 0) /* level of the course */                                       \
    X(SonEgitimFiyati, Int, 0) /* price of the course */                                      \
    X(SonOyunMaliyeti, Int, 0) /* cost of the app */                                          \
    /* The app under development */                                                           \
    X(SonOyunName, Text, "")                                                                  \
    X(SonOyunType, Text, "")                                                                  \
    X(SonOyunCategory, Text, "")                                                              \
    X(SonOyunPlatform, Text, "")                                                              \
    X(SonOyunDikkat, Text, "")                                                                \
    X(SonOyunicon, Text, "")                                                                  \
    /* Skills (Player) */                                                                     \
    X(CharSpeed, Int, 0) /* Player::charspeed */                                              \
    X(GameDevSkill, Int, 0)                                                                   \
    X(WebDesignSkill, Int, 0)                                                                 \
    X(ModellingSkill, Int, 0)                                                                 \
    X(HackSkill, Int, 0)                                                                      \
    X(DesignSkill, Int, 0)                                                                    \
    X(ManagementSkill, Int, 0)                                                                \
    X(MarketingSkill, Int, 0) /* Player::MarketinSkill */                                     \
    X(ktoMachines, Int, 0) /* Player::AutoClickerSkill */                                     \
    X(Sm4ilsF1lt3r, Int, 0) /* Player::SpamFilterSkill */                                     \
    /* Black market and office items */                                                       \
    X(MarketMailUpgrade, Int, 0)                                                              \
    X(MarketMailBirim, Int, 0)                                                                \
    X(MarketLamaUpgrade, Int, 0)                                                              \
    X(MarketLamaBirim, Int, 0)                                                                \
    X(MarketSiliconUpgrade, Int, 0) /* GameManager::MarketSliconUpgrade */                    \
    X(MarketSiliconBirim, Int, 0) /* GameManager::MarketSliconBirim */                        \
    X(itemMachines, Int, 0) /* itemSahneAyarlamasi::Machines */                               \
    X(HackYakalanma, Int, 0)                                                                  \
    X(itemMinivan, Int, 0)                                                                    \
    X(itemTatil, Int, 0)                                                                      \
    X(itemKulaklik, Int, 0)                                                                   \
    X(itemPcKasa, Int, 0)                                                                     \
    X(itemFiber, Int, 0)                                                                      \
    X(itemDolap, Int, 0)                                                                      \
    X(itemHosting, Int, 0)                                                                    \
    X(itemDrone, Int, 0)                                                                      \
    X(itemEkran, Int, 0)                                                                      \
    X(itemUydu, Int, 0)                                                                       \
    X(itemBalon, Int, 0)                                                                      \
    X(itemHackBox, Int, 0)                                                                    \
    X(itemMasa, Int, 0)                                                                       \
    X(itemUzayTema, Int, 0)                                                                   \
    X(BlackMarketAccess, Int, 0) /* 1 once the market's entrance fee was paid */              \
    /* Inbox */                                                                               \
    X(isMailSayisi, Int, 0) /* Emailinbox::isSayisi */                                        \
    X(SpamMailSayisi, Int, 0) /* Emailinbox::SpamSayisi */                                    \
    X(HackMailSayisi, Int, 0) /* Emailinbox::HackSayisi */                                    \
    X(SonMailKutusu, Int, 0) /* Emailinbox::inbox */                                          \
    X(EkstraEmail, Int, 0) /* Emailinbox::ekstraemail */                                      \
    X(KazanilanMailParasi, Int, 0) /* pay of the last finished mail job */                    \
    X(SpamParasi, Int, 0) /* money effect of the answered spam */                             \
    /* Clock, jail and attacks */                                                             \
    X(KacinciGun, Int, 0) /* GunveSaat::DailyGun */                                           \
    X(SaatKac, Int, 0) /* GunveSaat::saat, whole seconds */                                   \
    X(HackDay, Int, 0) /* GunveSaat::hackday */                                               \
    X(ZmnTommy, Int, 0) /* GunUpgrade::Gunxnow */                                             \
    X(timesaved, Text, "") /* UTC time of the last stamp */                                   \
    X(Hacked, Int, 0)                                                                         \
    X(inJail, Int, 0)                                                                         \
    X(isDead, Int, 0)                                                                         \
    /* Coupon upgrades (CouponShopUi) */                                                      \
    X(mailCouponYuzde, Int, 0)                                                                \
    X(freelancerCouponYuzde, Int, 0)                                                          \
    X(investCouponYuzde, Int, 0)                                                              \
    X(reputationCouponYuzde, Int, 0)                                                          \
    X(couponCouponYuzde, Int, 0)                                                              \
    X(gameCouponYuzde, Int, 0)                                                                \
    X(mailCouponEarnUpg, Int, 0) /* coupon upgrade levels */                                  \
    X(freelancerCouponEarnUpg, Int, 0)                                                        \
    X(investCouponEarnUpg, Int, 0)                                                            \
    X(reputationCouponEarnUpg, Int, 0)                                                        \
    X(couponCouponEarnUpg, Int, 0)                                                            \
    X(gameCouponEarnUpg, Int, 0)                                                              \
    /* Settings and guides */                                                                 \
    X(Dilimiz, Int, 0) /* language, 1 English ... 4 Spanish */                                \
    X(Music, Int, 0) /* 1 is off */                                                           \
    X(Eff, Int, 0) /* effects; 1 is off */                                                    \
    X(infover, Int, 0) /* toasts; 1 is off */                                                 \
    X(RewardadsON, Int, 0) /* VideoRewardManager::RewardAdsOn */                              \
    X(GameTheme, Int, 0)                                                                      \
    X(MusicGuideBox, Int, 0)                                                                  \
    X(Feedlendi, Int, 0) /* the rating prompt was answered */                                 \
    X(shoptiklandi, Int, 0) /* the shop button was tapped */                                  \
    X(GuideTaken4, Int, 0) /* GuideCreator::GuideBitti */                                     \
    X(GuideTaken5, Int, 0) /* 1 once the disco's introduction was read */                     \
    X(Guide1, Int, 0) /* read by the bottom guide, never written */                           \
    X(TapGuideM2, Int, 0) /* the tap hint of the first work is done */                        \
    /* Llama gift */                                                                          \
    X(TAPRO_NEXT_DAILY_REWARD_TIME, Text, "") /* next gift due; empty is due now */           \
    /* Mining */                                                                              \
    X(MiningMachine, Int, 0) /* machines bought */                                            \
    X(MiningMachineRAM, Int, 0) /* RAM upgrades bought */                                     \
    X(MakineXi, Int, 0) /* yield upgrade level */                                             \
    X(upgsayisiBTC, Int, 0) /* yield upgrades bought */                                       \
    X(MiningArticiSave, Int, 0) /* progress of the BTC bar */                                 \
    X(MiningToplamaZaman, Int, 0) /* seconds the BTC bar takes */                             \
    X(MiningPaidDay, Int, -1) /* GunveSaat::DailyGun whose yield was paid */                  \
    /* Freelancers and coupons */                                                             \
    X(AcilanToplamFreelancerKilidi, Int, 0) /* freelancer groups shown */                     \
    X(CouponsFirstVisit, Int, 0) /* the coupon screen was seen */                             \
    /* Investment portfolio */                                                                \
    X(Upgrade1le, Int, 0) /* 1 once the eleven multipliers were set to 1 */                   \
    X(PortfolioPaidDay, Int, -1) /* GunveSaat::DailyGun of the portfolio's last day start */  \
    /* Save migrations */                                                                     \
    X(PARA, Int, 0) /* money of the oldest saves */                                           \
    X(EskiParaYeniPara, Int, 0)                                                               \
    X(GuncellemeProblemi2, Int, 0)                                                            \
    X(GuncellemeProblemi3, Int, 0)

#define IE_STORED_KEY_FAMILIES(X) \
    X(ApplicationName, Text)      \
    X(ApplicationType, Text)      \
    X(ApplicationCategory, Text)  \
    X(ApplicationPlatform, Text)  \
    X(ApplicationDikkat, Text)    \
    X(Applicationicon, Text)      \
    X(GiderlerApp, Text)          \
    X(RealeseDateApp, Int)        \
    X(AppHosgel, Int)             \
    X(indirenlerApp, Money)       \
    X(OnlinelarApp, Money)        \
    X(ReviewsApp, Money)          \
    X(GelirlerApp, Money)         \
    X(ReklamGucuApp, Money)       \
    X(StarsApp, Float)            \
    X(BuyumeOrani, Int)           \
    X(ReklamKacApp, Int)          \
    X(OfisSatinAlindimiNum, Int)  \
    X(OfisUpgradeKacNum, Int)     \
    X(OfisKazanclariNum, Money)   \
    X(OfisEnsnMaxKac, Float)      \
    X(OfisMileStone, Int)         \
    X(FreelancerSinif, Int)       \
    X(FreelancerUnLocked, Int)    \
    X(Freelancertimesave, Text)   \
    X(AlinanEsyaNo, Int)          \
    X(AlinanBlackEsyaNo, Int)     \
    X(AlinanMachineNo, Int)       \
    X(AlinanProgramNo, Int)       \
                                  \
    X(investSatinAlindimiNum, Int) \
    X(investUpgradeKacNum, Int)   \
    X(investKazanclariNum, Money) \
    X(investMileStone, Int)       \
    X(BuildCheck, Int) /* 1 once valley building n is bought */ \
    X(GunlukSliconKazanc, Int) /* its daily earning */

#define IE_STORED_KEY_(key, kind, fallback) inline constexpr Key<kind##Kind> key{#key, fallback};
IE_STORED_KEYS(IE_STORED_KEY_)
#undef IE_STORED_KEY_
#define IE_STORED_KEY_FAMILY_(word, kind) inline constexpr Family<kind##Kind> word{#word};
IE_STORED_KEY_FAMILIES(IE_STORED_KEY_FAMILY_)
#undef IE_STORED_KEY_FAMILY_
inline constexpr Family<IntKind> CharSatinAlindi{"Char", "SatinAlindi"}; ///< 1 once skin n is bought
// The named investments k = 1 to 11: "invest" + k + "bool", "upgrade", "cashtopla".
inline constexpr Family<IntKind> investNbool{"invest", "bool"};           ///< 1 once bought
inline constexpr Family<IntKind> investNupgrade{"invest", "upgrade"};     ///< its multiplier
inline constexpr Family<IntKind> investNcashtopla{"invest", "cashtopla"}; ///< its uncollected sum

// Keys the first generation of the game wrote without a digest, read and written in the
// platform store as they are, only by its migration. (It also wrote Level, PARA, CRYSTAL and
// a few more under the names above.)
namespace plain {
inline constexpr const char* OyunailkGiris = "OyunailkGiris";
inline constexpr const char* GuncellemeProblemi = "GuncellemeProblemi";
} // namespace plain

// The next course level of a skill: the skill key's text (as "EgitimTipi" stores it)
// followed by "EgitimNumarasi".
inline Key<IntKind, std::string> CourseLevel(const std::string& skill) {
    return Key<IntKind, std::string>(skill + "EgitimNumarasi");
}

// The work skills a course raises, by their key's text as "EgitimTipi" stores it; null
// for any other text.
const IntKey* SkillKey(const std::string& text);

} // namespace keys
