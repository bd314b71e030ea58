// The game's texts in English, Russian, Turkish and Spanish: 149 named entries per language,
// and the choice of the language from the stored setting "Dilimiz" or the device.
//
//   Lang::Get().Bildirim7()              // the current language's "Need more money!!"
//   Lang::Get()[LangId::Bildirim7]       // the same by id
//   Lang::Of(Language::Turkish).Leveltext()
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Every entry, in the order the tables list them. X(name) once per entry.
#define IE_LANG_ENTRIES(X) \
    /* Job mails */ \
    X(MailUnitClick) X(isMaili_1_Baslik) X(isMaili_1_1) X(isMaili_1_2) X(isMaili_1_3) \
    X(isMaili_2_Baslik) X(isMaili_2_1) X(isMaili_2_2) X(isMaili_2_3) X(isMaili_3_Baslik) \
    X(isMaili_3_1) X(isMaili_3_2) X(isMaili_3_3) X(isMaili_4_Baslik) X(isMaili_4_1) \
    X(isMaili_4_2) X(isMaili_4_3) X(isMaili_5_Baslik) X(isMaili_5_1) X(isMaili_5_2) \
    X(isMaili_5_3) X(isMaili_6_Baslik) X(isMaili_6_1) X(isMaili_6_2) X(isMaili_6_3) \
    X(isMaili_7_Baslik) X(isMaili_7_1) X(isMaili_7_2) X(isMaili_7_3) X(isMaili_8_Baslik) \
    X(isMaili_8_1) X(isMaili_8_2) X(isMaili_8_3) \
    /* Spam mails */ \
    X(SpamMaili_1_Baslik) X(SpamMaili_1_1) X(SpamMaili_1_2) X(SpamMaili_2_Baslik) \
    X(SpamMaili_2_1) X(SpamMaili_2_2) X(SpamMaili_3_Baslik) X(SpamMaili_3_1) X(SpamMaili_3_2) \
    X(SpamMaili_4_Baslik) X(SpamMaili_4_1) X(SpamMaili_4_2) \
    /* Hacker mail */ \
    X(BlackMaili_1_Baslik) X(BlackMaili_1_Yazi) \
    /* Notifications */ \
    X(Bildirim1) X(Bildirim2) X(Bildirim3) X(Bildirim4) X(Bildirim5) X(Bildirim6) X(Bildirim7) \
    X(Bildirim8) X(Bildirim9) X(Bildirim10) X(Bildirim11) X(Bildirim12) X(Bildirim13) \
    X(Bildirim14) X(Bildirim15) X(Bildirim16) X(Bildirim17) X(Bildirim18) X(Bildirim19) \
    X(Bildirim20) X(Bildirim21) X(Bildirim22) \
    /* Guides */ \
    X(Guide1) X(Guide2) X(Guide3) X(Guide4) X(Guide5) X(Guide6) X(Guide7) X(Guide8) X(Guide9) \
    X(Guide10) X(Guide11) X(Guide12) X(Guide13) X(GuideMail1) X(GuideMail2) X(GuideDans1) \
    X(GuideDans2) \
    /* Head-up display and settings */ \
    X(Daystext) X(Leveltext) X(fanstext) X(ComptleteText) X(LanguageText) X(MusicText) \
    X(SoundEffectsText) X(ShowinfoBoxText) X(ResetGameText) X(BestFreelancers) X(NameText) \
    /* Rating prompt */ \
    X(OyunuBegendinizmi) X(RateUs) X(OkSure) \
    /* Llama gift */ \
    X(LamaOduluYouWon) X(Lamabirsaatsonra) \
    /* Hacker attack */ \
    X(BiriParaniCaliyor) X(BesFasterNext) X(ParaKurtardin) \
    /* Training */ \
    X(CoursesAndTrainingsText) X(ClassText) \
    /* City map */ \
    X(HomeMap) X(ShopMap) X(ValleyMap) X(investMap) X(ClubMap) X(CityMapText) X(CouponsMap) \
    /* Coupons */ \
    X(CouponsSubtitle) X(BusinessOfferText) X(CouponsPreviewClick) X(CouponsPreviewTitle) \
    X(CouponsPreviewSubtitle) \
    /* Mining */ \
    X(btc1Machine) X(ActiveMachineText) X(DailyRevenueText) X(ActiveBitcoin) X(UpgradeText) \
    X(EarnText) X(UpgradeMoreDaily) X(BuyandUpgrade) \
    /* App creation and statistics */ \
    X(GamesChoosePlatform) X(GamesPlatformSubtitle) X(GamesChooseCategory) X(GamesOyunismine) \
    X(GamesChooseicon) X(GamesChoosePriority) X(GamesChooseFocussubtitle) X(GamesReadytoBuild) \
    X(GamesSonraki) X(GamesPreview) X(GamesBaslat) X(GamesDownloads) X(GamesOnlineUsers) \
    X(GamesStarReviews) X(GamesTotalincome) X(GamesTotalExpense) X(GamesAdsPromotion) \
    X(GamesCreatedGamesTitle) \
    /* Full reset */ \
    X(ResetALL) \
    /* Balloon travel */ \
    X(Balonguidetitle) X(Balonguidesubtitle) X(Balonguidebtntext)

