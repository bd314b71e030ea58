// The shop: prices by country, price texts, buying each kind, the use check of items and
// machines, the header, the office's time packs and mail booster, and the skins.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/Player.h"
#include "base/itemSahneAyarlamasi.h"
#include "core/GameManager.h"
#include "core/GunUpgrade.h"
#include "core/GunveSaat.h"
#include "shop/MarketSelections.h"
#include "shop/SatinAlinanPaketler.h"
#include "shop/office_sales.h"
#include "shop/shop.h"
#include "support/text_layout.h"
#include "training/player_fixture.h"

using player_test::EPP;
using player_test::PlayerTest;

namespace {

// Drives the shop and office scenes the way a player would: a test seeds money, BTC or stored
// values, loads a scene, taps nodes by name, then reads the result back. Results are checked in up
// to three places: the live statics, the EPP store and the label texts. Seeding comes before Load,
// and a test that changes the balance for a second try loads the scene again. The helpers here
// address shop cards by page, counted from 1, and entry, counted from 0. The office tests at the
// end need none of them and use a bare fixture.
class Shop : public PlayerTest {
protected:
    // A missing card is recorded as a failure but does not stop the test, so a caller must check
    // the result for null before using it.
    SatinAlinanPaketler* Entry(int page, int n) {
        ie::Node* p = Node("ShopPage" + std::to_string(page)); // hidden pages too
        ie::Node* e = p ? p->FindChild("Entry" + std::to_string(n)) : nullptr;
        EXPECT_NE(e, nullptr) << page << " " << n;
        return e ? e->GetBehaviour<SatinAlinanPaketler>() : nullptr;
    }
    void OpenTab(int page) { Tap("Tab" + std::to_string(page)); }
    // A path that does not exist also gives false, so this suits checks that something is shown,
    // not that it is hidden.
    bool ShownAt(std::string_view path) {
        ie::Node* n = engine->FindPath(path);
        return n && n->activeInHierarchy();
    }
};

TEST_F(Shop, AfterOneTripEveryMoneyPriceDoublesAndMachinePricesStay) {
    for (int place : {0, 1}) {
        Fresh();
        GameManager::_MapPlace = place;
        Load("eShop");
        for (int page = 1; page <= 4; ++page) {
            OpenTab(page);
            // Tabs and page nodes count from 1 but the settings from 0: page 4 reads pages[3].
            const auto& entries = ShopSettings().pages[static_cast<size_t>(page - 1)];
            // An empty list would let the loop below pass without comparing a single price.
            ASSERT_FALSE(entries.empty()) << page;
            for (size_t i = 0; i < entries.size(); ++i) {
                // A card priced 500 must read 500 at place 0 and 1000 at place 1; on page 4, which
                // is paid in BTC, it stays 500 at both.
                const int64_t expected = page == 4 ? entries[i].price : entries[i].price * (place + 1);
                SatinAlinanPaketler* entry = Entry(page, static_cast<int>(i));
                ASSERT_NE(entry, nullptr);
                EXPECT_EQ(entry->GuncelFiyat, expected) << "page " << page << " entry " << i;
            }
        }
    }
}

TEST_F(Shop, PriceTextsCutTheDottedPrice) {
    struct Case {
        int64_t price;
        const char* money;
    } cases[] = {{999, "$999"},
                 {1000000, "$1.000.000"},
                 {1000001, "$1.000 M"},
                 {12345678, "$12.34 M"},
                 {2500000000LL, "$2.50 B"},
                 {7000000000000LL, "$7.00 T"}};
    // Up to and including one million the full dotted price is shown. Above that the dotted text
    // is cut, not rounded: 12.345.678 keeps its first five characters, giving 12.34 M, where
    // rounding would give 12.35.
    for (const Case& c : cases) EXPECT_EQ(SatinAlinanPaketler::MoneyPriceText(c.price), c.money) << c.price;
    EXPECT_EQ(SatinAlinanPaketler::BtcPriceText(15000), "15.000 Btc");
    // This variant adds no dollar sign, and exactly one million stays plain digits without dots.
    EXPECT_EQ(GenelShoppingRules::MoneyText(1000000), "1000000");
    // The fraction and the last digits are dropped: 1234567.9 gives 1.234, not 1.235.
    EXPECT_EQ(GenelShoppingRules::MoneyText(1234567.9), "1.234 M");
    EXPECT_EQ(GenelShoppingRules::MoneyText(5e9), "5.00 B");
}

TEST_F(Shop, BuyingItemTwentyUsesItAndTurnsItemNineteenBackToChoose) {
    GameManager::_Para = 1e9;
    EPP::SetInt("AlinanEsyaNo19", 1); // item 19 owned and in use
    // Ownership and use are separate values: the flag above marks item 19 as bought, while hackbox
    // 2 is what makes it the one in use. Item 20 corresponds to 3.
    itemSahneAyarlamasi::hackbox = 2;
    Load("eShop");
    OpenTab(3);
    EXPECT_EQ(LabelText("ShopPage3/Entry19/Choose/Text"), "USING");
    Tap("ShopPage3/Entry20/Buy");
    EXPECT_EQ(itemSahneAyarlamasi::hackbox, 3);
    EXPECT_EQ(EPP::GetInt("itemHackBox"), 3);
    EXPECT_EQ(EPP::GetInt("AlinanEsyaNo20"), 1);
    EXPECT_EQ(LabelText("ShopPage3/Entry20/Choose/Text"), "USING");
    // The bought card changes its text at once, but the card that lost its place is given a second
    // to notice, so the wait runs slightly longer than that.
    Wait(1.1);
    EXPECT_EQ(LabelText("ShopPage3/Entry19/Choose/Text"), "CHOOSE") << "within a second";
    // Item 19 is still owned, so it can be put back in use through Choose instead of Buy.
    Tap("ShopPage3/Entry19/Choose");
    EXPECT_EQ(itemSahneAyarlamasi::hackbox, 2);
    EXPECT_EQ(LabelText("ShopPage3/Entry19/Choose/Text"), "USING");
}

TEST_F(Shop, MoneyPurchasesNeedMoreThanThePriceAndPayTheirRewards) {
    // The raw price is used as the amount to pay, which holds only at place 0, where the price
    // factor is 1.
    const auto& program = ShopSettings().pages[1][0];
    GameManager::_Para = static_cast<double>(program.price); // exactly the price is not enough
    Load("eShop");
    OpenTab(2);
    Tap("ShopPage2/Entry0/Buy");
    EXPECT_EQ(EPP::GetInt("AlinanProgramNo0"), 0);
    EXPECT_FALSE(CanTap("ShopPage2/Entry0/Buy")) << "locked until the next visit";
    EXPECT_EQ(GameManager::_Reputation, 0);

    // One above the price is the smallest whole amount that buys, and it leaves a balance of
    // exactly 1. The scene is loaded again because the refused tap locked the button.
    GameManager::_Para = static_cast<double>(program.price) + 1;
    Load("eShop");
    OpenTab(2);
    // Taken before the purchase, so the reward is checked as a gain of 5 whatever skill the player
    // starts with.
    const int webBefore = Player::WebDesignSkill;
    Tap("ShopPage2/Entry0/Buy");
    EXPECT_EQ(EPP::GetInt("AlinanProgramNo0"), 1);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1);
    EXPECT_EQ(Player::WebDesignSkill, webBefore + 5);
    EXPECT_EQ(EPP::GetInt("WebDesignSkill"), webBefore + 5);
    EXPECT_EQ(GameManager::_Reputation, 80);
    EXPECT_TRUE(ShownAt("ShopPage2/Entry0/Purchased"));
    // A fresh load rebuilds the card, so the lock seen here is not just left over from the tap
    // above.
    Load("eShop");
    OpenTab(2);
    EXPECT_FALSE(CanTap("ShopPage2/Entry0/Buy")) << "a program is bought once";
}

