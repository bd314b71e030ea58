// content/disco.json: the club's tap price, its clock step and the three gifts, checked at start.
#include <string>

#include "disco/disco.h"
#include "platform/content.h"

namespace disco {

namespace {

void ReadDisco(ie::ContentFile& file, DiscoContent& c) {
    c.tapPrice = file.Int(file.root(), "tapPrice", 1, 1000000);
    // Two steps at top speed must stay well inside the shortest day (40 s).
    c.clockStep = static_cast<float>(file.Int(file.root(), "clockStepMs", 0, 5000)) / 1000.0f;
    const ie::ContentValue& gifts = file.Object(file.root(), "gifts");
    c.giftBtc = file.Int(gifts, "btc", 0, 1000);
    c.giftCoupons = file.Int(gifts, "coupons", 0, 1000);
    c.giftReputation = file.Int(gifts, "reputation", 0, 1000);
}

ie::ContentSlot<DiscoContent> g_content{"disco.json", ReadDisco};

} // namespace

bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_content.LoadText(json, sourceName, error);
}

bool LoadContent(std::string* error) { return g_content.Load(error); }

const DiscoContent& Settings() { return g_content.Get(); }

} // namespace disco
