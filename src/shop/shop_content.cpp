// content/shop.json: the coupon rows, the shop's four pages and the skins, checked at start.
#include <string>

#include "base/content_words.h"
#include "platform/content.h"
#include "shop/shop.h"

namespace {
// The index of a name here is the slot in couponRows, which the coupon screen reads by CouponKind.
// Changing the order would swap the rows' prices.
constexpr const char* kKindNames[] = {"mail", "freelancer", "invest", "reputation", "coupon", "game"};
// Runs parallel to kPageKinds and to ShopContent::pages: one index gives the array's name in the
// file, the kind of its entries and the page they go to.
constexpr const char* kPageNames[] = {"boosts", "programs", "items", "machines"};
constexpr EntryKind kPageKinds[] = {EntryKind::Boost, EntryKind::Program, EntryKind::Item, EntryKind::Machine};

void ReadEntry(ie::ContentFile& file, const ie::ContentValue& row, EntryKind kind, ShopEntryContent& e) {
    e.kind = kind;
    e.title = ReadLocalWords(file, row, "title");
    e.icon = file.Text(row, "icon");
    // The lower bound of 1 rules out free entries. The upper bound is 10^9 for a machine, priced
    // in BTC, and 10^15 for the kinds priced in money.
    e.price = file.Int64(row, "price", 1, kind == EntryKind::Machine ? 1000000000 : 1000000000000000LL);
    const ie::ContentValue& effects = file.Object(row, "effects");
    // Stops before walking the effects when a field above could not be read.
    if (!file.ok()) return;
    for (const auto& [name, value] : effects.members()) {
        // An unknown name fails the file instead of being skipped, so a misspelt effect is found
        // at loading and not as an entry that does less than it says.
        if (const auto effect = effects::FromName(name)) e.effects.emplace_back(*effect, file.Int(effects, name.c_str(), 0, 100000));
        else file.Fail(effects, "unknown effect \"" + name + "\"");
    }
}

// Fills the content section by section, with ok() tested between them, so a failure in one section
// keeps the later ones from being read.
void ReadShop(ie::ContentFile& file, ShopContent& c) {
    const ie::ContentValue& rows = file.Object(file.root(), "couponRows");
    for (size_t i = 0; file.ok() && i < c.couponRows.size(); ++i) {
        const ie::ContentValue& row = file.Object(rows, kKindNames[i]);
        if (!file.ok()) break;
        c.couponRows[i].birim = file.Int(row, "birim", 1, 1000);
        c.couponRows[i].kupon = file.Int(row, "kupon", 1, 100000000);
    }
    for (size_t p = 0; file.ok() && p < c.pages.size(); ++p) {
        for (const ie::ContentValue& row : file.Array(file.root(), kPageNames[p]).elements()) {
            ShopEntryContent e;
            ReadEntry(file, row, kPageKinds[p], e);
            c.pages[p].push_back(std::move(e));
        }
    }
    // Item and machine entries stand for fixed office values by their position.
    if (file.ok() && c.pages[2].size() != static_cast<size_t>(SatinAlinanPaketler::kItemCount))
        file.Fail(file.Array(file.root(), "items"), "exactly 26 entries expected, one per office item");
    if (file.ok() && c.pages[3].size() != static_cast<size_t>(SatinAlinanPaketler::kMachineCount))
        file.Fail(file.Array(file.root(), "machines"), "exactly 6 entries expected");
    // After a failure the loop runs over an empty vector. The conditional yields a temporary,
    // which the range-for keeps alive until the loop ends.
    for (const ie::ContentValue& row : file.ok() ? file.Array(file.root(), "skins").elements() : std::vector<ie::ContentValue>{}) {
        SkinContent s;
        s.skin = file.Int(row, "skin", 0, 99);
        s.price = file.Int(row, "price", 0, 1000000);
        c.skins.push_back(s);
    }
}

// The one slot that both load functions fill and ShopSettings reads.
ie::ContentSlot<ShopContent> g_content{"shop.json", ReadShop};
} // namespace

bool LoadShopContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_content.LoadText(json, sourceName, error);
}

bool LoadShopContent(std::string* error) { return g_content.Load(error); }

const ShopContent& ShopSettings() { return g_content.Get(); }