TEST_F(Shop, AMachineCostsBtcAndItsEffectsCountOnceHoweverOftenChosen) {
    GameManager::_Crystal = 5000;
    Load("eShop");
    OpenTab(4);
    Tap("ShopPage4/Entry1/Buy"); // machine 2: 900 BTC, clicker strength 2
    // 5000 - 900 = 4100. The machine number is the entry index plus one, so Entry1 must set
    // Machines to 2.
    EXPECT_EQ(GameManager::_Crystal, 4100);
    EXPECT_EQ(itemSahneAyarlamasi::Machines, 2);
    EXPECT_EQ(EPP::GetInt("itemMachines"), 2);
    EXPECT_EQ(Player::AutoClickerSkill, 2);
    Tap("ShopPage4/Entry0/Buy"); // machine 1
    // The weaker machine replaces the stronger one's effect: the strength falls from 2 to 1 and
    // does not become 3.
    EXPECT_EQ(Player::AutoClickerSkill, 1);
    Wait(1.1);
    EXPECT_EQ(LabelText("ShopPage4/Entry1/Choose/Text"), "CHOOSE");
    // Were the strength added at each tap, three taps would take it from 1 to 7.
    for (int i = 0; i < 3; ++i) Tap("ShopPage4/Entry1/Choose");
    EXPECT_EQ(Player::AutoClickerSkill, 2) << "set, not added";
    EXPECT_EQ(LabelText("ShopPage4/Entry1/Choose/Text"), "USING");
}

