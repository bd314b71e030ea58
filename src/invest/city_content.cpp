/*
 * Loads the city investments from JSON into one slot that Rows hands out. Both loaders go through
 * ReadRows, which reports a broken rule through the file, so the earnings order and the row count
 * are checked whichever way the text arrives.
 */
#include "invest/city_content.h"

#include "base/content_words.h"
#include "invest/city_rules.h"
#include "platform/content.h"

namespace city {

namespace {

void ReadRows(ie::ContentFile& file, std::vector<RowConfig>& rows) {
    for (const ie::ContentValue& row : file.Array(file.root(), "rows").elements()) {
        RowConfig r;
        r.names = ReadLocalWords(file, row, "name");
        r.picture = file.Text(row, "picture");
        // 25 days of it must still be a whole number of dollars in 64 bits.
        r.firstDayEarning = file.Int64(row, "firstDayEarning", 1, int64_t{1} << 50);
        // Compared before the push, while back() is still the previous row. Equal earnings fail
        // too. After an earlier error the check is skipped, as the value read may not be usable.
        if (file.ok() && !rows.empty() && r.firstDayEarning <= rows.back().firstDayEarning)
            file.Fail(row, "firstDayEarning: each investment must earn more than the one before");
        rows.push_back(std::move(r));
    }
    if (file.ok() && rows.size() != static_cast<size_t>(kRowCount))
        file.Fail("rows: expected " + std::to_string(kRowCount) + " investments");
}

// ReadRows is the slot's reader, and city.json the name it loads.
ie::ContentSlot<std::vector<RowConfig>> g_rows{"city.json", ReadRows};

} // namespace

const std::string& RowConfig::Name(int language) const { return InLanguage(names, language); }

const std::vector<RowConfig>& Rows() { return g_rows.Get(); }

bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_rows.LoadText(json, sourceName, error);
}

bool LoadContent(std::string* error) { return g_rows.Load(error); }

} // namespace city
