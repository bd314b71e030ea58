// The black market: the entrance fee, the rows' prices and what they raise, the upgrades'
// price steps, the office items they place, and a restart in the middle of it all.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/EmailinboxState.h"
#include "base/Lang.h"
#include "base/Player.h"
#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "shop/SatinAlinanPaketler.h"
#include "support/text_layout.h"
#include "training/player_fixture.h"
#include "underworld/BlackMarketUpgrade.h"
#include "underworld/BlackMarketitemShop.h"
#include "underworld/blackmarket_content.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

// Plays the black market scene by tapping its buttons and checks BTC, static fields, stored
// integers and labels after each step. Open puts the balance and the paid entrance in place and
// loads the scene; the tests of the door load it themselves without that flag. Standalone builds a
// row or an upgrade outside the shipped list, so a test can choose its price. Tests that loop over
// cases call Fresh between them, because purchases stay in fields and store. The last test leaves
// the scene aside and feeds JSON text to the content loader.
class BlackMarket : public PlayerTest {
protected:
    // Balance and access flag have to be set before Load: a market loaded without the flag shows
    // its entrance button and not the goods.
    void Open(int btc) {
        GameManager::_Crystal = btc;
        EPP::SetInt("BlackMarketAccess", 1);
        Load("BlackMarket");
    }
    // Uses EXPECT and a null return because a fatal gtest assertion cannot be used in a function
    // that returns a value.
    BlackMarketitemShop* Row(int position) {
        ie::Node* n = Node("Row" + std::to_string(position));
        EXPECT_NE(n, nullptr) << position;
        return n ? n->GetBehaviour<BlackMarketitemShop>() : nullptr;
    }
    // Takes a path, so it can reach a button inside one row. A path that leads nowhere counts as
    // not shown.
    bool ShownAt(std::string_view path) {
        ie::Node* n = engine->FindPath(path);
        return n && n->activeInHierarchy();
    }
    // A row of the given kind on its own node in the scene, started.
    template <class T> T* Standalone(const std::string& name) {
        // The frame lets the new behaviour start first; a test sets the price and the other fields
        // after that.
        T* t = engine->sceneRoot().CreateChild(name)->AddBehaviour<T>();
        Frames(1);
        return t;
    }
};

// Every row's words, as drawn in each language, keep clear of the card's edge and of the
// upgrade buttons.
TEST_F(BlackMarket, TheRowsWordsKeepClearOfEdgesAndButtonsInEveryLanguage) {
    constexpr int kMinGap = 12;
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    // Gives the right edge of the drawn words in the parent's coordinates: a label at x 100 drawn
    // 250 wide ends at 350. It also fails on words that draw nothing or are wider than their own
    // node.
    auto drawnRight = [&](const ie::Label& l) {
        const int w = layout.DrawnWidth(l);
        EXPECT_GT(w, 0) << l.text;
        EXPECT_LE(w, l.node->size.x) << l.text;
        return l.node->pos.x + static_cast<float>(w);
    };
    layout.InEveryLanguage([&](int language) {
        // The scene is loaded again for each language, so the labels measured hold that language's
        // words.
        Open(0);
        for (size_t i = 0; i < BlackMarketSettings().rows.size(); ++i) {
            ie::Node* card = Row(static_cast<int>(i))->node();
            for (const char* part : {"Title", "Subtitle"}) {
                const ie::Label* l = card->FindChild(part)->As<ie::Label>();
                EXPECT_LE(drawnRight(*l), card->size.x - kMinGap) << language << ": " << l->text;
            }
        }
        for (const char* name : {"MailUpgrade", "LlamaUpgrade", "SiliconUpgrade"}) {
            ie::Node* row = Node(name);
            ASSERT_NE(row, nullptr) << name;
            // An upgrade has its button on the right, so the limit is the button's left edge and
            // not the card's.
            const float button = row->FindChild("Upgrade")->pos.x;
            for (const char* part : {"Title", "Subtitle"}) {
                const ie::Label* l = row->FindChild(part)->As<ie::Label>();
                EXPECT_LE(drawnRight(*l), button - kMinGap) << language << ": " << l->text;
            }
        }
    });
}