// One id per entry; the enumerator is the entry's name.
enum class LangId : int {
#define IE_LANG_ENUM(name) name,
    IE_LANG_ENTRIES(IE_LANG_ENUM)
#undef IE_LANG_ENUM
    Count
};

inline constexpr size_t kLangEntryCount = static_cast<size_t>(LangId::Count);
static_assert(kLangEntryCount == 149, "the game has 149 texts per language");

// The language numbers stored under "Dilimiz"; 0 means not chosen yet.
enum class Language : int { English = 1, Russian = 2, Turkish = 3, Spanish = 4 };

// One row of a language table.
struct LangRow {
    LangId id;
    const char* text;
};

// True when the table holds every entry exactly once, in declared order, none empty.
template <size_t N>
constexpr bool LangRowsComplete(const LangRow (&rows)[N]) {
    if (N != kLangEntryCount) return false;
    for (size_t i = 0; i < N; ++i) {
        if (rows[i].id != static_cast<LangId>(i)) return false;
        if (rows[i].text == nullptr || rows[i].text[0] == '\0') return false;
    }
    return true;
}

// The four tables (lang_english.cpp, lang_russian.cpp, lang_turkish.cpp, lang_spanish.cpp).
std::span<const LangRow> LangRowsEnglish();
std::span<const LangRow> LangRowsRussian();
std::span<const LangRow> LangRowsTurkish();
std::span<const LangRow> LangRowsSpanish();

class Lang {
public:
    // The table of the chosen language, chosen anew on every call: before the first-start
    // set-up ("OyunailkGirismi" 0) the choice is English and "Dilimiz" is written 1; then
    // "Dilimiz" 1 to 4 picks the table; 0 picks by the device's language (English, Russian,
    // Spanish, anything else Turkish) and stores that choice. Any other value keeps the
    // table chosen before (English if none was).
    static const Lang& Get();

    // The table last selected by Get; null until Get first ran.
    static const Lang* currentLang;

    // A table by language, without touching the store (tests, screenshots).
    static const Lang& Of(Language language);
    // The table for a device language name ("English", "Russian", "Spanish"; others Turkish).
    static Language FromDeviceLanguage(std::string_view systemLanguage);

    // Puts currentLang back to its program-start value.
    static void ResetStatics();

    // An entry's name ("Bildirim7") and the id of a name ("isMaili_3_2"), for texts picked
    // by number such as the job-mail variants.
    static std::string_view Name(LangId id);
    static std::optional<LangId> Find(std::string_view name);

    Language language() const { return language_; }
    int number() const { return static_cast<int>(language_); } ///< the "Dilimiz" value

    const std::string& text(LangId id) const { return texts_[static_cast<size_t>(id)]; }
    const std::string& operator[](LangId id) const { return text(id); }

    // The text in capitals by this language's rules (Turkish i becomes İ, ı becomes I;
    // Cyrillic and accented Latin letters are raised too).
    std::string Upper(const std::string& utf8) const;

    // One accessor per entry: Lang::Get().Bildirim7().
#define IE_LANG_ACCESSOR(name) \
    const std::string& name() const { return text(LangId::name); }
    IE_LANG_ENTRIES(IE_LANG_ACCESSOR)
#undef IE_LANG_ACCESSOR

    Lang(const Lang&) = delete;
    Lang& operator=(const Lang&) = delete;

private:
    Lang(Language language, std::span<const LangRow> rows);

    Language language_;
    std::string texts_[kLangEntryCount];
};
