// The four language tables: complete, distinct where the words differ, and the game's
// fixed texts exactly as written.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "base/Lang.h"

namespace {

// Walks the language tables entry by entry and holds them to rules no single text shows: nothing
// empty or badly encoded, no two languages alike except where listed, and each language in its own
// letters. The loops count from 0 to kLangEntryCount and turn the number into an id through IdAt,
// while kLanguages supplies the tables. Other tests pin texts word for word, so rewording one of
// those means changing it here too. The last test covers Upper, whose result depends on the table
// it is called on.
constexpr Language kLanguages[] = {Language::English, Language::Russian, Language::Turkish, Language::Spanish};

// Relies on the ids running from 0 without gaps. Pass only numbers below kLangEntryCount.
LangId IdAt(size_t i) { return static_cast<LangId>(i); }

// Steps from one lead byte to the next and checks that the right number of continuation bytes
// follows. It judges the byte pattern only, not which characters the bytes stand for; an empty
// string passes.
bool ValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length. For example 0xC3, the first byte of "ç",
        // shifted right by 5 is 0x6, so 2. A stray continuation byte such as 0xA7 matches nothing
        // and gives 0.
        size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // The length test comes before the inner loop, which would otherwise read past the end of
        // a text cut off in the middle of a character.
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k) {
            // Continuation bytes have 10 as their top two bits, which the mask 0xC0 isolates.
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        }
        i += len;
    }
    return true;
}

TEST(LangTablesTest, EveryEntryIsPresentInEveryLanguage) {
    for (Language language : kLanguages) {
        const Lang& table = Lang::Of(language);
        // Guards against tables stored in the wrong order: each must report the language it was
        // asked for.
        EXPECT_EQ(table.language(), language);
        for (size_t i = 0; i < kLangEntryCount; ++i) {
            const std::string& text = table.text(IdAt(i));
            EXPECT_FALSE(text.empty()) << Lang::Name(IdAt(i)) << " in language " << static_cast<int>(language);
            EXPECT_TRUE(ValidUtf8(text)) << Lang::Name(IdAt(i));
            EXPECT_EQ(text.find_first_of("\t\r\n"), std::string::npos) << Lang::Name(IdAt(i));
        }
    }
}

TEST(LangTablesTest, NamesAndIdsMatch) {
    // Adding or removing a text means changing this count as well.
    EXPECT_EQ(kLangEntryCount, 149u);
    EXPECT_EQ(Lang::Name(LangId::MailUnitClick), "MailUnitClick");
    EXPECT_EQ(Lang::Name(LangId::Bildirim7), "Bildirim7");
    EXPECT_EQ(Lang::Name(LangId::Balonguidebtntext), "Balonguidebtntext");
    std::set<std::string_view> seen;
    for (size_t i = 0; i < kLangEntryCount; ++i) {
        const std::string_view name = Lang::Name(IdAt(i));
        // insert reports false in second when the name is already there, so two entries sharing a
        // name fail here.
        EXPECT_TRUE(seen.insert(name).second) << name;
        // An ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(Lang::Find(name).has_value()) << name;
        EXPECT_EQ(*Lang::Find(name), IdAt(i));
    }
    // Unknown and empty names must give no id rather than some default entry.
    EXPECT_FALSE(Lang::Find("isMaili_9_1").has_value());
    EXPECT_FALSE(Lang::Find("").has_value());
    // The job-mail texts are picked by number.
    EXPECT_EQ(Lang::Find("isMaili_3_2"), LangId::isMaili_3_2);
    EXPECT_EQ(Lang::Find("SpamMaili_4_Baslik"), LangId::SpamMaili_4_Baslik);
    // The named accessors read the same rows as the ids.
    const Lang& en = Lang::Of(Language::English);
    // Compares addresses, so the accessor has to return the very string the id leads to, not
    // merely equal text.
    EXPECT_EQ(&en.Bildirim7(), &en[LangId::Bildirim7]);
    EXPECT_EQ(&en.GuideMail2(), &en.text(LangId::GuideMail2));
}