TEST_F(BlackMarket, TheRowsSpeakThePlayersLanguage) {
    struct Case {
        int language;
        const char* now; ///< after one mail upgrade
        const char* purchase;
    } cases[] = {{1, "Now : %10", "PURCHASE"},
                 {2, "Сейчас: 10%", "КУПИТЬ"},
                 {3, "Şu an: %10", "SATIN AL"},
                 {4, "Ahora: 10%", "COMPRAR"}};
    for (const Case& c : cases) {
        // Without a fresh state the mail upgrade bought for one language would still count in the
        // next, which would then show 20 instead of 10.
        Fresh();
        EPP::SetInt("OyunailkGirismi", 1); // past the first start, where all is English
        EPP::SetInt("Dilimiz", c.language);
        // Comes after the language is stored and before the scene is opened, so that the labels
        // are made in the chosen language.
        Lang::Get();
        Open(1000);
        Tap("MailUpgrade/Upgrade");
        EXPECT_EQ(LabelText("MailUpgrade/Now"), c.now) << c.language;
        EXPECT_EQ(LabelText("Row0/Buy/Text"), c.purchase) << c.language;
    }
}

TEST_F(BlackMarket, ExactlyTheFeeOpensTheMarketAndLeavesNothing) {
    struct Case {
        int btc;
        bool asked; ///< the confirmation opens
    };
    // The fee of 500 may take the last BTC: 500 is let in and leaves 0, while 499 is turned away.
    for (const Case c : {Case{500, true}, Case{499, false}, Case{2000, true}}) {
        Fresh();
        GameManager::_Crystal = c.btc;
        Load("BlackMarket");
        ASSERT_TRUE(Shown("EnterButton")) << "a closed market shows its door";
        // Cleared first, so that a 7 found later can only come from this tap.
        infoManager::infoNum = 0;
        Tap("EnterButton");
        EXPECT_EQ(Shown("areusure"), c.asked) << c.btc;
        if (!c.asked) {
            EXPECT_EQ(infoManager::infoNum, 7);
            EXPECT_EQ(GameManager::_Crystal, c.btc);
            continue;
        }
        Tap("AreusureYES");
        Frames(1);
        EXPECT_EQ(GameManager::_Crystal, c.btc - 500);
        EXPECT_EQ(EPP::GetInt("CRYSTAL"), c.btc - 500);
        EXPECT_EQ(EPP::GetInt("BlackMarketAccess"), 1);
        EXPECT_EQ(engine->sceneName(), "BlackMarket");
        EXPECT_TRUE(Shown("MarketList")) << "the goods are shown at once";
        EXPECT_FALSE(Shown("EnterButton"));
    }
}

TEST_F(BlackMarket, TheFeeIsCheckedAgainAtConfirmation) {
    GameManager::_Crystal = 600;
    Load("BlackMarket");
    Tap("EnterButton");
    ASSERT_TRUE(Shown("areusure"));
    // 600 was enough to open the panel and 450 is not enough to pay, so the confirmation must
    // refuse by itself, with nothing taken and no access stored.
    GameManager::_Crystal = 450; // spent elsewhere while the panel was open
    infoManager::infoNum = 0;
    Tap("AreusureYES");
    Frames(1);
    EXPECT_EQ(GameManager::_Crystal, 450);
    EXPECT_EQ(EPP::GetInt("BlackMarketAccess"), 0);
    EXPECT_EQ(infoManager::infoNum, 7);
    Tap("AreusureNO");
    EXPECT_FALSE(Shown("areusure"));
}

// The two kinds treat an exact balance differently: at 100 BTC a row priced 100 refuses, while an
// upgrade priced 100 sells and leaves 0.
TEST_F(BlackMarket, ARowNeedsMoreThanItsPriceAndAnUpgradeItsPrice) {
    Open(100);
    auto* row = Standalone<BlackMarketitemShop>("PricedRow");
    row->BtcFiyat = 100;
    row->effects = {{ShopEffect::charspeed, 2}};
    infoManager::infoNum = 0;
    row->SatinAlButton();
    EXPECT_EQ(GameManager::_Crystal, 100);
    EXPECT_EQ(Player::charspeed, 0);
    EXPECT_EQ(infoManager::infoNum, 7);

    auto* up = Standalone<BlackMarketMailKazanc>("PricedUpgrade");
    up->BtcFiyat = 100;
    // The price in force is derived from the base price, so it has to be worked out again after
    // BtcFiyat changes; at level 0 the two are equal.
    up->GuncelVeri();
    ASSERT_EQ(up->SuankiFiyat, 100);
    up->Upgradeit();
    EXPECT_EQ(GameManager::_Crystal, 0);
    EXPECT_EQ(EPP::GetInt("MarketMailUpgrade"), 1);

    GameManager::_Crystal = 101;
    // Calls the method and not a button, since a refused purchase locks the button of a market row
    // until the next visit. 101 is the smallest balance that buys, and it leaves 1.
    row->SatinAlButton();
    EXPECT_EQ(GameManager::_Crystal, 1);
    EXPECT_EQ(Player::charspeed, 2);
    EXPECT_EQ(EPP::GetInt("CharSpeed"), 2);
}

