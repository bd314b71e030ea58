// content/shop.json: the coupon rows (and the shop's pages), checked at start.
#include <string>

#include "platform/content.h"
#include "shop/shop.h"

namespace {
ShopContent g_content;
constexpr const char* kKindNames[] = {"mail", "freelancer", "invest", "reputation", "coupon", "game"};
} // namespace

bool LoadShopContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    ie::ContentFile file;
    if (file.LoadText(json, sourceName)) {
        ShopContent c;
        const ie::ContentValue& rows = file.Object(file.root(), "couponRows");
        for (size_t i = 0; file.ok() && i < c.couponRows.size(); ++i) {
            const ie::ContentValue& row = file.Object(rows, kKindNames[i]);
            if (!file.ok()) break;
            c.couponRows[i].birim = file.Int(row, "birim", 1, 1000);
            c.couponRows[i].kupon = file.Int(row, "kupon", 1, 100000000);
        }
        if (file.ok()) {
            g_content = c;
            return true;
        }
    }
    if (error) *error = file.error();
    return false;
}

bool LoadShopContent(std::string* error) {
    std::string text;
    if (!ie::LoadContentFile("shop.json", &text, error)) return false;
    return LoadShopContentText(text, "shop.json", error);
}

const ShopContent& ShopSettings() { return g_content; }