TEST_F(Shop, ABoostCanBeBoughtAgainAndShowsThePurchasedPopup) {
    GameManager::_Para = 1e6;
    Load("eShop");
    // No tab is opened first, as page 1 is the one showing after a load.
    Tap("ShopPage1/Entry0/Buy");
    Tap("ShopPage1/Entry0/Buy");
    // Repeated boosts add up, unlike a machine's strength, which is replaced.
    EXPECT_EQ(Player::charspeed, 2);
    EXPECT_EQ(EPP::GetInt("CharSpeed"), 2);
    EXPECT_TRUE(ShownAt("ShopPage1/Entry0/PurchasedShop"));
}

TEST_F(Shop, TheHeaderFollowsMoneyAndBtc) {
    // The smallest whole amount that takes the short form, so the header must follow the same rule
    // as the price texts.
    GameManager::_Para = 1000001;
    GameManager::_Crystal = 77;
    Load("eShop");
    EXPECT_EQ(LabelText("PARA"), "$1.000 M");
    EXPECT_EQ(LabelText("BTC"), "77");
}

// A card's name and effects, as drawn in each language, stay inside the card with room to
// spare on the right: a long word must not run up to the card's edge.
TEST_F(Shop, EveryCardsWordsKeepClearOfItsEdgeInEveryLanguage) {
    constexpr int kMinGap = 12;
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    layout.InEveryLanguage([&](int language) {
        // Loaded inside the callback so that the cards are built while that language is set.
        Load("eShop");
        for (int page = 1; page <= 4; ++page) {
            const auto& entries = ShopSettings().pages[static_cast<size_t>(page - 1)];
            for (size_t i = 0; i < entries.size(); ++i) {
                // Node also finds hidden pages, so the cards are measured without opening their
                // tabs.
                ie::Node* card = Node("ShopPage" + std::to_string(page))->FindChild("Entry" + std::to_string(i));
                ASSERT_NE(card, nullptr);
                for (const char* part : {"Title", "Subtitle"}) {
                    const ie::Label* label = card->FindChild(part)->As<ie::Label>();
                    if (label->text.empty()) continue; // an item with no effect to list
                    const int drawn = layout.DrawnWidth(*label);
                    // A width of 0 would slip under both limits below, so text that was not drawn
                    // has to fail here.
                    ASSERT_GT(drawn, 0) << language << " " << part << " of " << page << "/" << i;
                    EXPECT_LE(drawn, label->node->size.x) << language << ": " << label->text;
                    // The end of the drawn words counts, not the label's box: on a card 300 wide,
                    // a label starting at 100 may draw at most 188.
                    EXPECT_LE(label->node->pos.x + static_cast<float>(drawn), card->size.x - kMinGap)
                        << language << ": " << label->text;
                }
            }
        }
    });
}

// The five tabs' words are drawn at one size in each language, none squeezed smaller than
// its neighbours, and each fits its tab on one line.
TEST_F(Shop, TheTabsWordsShareOneSizeInEveryLanguage) {
    game_test::TextLayout layout;
    ASSERT_TRUE(layout.ok());
    layout.InEveryLanguage([&](int language) {
        Load("eShop");
        // Both start beyond the expected sizes, from opposite ends, so the first tab sets the two
        // of them and any later difference pulls them apart.
        int smallest = 1000, largest = 0;
        for (int k = 1; k <= 5; ++k) {
            const ie::Label* l = Node("Tab" + std::to_string(k))->FindChild("Text")->As<ie::Label>();
            EXPECT_TRUE(layout.OneLineInside(*l)) << language << ": " << l->text;
            const int size = layout.DrawnSize(*l);
            smallest = std::min(smallest, size);
            largest = std::max(largest, size);
        }
        EXPECT_EQ(largest, smallest) << "language " << language;
    });
}