// Prices grow from the base in whole BTC. For mail at level 2 the base 50 and divisor 22 give 50 +
// 100 / 22 = 54, the fraction dropped; silicon climbs faster, by 5 a level.
TEST_F(BlackMarket, UpgradePricesRiseByTheirDivisor) {
    struct Case {
        const char* row;
        MarketUpgrade kind;
        int prices[3];
        int percents[3]; ///< shown after each purchase
    };
    const Case cases[] = {
        {"MailUpgrade", MarketUpgrade::Mail, {50, 52, 54}, {10, 20, 30}},
        {"LlamaUpgrade", MarketUpgrade::Llama, {50, 52, 54}, {10, 20, 30}},
        {"SiliconUpgrade", MarketUpgrade::Silicon, {50, 55, 60}, {3, 6, 9}},
    };
    for (const Case& c : cases) {
        Fresh();
        Open(1000);
        auto* up = Node(c.row)->GetBehaviour<BlackMarketUpgrade>();
        // The price table holds for a base of 50 only, so a changed content file stops the test
        // here with a clear reason.
        ASSERT_EQ(up->BtcFiyat, 50) << "the shipped base price";
        int btc = 1000;
        for (int level = 0; level < 3; ++level) {
            EXPECT_EQ(up->SuankiFiyat, c.prices[level]) << c.row << " level " << level;
            EXPECT_EQ(LabelText(std::string(c.row) + "/Upgrade/Price"), std::to_string(c.prices[level]) + " BTC");
            Tap(std::string(c.row) + "/Upgrade");
            // A purchase costs the price shown before the tap, not the raised one after it: mail
            // takes 50, 52 and 54, which leaves 844 of 1000.
            btc -= c.prices[level];
            EXPECT_EQ(GameManager::_Crystal, btc);
            EXPECT_EQ(up->SuankiUpg, level + 1);
            EXPECT_EQ(LabelText(std::string(c.row) + "/Now"), "Now : %" + std::to_string(c.percents[level]));
        }
    }
    // These lines rely on silicon being the last case, as Fresh clears the levels between cases.
    // Three levels at 3 percent make 9.
    EXPECT_EQ(GameManager::MarketSliconUpgrade, 3) << "the Valley reads the level at once";
    EXPECT_EQ(GameManager::MarketSliconBirim, 9);
    EXPECT_EQ(EPP::GetInt("MarketSiliconUpgrade"), 3);
    EXPECT_EQ(BlackMarketUpgrade::Price(50, 2, 22), 54);
}

TEST_F(BlackMarket, AnUpgradeShortOfBtcChangesNothing) {
    // One BTC below the first price of 50.
    Open(49);
    infoManager::infoNum = 0;
    Tap("LlamaUpgrade/Upgrade");
    EXPECT_EQ(GameManager::_Crystal, 49);
    EXPECT_EQ(EPP::GetInt("MarketLamaUpgrade"), 0);
    EXPECT_EQ(GameManager::MarketLamaBirim, 0);
    EXPECT_EQ(infoManager::infoNum, 7);

    // A level so high that the 32-bit price wraps below zero never pays the player.
    EPP::SetInt("MarketLamaUpgrade", 1000000000);
    Load("BlackMarket");
    auto* up = Node("LlamaUpgrade")->GetBehaviour<BlackMarketUpgrade>();
    // Makes sure the price really has wrapped: 50 times a billion does not fit in 32 bits. With a
    // large positive price the refusal below would prove nothing.
    ASSERT_LT(up->SuankiFiyat, 1);
    Tap("LlamaUpgrade/Upgrade");
    EXPECT_EQ(GameManager::_Crystal, 49);
    EXPECT_EQ(EPP::GetInt("MarketLamaUpgrade"), 1000000000);
}

