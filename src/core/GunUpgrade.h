// The day-speed upgrade: each level, bought with BTC, shortens the game day. The panel's
// controller; its base price comes from content/clock.json.
#pragma once

#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/node.h"
#include "platform/widgets.h"

#define IE_GUNUPGRADE_FIELDS(X)                          \
    X(int, Gunxnow, 0) /* day-speed level; "ZmnTommy" */

class GunUpgrade : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_GUNUPGRADE_FIELDS)
    static constexpr int kMaxLevel = 4;

    // The content of clock.json: the base price, and the shop's mail booster (how long it
    // runs and what it adds to each mail-job tap). Load fails with a message naming the
    // file and the field, and then changes nothing.
    struct Content {
        int dayUpgradeBasePrice = 50; ///< BTC, 1 to 1000000
        float boosterSeconds = 120;   ///< "mailBooster.seconds", 1 to 3600
        int boosterTapBonus = 10;     ///< "mailBooster.tapBonus", 0 to 1000000
        int boosterTapBonusPerLevel = 2; ///< "mailBooster.tapBonusPerLevel", 0 to 10000
    };
    static bool LoadContent(std::string* error);
    static bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
    static const Content& LoadedContent();
    static int ContentBasePrice() { return LoadedContent().dayUpgradeBasePrice; }

    // Price of the level after `level`: base + base x level x level.
    static int Price(int base, int level);

    int baslangicucreti = 50;       ///< base price in BTC
    int fiyat = 0;                  ///< price of the next level
    ie::Label* _gunX = nullptr;     ///< the level bought, "2x"
    ie::Label* _fiyat = nullptr;    ///< the price, "250 Btc", or "MAX"
    ie::Node* OpenUpg = nullptr;    ///< the panel

    void Start() override;

    void DayUpgrade(); ///< buys the next level when affordable
    void OpenNow();    ///< shows the panel (below the top level) or hides it

private:
    void ShowLabels();
};
