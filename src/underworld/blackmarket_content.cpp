// content/blackmarket.json: the rows (positions 3 to 10 are the office items the market
// places) and the base prices and texts of the three upgrades.
#include "underworld/blackmarket_content.h"

#include "base/content_words.h"
#include "platform/content.h"
#include "underworld/BlackMarketitemShop.h"

namespace {

// JSON keys in the order of MarketUpgrade. The reader stores key i in upgrades[i] and the view
// looks entries up by the enum's value, so a change of order must be made in both places.
constexpr const char* kUpgradeNames[] = {"mail", "llama", "silicon"};
constexpr int kMaxPrice = 1000000;

// Fills r from one JSON row. Problems are recorded in file rather than returned, so the caller has
// to check file.ok() before it relies on the result. Positions count from 0.
void ReadRow(ie::ContentFile& file, const ie::ContentValue& row, int position, BlackMarketRowContent& r) {
    r.title = ReadLocalWords(file, row, "title");
    r.subtitle = ReadLocalWords(file, row, "subtitle");
    r.icon = file.Text(row, "icon");
    r.price = file.Int(row, "price", 1, kMaxPrice);
    // A missing flag means false; Has is asked first so that leaving it out is no error.
    r.item = file.Has(row, "item") && file.Bool(row, "item");
    r.dontForget = file.Has(row, "dontForget") && file.Bool(row, "dontForget");
    if (file.Has(row, "effects")) {
        const ie::ContentValue& effects = file.Object(row, "effects");
        for (const auto& [name, value] : effects.members()) {
            const auto effect = effects::FromName(name);
            // The clicker and spam-filter strengths belong to the shop's machines and programs.
            if (!effect || effects::SetsRatherThanAdds(*effect)) {
                file.Fail(effects, "unknown effect \"" + name + "\"");
                return;
            }
            r.effects.emplace_back(*effect, file.Int(effects, name.c_str(), 1, 100000));
        }
    }
    // The check below compares item and effects, which mean nothing once an earlier field has
    // failed.
    if (!file.ok()) return;
    // A row must deliver something: an office item only where a position places one.
    const bool places = BlackMarketitemShop::PlacesItem(position);
    if (r.item != places)
        file.Fail(row, places ? "positions 3 to 10 are office items: \"item\": true expected"
                              : "only positions 3 to 10 place an office item");
    else if (!r.item && r.effects.empty())
        file.Fail(row, "a row that is no office item needs at least one effect");
}

void ReadBlackMarket(ie::ContentFile& file, BlackMarketContent& c) {
    int position = 0;
    for (const ie::ContentValue& row : file.Array(file.root(), "rows").elements()) {
        // Stops at the first bad row, so later rows are not read after an error.
        if (!file.ok()) break;
        BlackMarketRowContent r;
        ReadRow(file, row, position++, r);
        c.rows.push_back(std::move(r));
    }
    // Positions start at 0, so reaching position 10 takes 11 rows.
    if (file.ok() && c.rows.size() <= static_cast<size_t>(BlackMarketitemShop::kLastItemPosition))
        file.Fail(file.Array(file.root(), "rows"), "at least 11 rows expected: positions 3 to 10 are the office items");
    // After an error the root only gives the reference something to bind to; the loop below does
    // not run then.
    const ie::ContentValue& upgrades = file.ok() ? file.Object(file.root(), "upgrades") : file.root();
    for (size_t i = 0; file.ok() && i < c.upgrades.size(); ++i) {
        const ie::ContentValue& u = file.Object(upgrades, kUpgradeNames[i]);
        // Checked before u is read, since the lookup of the upgrade's object may just have failed.
        if (!file.ok()) break;
        c.upgrades[i].title = ReadLocalWords(file, u, "title");
        c.upgrades[i].subtitle = ReadLocalWords(file, u, "subtitle");
        c.upgrades[i].icon = file.Text(u, "icon");
        c.upgrades[i].price = file.Int(u, "price", 1, kMaxPrice);
    }
}

// Ties the file name to its reader; the three functions below all go through this one slot.
ie::ContentSlot<BlackMarketContent> g_content{"blackmarket.json", ReadBlackMarket};

} // namespace

bool LoadBlackMarketContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_content.LoadText(json, sourceName, error);
}

bool LoadBlackMarketContent(std::string* error) { return g_content.Load(error); }

const BlackMarketContent& BlackMarketSettings() { return g_content.Get(); }
