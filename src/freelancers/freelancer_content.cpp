/*
 * Reads the slot table and the lock factors from JSON into the one Config held by g_config, which
 * both load functions fill and Content returns. ReadConfig checks values as it reads them and
 * reports through file.Fail. The checks that compare rows or counts run while file.ok() holds, so
 * one bad value doesn't set off misleading follow-up errors.
 */
#include "freelancers/freelancer_content.h"

#include <algorithm>

#include "platform/content.h"

namespace freelancers {

namespace {

void ReadConfig(ie::ContentFile& file, Config& c) {
    const ie::ContentValue& root = file.root();
    c.groupSize = file.Int(root, "groupSize", 1, kSlotCount);
    for (const ie::ContentValue& slot : file.Array(root, "slots").elements()) {
        SlotConfig s;
        s.name = file.Text(slot, "name");
        s.hirePrice = file.Int64(slot, "hirePrice", 1, int64_t{1} << 52);
        s.upgradeBase = file.Int64(slot, "upgradeBase", 1, int64_t{1} << 52);
        s.firstEarning = file.Int(slot, "firstEarning", 1, 1000000000);
        s.cycleSeconds = static_cast<float>(file.Number(slot, "cycleSeconds"));
        // The negated range also rejects NaN, which separate "below 1" and "above 600" tests would
        // let through.
        if (file.ok() && !(s.cycleSeconds >= 1 && s.cycleSeconds <= 600))
            file.Fail(*slot.Find("cycleSeconds"), "expected seconds from 1 to 600");
        const std::vector<std::string> looks = file.Names(slot, "looks", "an icon name", s.looks.size(), "five icon names");
        if (looks.size() == s.looks.size()) std::copy(looks.begin(), looks.end(), s.looks.begin());
        // The row is pushed after this test, so back() is still the slot before; an equal price
        // fails too.
        if (file.ok() && !c.slots.empty() && s.hirePrice <= c.slots.back().hirePrice)
            file.Fail(slot, "hirePrice: each slot must cost more than the one before");
        c.slots.push_back(std::move(s));
    }
    if (file.ok() && c.slots.size() != static_cast<size_t>(kSlotCount))
        file.Fail("slots: expected " + std::to_string(kSlotCount) + " rows");
    for (const ie::ContentValue& f : file.Array(root, "lockFactors").elements()) {
        if (f.kind() != ie::ContentValue::Kind::Number || !(f.number() >= 1 && f.number() <= 1e6))
            file.Fail(f, "expected a price factor from 1 to 1000000");
        else
            c.lockFactors.push_back(static_cast<float>(f.number()));
    }
    // Groups of 3 make (15 + 2) / 3 = 5 groups and need 4 factors; groups of 4 make 4 and need 3.
    if (file.ok() && c.lockFactors.size() != static_cast<size_t>(c.GroupCount() - 1))
        file.Fail("lockFactors: expected one factor per group after the first (" +
                  std::to_string(c.GroupCount() - 1) + ")");
}

ie::ContentSlot<Config> g_config{"freelancers.json", ReadConfig};

} // namespace

const Config& Content() { return g_config.Get(); }

bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_config.LoadText(json, sourceName, error);
}

bool LoadContent(std::string* error) { return g_config.Load(error); }

} // namespace freelancers