// Texts that are the same word in two languages (or a name nobody translates).
bool MayBeEqual(LangId id, Language a, Language b) {
    if (id == LangId::BlackMaili_1_Baslik) return true; // the hacker's site name
    // Accepts the pair in either order, so the answer does not depend on how the caller loops.
    const bool englishSpanish = (a == Language::English && b == Language::Spanish) ||
                                (a == Language::Spanish && b == Language::English);
    return englishSpanish && (id == LangId::isMaili_6_Baslik /* Marketing */ ||
                              id == LangId::fanstext /* FANS */ ||
                              id == LangId::ValleyMap /* Silicon Valley */);
}

TEST(LangTablesTest, LanguagesDifferWhereTheWordsDiffer) {
    for (size_t i = 0; i < kLangEntryCount; ++i) {
        for (Language a : kLanguages) {
            for (Language b : kLanguages) {
                // Takes each pair once and skips a language against itself: 6 of the 16
                // combinations remain.
                if (static_cast<int>(a) >= static_cast<int>(b)) continue;
                if (MayBeEqual(IdAt(i), a, b)) continue;
                EXPECT_NE(Lang::Of(a).text(IdAt(i)), Lang::Of(b).text(IdAt(i)))
                    << Lang::Name(IdAt(i)) << " is the same in languages " << static_cast<int>(a) << " and "
                    << static_cast<int>(b);
            }
        }
    }
}

bool HasCyrillic(const std::string& s) {
    // Written as i + 1 < size because size() - 1 would wrap round on an empty string. The last
    // byte needs no look, as a lead byte there would have nothing after it.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        const auto b = static_cast<unsigned char>(s[i]);
        // Looking at single bytes is enough in valid UTF-8: continuation bytes stay within 0x80 to
        // 0xBF, so these two values occur only as lead bytes.
        if (b == 0xD0 || b == 0xD1) return true; // U+0400..U+047F
    }
    return false;
}

TEST(LangTablesTest, RussianIsWrittenInCyrillicAndTurkishWithItsLetters) {
    const Lang& ru = Lang::Of(Language::Russian);
    for (size_t i = 0; i < kLangEntryCount; ++i) {
        if (IdAt(i) == LangId::BlackMaili_1_Baslik) continue;
        // One Cyrillic letter is enough, so a Russian text may still contain Latin names.
        EXPECT_TRUE(HasCyrillic(ru.text(IdAt(i)))) << Lang::Name(IdAt(i)) << ": " << ru.text(IdAt(i));
    }
    // The letters are looked for in all the texts joined together, since no single text has to
    // contain every one. A letter missing here suggests that it was flattened to plain Latin
    // across the table.
    std::string allTurkish;
    for (size_t i = 0; i < kLangEntryCount; ++i) allTurkish += Lang::Of(Language::Turkish).text(IdAt(i));
    for (const char* letter : {"ç", "ğ", "ı", "İ", "ö", "ş", "ü", "Ç", "Ö", "Ş", "Ü"})
        EXPECT_NE(allTurkish.find(letter), std::string::npos) << letter;
    // The dotted capital İ is what an ordinary upper-casing of i would lose.
    EXPECT_EQ(Lang::Of(Language::Turkish).Leveltext(), "SEVİYE");
    EXPECT_EQ(Lang::Of(Language::Turkish).GamesSonraki(), "SONRAKİ");
}

TEST(LangTablesTest, SpanishQuestionsAndExclamationsAreOpened) {
    const Lang& es = Lang::Of(Language::Spanish);
    for (size_t i = 0; i < kLangEntryCount; ++i) {
        if (IdAt(i) == LangId::Bildirim7) continue; // the game's own text, kept as written
        const std::string& s = es.text(IdAt(i));
        auto count = [&s](const char* what) {
            size_t n = 0;
            // Moving on by one byte cannot count a mark twice: the second byte of "¿" is a
            // continuation byte, where neither mark can begin.
            for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
            return n;
        };
        // Only the numbers have to match, not the places. A text ending in two exclamation marks
        // therefore needs two opening ones.
        EXPECT_EQ(count("¿"), count("?")) << Lang::Name(IdAt(i)) << ": " << s;
        EXPECT_EQ(count("¡"), count("!")) << Lang::Name(IdAt(i)) << ": " << s;
    }
}

