/*
 * Turns content/invest.json into one shared Content record behind a content slot. Both load
 * functions go through that slot with ReadContent as the parser, whether the JSON comes from the
 * file or from a string, and Loaded hands out the slot's record. Rows are appended in file order,
 * so a row's position is its identity for the rest of the program.
 */
#include "invest/portfolio_content.h"

#include "base/content_words.h"
#include "invest/portfolio_rules.h"
#include "platform/content.h"

namespace portfolio {

namespace {

void ReadContent(ie::ContentFile& file, Content& c) {
    for (const ie::ContentValue& row : file.Array(file.root(), "investments").elements()) {
        InvestmentLook look;
        look.place = ReadLocalWords(file, row, "place");
        look.fan = file.Int(row, "fan", 0, 10000);
        look.picture = file.Text(row, "picture");
        c.investments.push_back(std::move(look));
    }
    // The count is judged only when no earlier error stands. It must be exact because the
    // portfolio screen indexes this vector with k - 1 for k up to 11 without a bounds check.
    if (file.ok() && c.investments.size() != static_cast<size_t>(kCount))
        file.Fail("investments: expected " + std::to_string(kCount) + " investments");
    for (const ie::ContentValue& row : file.Array(file.root(), "valley").elements()) {
        ValleyBuilding b;
        b.name = ReadLocalWords(file, row, "name");
        b.picture = file.Text(row, "picture");
        // A day's pay with the highest Silicon level must stay a 32-bit amount.
        b.price = file.Int(row, "price", 1, 2000000000);
        b.daily = file.Int(row, "daily", 1, 100000000);
        c.valley.push_back(std::move(b));
    }
    if (file.ok() && (c.valley.empty() || c.valley.size() > static_cast<size_t>(kValleyMax)))
        file.Fail("valley: expected 1 to " + std::to_string(kValleyMax) + " buildings");
}

ie::ContentSlot<Content> g_content{"invest.json", ReadContent};

} // namespace

const Content& Loaded() { return g_content.Get(); }

bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_content.LoadText(json, sourceName, error);
}

bool LoadContent(std::string* error) { return g_content.Load(error); }

} // namespace portfolio