TEST_F(BlackMarket, TheShopsDroneWinsUntilTheMarketsIsPlacedAgain) {
    Open(5000);
    Tap("Row5/Buy");
    EXPECT_EQ(itemSahneAyarlamasi::Drone, 3);
    EXPECT_EQ(EPP::GetInt("AlinanBlackEsyaNo5"), 1);
    EXPECT_FALSE(ShownAt("Row5/Buy")) << "bought once";
    ASSERT_TRUE(ShownAt("Row5/PlaceAgain"));

    // The shop and the market write the same office field and key, so the later choice wins; the
    // market's purchase mark stays, which is why its drone can be placed again.
    SatinAlinanPaketler::ChooseItem(13); // the shop's second drone
    EXPECT_EQ(itemSahneAyarlamasi::Drone, 2);
    EXPECT_EQ(EPP::GetInt("itemDrone"), 2);

    const int btc = GameManager::_Crystal;
    Tap("Row5/PlaceAgain");
    EXPECT_EQ(itemSahneAyarlamasi::Drone, 3);
    EXPECT_EQ(EPP::GetInt("itemDrone"), 3);
    EXPECT_EQ(GameManager::_Crystal, btc) << "placing again is free";
}

TEST_F(BlackMarket, EachItemPositionPlacesItsVariantAndOthersNothing) {
    struct Case {
        int position;
        int* level;
        int value;
        const char* key;
    };
    using I = itemSahneAyarlamasi;
    // Each case points at the static field its position writes. Positions 5 and 8 share the drone
    // field with levels 3 and 4, so the value is checked right after each placing.
    const Case cases[] = {{3, &I::uzaytemasi, 1, "itemUzayTema"}, {4, &I::buzdolabi, 2, "itemDolap"},
                          {5, &I::Drone, 3, "itemDrone"},         {6, &I::kulaklik, 2, "itemKulaklik"},
                          {7, &I::tatil, 2, "itemTatil"},         {8, &I::Drone, 4, "itemDrone"},
                          {9, &I::masa, 2, "itemMasa"},           {10, &I::minivan, 7, "itemMinivan"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(BlackMarketitemShop::PlaceItem(c.position));
        EXPECT_EQ(*c.level, c.value) << c.position;
        EXPECT_EQ(EPP::GetInt(c.key), c.value) << c.position;
    }

    // Clears the levels placed above; otherwise the closing loop would find them and not the zeros
    // it expects.
    Fresh();
    Open(1000);
    // Two positions below the range 3 to 10 and two above it. The purchase still goes through,
    // with 10 BTC taken and the row marked bought, but no office field changes.
    for (int position : {1, 2, 11, 14}) { // (0 always reads as bought: every item row marks it)
        auto* row = Standalone<BlackMarketitemShop>("Odd" + std::to_string(position));
        row->Esyadir = true;
        row->programNo = position;
        row->BtcFiyat = 10;
        // Standalone has already run a frame with the default number, so Start is repeated to make
        // the row take up its own position.
        row->Start();
        const int btc = GameManager::_Crystal;
        row->SatinAlButton();
        EXPECT_EQ(GameManager::_Crystal, btc - 10);
        EXPECT_EQ(EPP::GetInt("AlinanBlackEsyaNo" + std::to_string(position)), 1) << "marked bought";
        row->SatinAlButton();
        EXPECT_EQ(GameManager::_Crystal, btc - 10) << "bought once";
    }
    using I = itemSahneAyarlamasi;
    for (int level : {I::pckasasi, I::minivan, I::ekran, I::Drone, I::tatil, I::hosting, I::fiber, I::uydu, I::buzdolabi,
                      I::kulaklik, I::hackbox, I::masa, I::balon, I::uzaytemasi})
        EXPECT_EQ(level, 0) << "a position outside 3 to 10 places nothing";
}

// Rows that are not office items are never marked as bought: the inbox row adds 3 each time, so
// two taps give 6 in the field and in the store.
TEST_F(BlackMarket, RepeatableRowsAddEachTimeAndShowTheBubble) {
    Open(1000);
    for (int i = 1; i <= 2; ++i) {
        Tap("Row11/Buy"); // the inbox row
        EXPECT_EQ(EmailinboxState::ekstraemail, 3 * i);
        EXPECT_EQ(EPP::GetInt("EkstraEmail"), 3 * i);
    }
    EXPECT_NE(Node("Row11")->FindDescendant("Bubble"), nullptr) << "a purchase shows the bubble";
    Tap("Row12/Buy"); // jail tolerance: stored only
    EXPECT_EQ(EPP::GetInt("HackYakalanma"), 2);
    Tap("Row2/Buy"); // security and hacking
    EXPECT_EQ(GameManager::Securityyuzdesi, 5);
    EXPECT_EQ(Player::HackSkill, 2);
}

TEST_F(BlackMarket, AFailedPurchaseLocksTheRowUntilTheNextVisit) {
    Open(20);
    Tap("Row0/Buy");
    EXPECT_FALSE(CanTap("Row0/Buy"));
    // The new balance comes together with a new load of the scene, which is what brings the button
    // back.
    GameManager::_Crystal = 1000;
    Load("BlackMarket");
    EXPECT_TRUE(CanTap("Row0/Buy"));
}

// Covers one purchase of each kind, an office item, a skill row and two upgrades, since each
// reaches its fields by its own stored keys. The price of 52 at the end shows that mail came back
// at level 1.
TEST_F(BlackMarket, ARestartKeepsEverythingBought) {
    Open(3000);
    Tap("Row9/Buy");           // the hacker desk
    Tap("Row0/Buy");           // +2 speed
    Tap("MailUpgrade/Upgrade"); // 50 BTC
    Tap("SiliconUpgrade/Upgrade");
    const int btc = GameManager::_Crystal;
    Frames(1);
    Restart();
    EXPECT_EQ(GameManager::_Crystal, btc);
    EXPECT_EQ(itemSahneAyarlamasi::masa, 2) << "the office reads its items after a restart";
    EXPECT_EQ(Player::charspeed, 2);
    EXPECT_EQ(GameManager::MarketMailBirim, 10);
    EXPECT_EQ(GameManager::MarketSliconUpgrade, 1);
    Load("BlackMarket");
    EXPECT_TRUE(Shown("MarketList")) << "the fee is paid once";
    EXPECT_TRUE(ShownAt("Row9/PlaceAgain"));
    EXPECT_EQ(LabelText("MailUpgrade/Upgrade/Price"), "52 BTC");
}

TEST(BlackMarketContent, ABadFileNamesTheField) {
    // Left open on purpose, without its closing brace, so that each variant can add its own price
    // and effects.
    const std::string row = R"({"title":{"en":"a","ru":"a","tr":"a","es":"a"},"subtitle":{"en":"a","ru":"a","tr":"a","es":"a"},"icon":"key",)";
    const std::string skill = row + R"("price":10,"effects":{"hack":1}})";
    const std::string item = row + R"("price":10,"item":true})";
    const std::string upgrade = R"({"title":{"en":"a","ru":"a","tr":"a","es":"a"},"subtitle":{"en":"a","ru":"a","tr":"a","es":"a"},"icon":"key","price":50})";
    const std::string upgrades = R"("upgrades":{"mail":)" + upgrade + ",\"llama\":" + upgrade + ",\"silicon\":" + upgrade + "}";
    // Builds twelve rows: skills at 0 to 2, the first argument at 3, items at 4 to 10 and the
    // second argument at 11. Items belong at 3 to 10, so the arguments test both edges of that
    // range.
    auto rows = [&](const std::string& at3, const std::string& at11) {
        std::string list = skill + "," + skill + "," + skill + "," + at3;
        for (int i = 4; i <= 10; ++i) list += "," + item;
        return "{\"rows\":[" + list + "," + at11 + "]," + upgrades + "}";
    };
    const std::string good = rows(item, skill);
    std::string error;
    // The sound text has to load first; only then does a refusal below come from the one thing
    // changed in it.
    ASSERT_TRUE(LoadBlackMarketContentText(good, "blackmarket.json", &error)) << error;
    const std::pair<std::string, std::string> bad[] = {
        {"{}", "rows"},
        {"{\"rows\":[" + skill + "]," + upgrades + "}", "at least 11 rows"},
        {rows(skill, skill), "rows[3]"},
        {rows(item, item), "rows[11]"},
        {rows(item, row + R"("price":10})"), "needs at least one effect"},
        {rows(item, row + R"("price":10,"effects":{"autoClick":1}})"), "unknown effect \"autoClick\""},
        {rows(item, row + R"("price":0,"effects":{"hack":1}})"), "rows[11].price"},
        {rows(item, skill).substr(0, good.find("\"silicon\"")) + "\"x\":1}}", "upgrades.silicon"},
    };
    for (const auto& [json, mentions] : bad) {
        // The message is emptied for each case, so an earlier one cannot satisfy the searches for
        // the file and the field.
        error.clear();
        EXPECT_FALSE(LoadBlackMarketContentText(json, "blackmarket.json", &error)) << mentions;
        EXPECT_NE(error.find("blackmarket.json"), std::string::npos) << error;
        EXPECT_NE(error.find(mentions), std::string::npos) << error;
    }
    ASSERT_TRUE(LoadBlackMarketContent(&error)) << "the shipped file: " << error;
}

} // namespace