TEST(LangTablesTest, EnglishTextsTheGameQuotes) {
    // Compared byte for byte, so spelling, double spaces and the space before a mark all count.
    // Correcting a text in the table alone makes this fail.
    const std::pair<LangId, const char*> quoted[] = {
        {LangId::isMaili_1_Baslik, "Game Develop"},
        {LangId::isMaili_2_Baslik, "2D Design / Art"},
        {LangId::isMaili_3_Baslik, "GameDesign"},
        {LangId::isMaili_4_Baslik, "Modelling"},
        {LangId::isMaili_5_Baslik, "Management"},
        {LangId::isMaili_6_Baslik, "Marketing"},
        {LangId::isMaili_7_Baslik, "Network Security"},
        {LangId::isMaili_8_Baslik, "Web Design"},
        {LangId::isMaili_1_1, "There are some bugs in our app. Can you fix it? We are waiting for your response. Thank you."},
        {LangId::SpamMaili_1_Baslik, "Win! Win! Win!"},
        {LangId::SpamMaili_2_Baslik, "FREE APP PROMO"},
        {LangId::SpamMaili_3_Baslik, "YOU ARE A WINNER"},
        {LangId::SpamMaili_4_Baslik, "LUCKY YOU !"},
        {LangId::SpamMaili_1_1, "Hi, You won the lottery on our website. Register now."},
        {LangId::BlackMaili_1_Yazi, "%%#½25515A-SSV-SVVCL-GOVERMENT-SSL-663KK$$66+SS-H4CK // Be careful they are everywhere!"},
        {LangId::Bildirim1, "You Earn"},
        {LangId::Bildirim2, "Received an E-Mail."},
        {LangId::Bildirim5, "You Won a Lottery"},
        {LangId::Bildirim6, "Spammers tricked you."},
        {LangId::Bildirim7, "Need more money!!"},
        {LangId::Bildirim9, "Level UP"},
        {LangId::Bildirim10, "Trojan Found and Deleted"},
        {LangId::Bildirim14, "Game Created."},
        {LangId::Bildirim15, "Education Completed."},
        {LangId::Bildirim16, "HACKED!"},
        {LangId::Bildirim17, "Llama Gift Collected"},
        {LangId::Bildirim18, "Bitcoin Collected"},
        {LangId::Bildirim19, "Complete active job first."},
        {LangId::Bildirim20, "Cash Collected"},
        {LangId::Bildirim21, "Spammers Almost tricked you!"},
        {LangId::Guide6, "Llama Gift, Get your llama gift every hour. Hope you get lucky."},
        {LangId::Guide7, "Game Leaders, You can see the best 30 freelancers. Hope you can enter the rankings!"},
        {LangId::GuideMail2, "You must click to complete the task and fill the bar.  If you click on a series, you can increase the speed suddenly."},
        {LangId::GuideDans1, "Every click you did while you're dancing speeds up the in game time. A good way to earn faster if you have investments and games."},
        {LangId::Daystext, "DAY(S)"},
        {LangId::Leveltext, "LEVEL"},
        {LangId::ResetGameText, "Reset Game"},
        {LangId::LamaOduluYouWon, "YOU WON!!"},
        {LangId::Lamabirsaatsonra, "Next Lama is 1 hour later."},
        {LangId::BiriParaniCaliyor, "Someone is trying to hack you and get your money. Fight him and don't let the hack bar to fill. Click, click...."},
        {LangId::CoursesAndTrainingsText, "Courses & Trainings"},
        {LangId::HomeMap, "Home"},
        {LangId::ShopMap, "Shop"},
        {LangId::investMap, "Invest"},
        {LangId::ClubMap, "Club"},
        {LangId::CouponsSubtitle, "You can earn permanent strength by using coupons."},
        {LangId::UpgradeMoreDaily, "Earn +%10 more from all machines daily"},
        {LangId::GamesOyunismine, "What is the name of your new game?"},
        {LangId::GamesBaslat, "BUILD"},
        {LangId::ResetALL, "Are you sure you want to delete all your data?"},
        {LangId::Balonguidetitle, "Are you ready to discover new countries with hot air balloon?"},
    };
    const Lang& en = Lang::Of(Language::English);
    for (const auto& [id, text] : quoted) EXPECT_EQ(en.text(id), text) << Lang::Name(id);
}