TEST_F(Shop, SkinsAreBoughtOnceWithBtcAndThenChosen) {
    // Enough for the skin at 200 but not for the one at 300, so one balance covers both a refusal
    // and a purchase.
    GameManager::_Crystal = 250;
    Load("eShop");
    OpenTab(5);
    EXPECT_EQ(LabelText("Skin1/Price"), "200 BTC");
    Tap("Skin2"); // 300 BTC: refused
    EXPECT_EQ(EPP::GetInt("Char2SatinAlindi"), 0);
    EXPECT_EQ(GameManager::_Crystal, 250);
    Tap("Skin1");
    EXPECT_EQ(GameManager::_Crystal, 50);
    EXPECT_EQ(EPP::GetInt("Char1SatinAlindi"), 1);
    EXPECT_EQ(EPP::GetInt("AktifChar"), 1);
    EXPECT_EQ(LabelText("Skin1/Price"), "PURCHASED");
    // Switching away first makes the next tap a real choice. The 50 BTC left could not pay 200
    // again, so that tap works only because the skin is owned.
    Tap("Skin0");
    EXPECT_EQ(EPP::GetInt("AktifChar"), 0);
    Tap("Skin1");
    EXPECT_EQ(GameManager::_Crystal, 50) << "owned: chosen for free";
    EXPECT_EQ(EPP::GetInt("AktifChar"), 1);
}

class OfficeSales : public PlayerTest {};

TEST_F(OfficeSales, TheTimePackPanelOpensBelowLevelThreeOnly) {
    struct Case {
        int level;
        bool opens;
    } cases[] = {{0, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        Fresh();
        // Stored before the load so the office starts at this level; 2 and 3 are the two sides of
        // the limit.
        EPP::SetInt("ZmnTommy", c.level);
        Load("Sahne");
        Tap("TimerButton");
        EXPECT_EQ(Shown("ShopTimePacks"), c.opens) << c.level;
    }
}

TEST_F(OfficeSales, ATimePackRaisesTheDaySpeedOncePerShowing) {
    // The pack takes both currencies: 5,000,000 of the money and 1500 of the BTC, leaving
    // 1,000,000 and 500.
    GameManager::_Para = 6000000;
    EPP::SetInt("CRYSTAL", 2000); // the office reads BTC from the store
    Load("Sahne");
    Tap("TimerButton");
    EXPECT_EQ(LabelText("yuzde"), "%20 SPEED");
    Tap("TimePackBuy");
    EXPECT_EQ(EPP::GetInt("ZmnTommy"), 1);
    EXPECT_EQ(GunUpgrade::Gunxnow, 1);
    EXPECT_DOUBLE_EQ(GameManager::_Para, 1000000);
    EXPECT_EQ(GameManager::_Crystal, 500);
    // The panel closes with the purchase, so a further pack means opening it again.
    EXPECT_FALSE(Shown("ShopTimePacks"));
}

TEST_F(OfficeSales, TheMailBoosterCosts150UpToLevelTenAnd15ALevelAfter) {
    struct Case {
        int level, price;
    } cases[] = {{1, 150}, {10, 150}, {11, 165}, {20, 300}};
    // The two rules meet without a jump: 15 x 10 is already 150, and level 11 gives 15 x 11 = 165.
    for (const Case& c : cases) EXPECT_EQ(MailBoosterSatinAl::PriceAt(c.level), c.price) << c.level;

    // The first level whose price differs from the flat 150, so the label and the charge (200 -
    // 165 = 35) show that the level is taken into account.
    GameManager::_Level = 11;
    EPP::SetInt("CRYSTAL", 200);
    Load("Sahne");
    Tap("BoosterButton");
    ASSERT_TRUE(Shown("MailBoosterSatinAl"));
    EXPECT_EQ(LabelText("BoosterBuy/Text"), "165 btc");
    Tap("BoosterBuy");
    EXPECT_EQ(GameManager::_Crystal, 35);
    EXPECT_TRUE(GunveSaat::MailBoosterActive);
    EXPECT_FALSE(Shown("MailBoosterSatinAl"));
    EXPECT_TRUE(Shown("timeBack"));
}

} // namespace