TEST(LangTablesTest, NeedMoreMoneyInAllFourLanguages) {
    EXPECT_EQ(Lang::Of(Language::English).Bildirim7(), "Need more money!!");
    EXPECT_EQ(Lang::Of(Language::Turkish).Bildirim7(), "Daha çok para lazım!!");
    // Has two closing marks and no opening ones, which is why the Spanish punctuation test leaves
    // this entry out.
    EXPECT_EQ(Lang::Of(Language::Spanish).Bildirim7(), "Necesita mas dinero!!");
    EXPECT_EQ(Lang::Of(Language::Russian).Bildirim7(), "Нужно больше денег!!");
}

TEST(LangTablesTest, HackerMailKeepsItsCodeInEveryLanguage) {
    const std::string code = "%%#½25515A-SSV-SVVCL-GOVERMENT-SSL-663KK$$66+SS-H4CK // ";
    for (Language language : kLanguages) {
        const std::string& text = Lang::Of(language).BlackMaili_1_Yazi();
        // "½" takes two bytes, but size() and substr both count bytes, so the cut falls exactly
        // after the code.
        EXPECT_EQ(text.substr(0, code.size()), code) << static_cast<int>(language);
        // Something must follow the code, so a table holding the code alone fails.
        EXPECT_GT(text.size(), code.size());
    }
}

TEST(LangTablesTest, UpperFollowsTheLanguage) {
    const Lang& en = Lang::Of(Language::English);
    const Lang& tr = Lang::Of(Language::Turkish);
    const Lang& ru = Lang::Of(Language::Russian);
    const Lang& es = Lang::Of(Language::Spanish);
    EXPECT_EQ(en.Upper(en.UpgradeText()), "UPGRADE");
    EXPECT_EQ(en.Upper("bildirim"), "BILDIRIM");
    // The same input as the line above, but Turkish turns i into İ. That is one byte in and two
    // out, so Upper cannot work in place on a buffer of fixed length.
    EXPECT_EQ(tr.Upper("bildirim"), "BİLDİRİM");
    EXPECT_EQ(tr.Upper(tr.BuyandUpgrade()), "SATIN AL VE YÜKSELT");
    // The dotless ı becomes a plain I, from two bytes to one, so the result can also get shorter.
    EXPECT_EQ(tr.Upper("ığüşöç"), "IĞÜŞÖÇ");
    EXPECT_EQ(ru.Upper(ru.UpgradeText()), "УЛУЧШИТЬ");
    // In Unicode ё lies outside the run from а to я and its capital is a different distance away,
    // so it needs a case of its own.
    EXPECT_EQ(ru.Upper("ёлка и щётка"), "ЁЛКА И ЩЁТКА");
    EXPECT_EQ(es.Upper(es.BuyandUpgrade()), "COMPRAR Y MEJORAR");
    // Accented letters change while the opening question mark, also a two-byte character, stays as
    // it is.
    EXPECT_EQ(es.Upper("máquina, niño, ¿qué?"), "MÁQUINA, NIÑO, ¿QUÉ?");
    EXPECT_EQ(en.Upper("10% $50 ½"), "10% $50 ½");
    // Broken bytes pass through unchanged instead of being dropped.
    const std::string broken = std::string("a\xC3") + "b\xFF";
    // 0xC3 announces a two-byte character, but a plain b follows. That b must still be raised and
    // not swallowed. The literals are joined from pieces because a hex escape runs on through any
    // hex digits after it, B included.
    EXPECT_EQ(en.Upper(broken), std::string("A\xC3") + "B\xFF");
}

} // namespace
