/*
 * Reads the studio's options from JSON into one shared Config, checks them, and answers lookups by
 * stored name or icon path. ReadStudio fills the Config for the slot g_config, and the lookups
 * reach it through Content(). A name or path that matches nothing is no error: the name comes back
 * unchanged, the path as a generic picture.
 */
#include "studio/studio_content.h"

#include <algorithm>
#include <charconv>

#include "base/local_texts.h"
#include "platform/content.h"

namespace studio {

namespace {

constexpr int kMaxPrice = 100000000;
constexpr const char* kIconPrefix = "App/icons/";
constexpr const char* kUnknownIcon = "video-game";

bool ReadOptions(ie::ContentFile& file, const char* field, bool priced, std::vector<Option>* out) {
    for (const ie::ContentValue& row : file.Array(file.root(), field).elements()) {
        Option o;
        o.name = file.Text(row, "name");
        o.icon = file.Text(row, "icon");
        if (priced) o.price = file.Int(row, "price", 1, kMaxPrice);
        // A row with the wrong number of texts leaves o.texts as it was, so the copy can't run
        // past the fixed array.
        const std::vector<std::string> texts = file.Names(row, "texts", "a name", o.texts.size(), "four names");
        if (texts.size() == o.texts.size()) std::copy(texts.begin(), texts.end(), o.texts.begin());
        for (const Option& before : *out)
            if (file.ok() && before.name == o.name) file.Fail(row, "name: each option needs a name of its own");
        // Prices must rise strictly down the list: after 500, both 400 and another 500 fail. Lists
        // without prices skip this check.
        if (priced && file.ok() && !out->empty() && o.price <= out->back().price)
            file.Fail(row, "price: each option must cost more than the one before");
        out->push_back(std::move(o));
    }
    if (file.ok() && out->empty()) file.Fail(std::string(field) + ": expected at least one option");
    return file.ok();
}

void ReadStudio(ie::ContentFile& file, Config& c) {
    // The chain stops at the first list that fails, and then the icons aren't read either.
    if (!ReadOptions(file, "platforms", true, &c.platforms) || !ReadOptions(file, "categories", true, &c.categories) ||
        !ReadOptions(file, "focuses", false, &c.focuses))
        return;
    c.icons = file.Names(file.root(), "icons", "an icon name");
    if (file.ok() && c.icons.empty()) file.Fail("icons: expected at least one icon");
}

ie::ContentSlot<Config> g_config{"studio.json", ReadStudio};

} // namespace

// A screen built before the start's check (a test, a tool) reads the file itself.
const Config& Content() { return g_config.Get(); }

bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    return g_config.LoadText(json, sourceName, error);
}

bool LoadContent(std::string* error) { return g_config.Load(error); }

std::string ShownName(const std::string& stored) {
    const Config& c = Content();
    for (const auto* list : {&c.platforms, &c.categories, &c.focuses})
        for (const Option& o : *list)
            if (o.name == stored) return InLanguage(o.texts);
    return stored;
}

// The digits must fill the whole rest of the path and lie in 1 to icons.size(). "App/icons/3"
// gives icons[2], while "App/icons/3x", "App/icons/0" and the bare prefix give the generic
// picture.
std::string IconSprite(const std::string& iconPath) {
    const std::string prefix = kIconPrefix;
    if (iconPath.compare(0, prefix.size(), prefix) != 0) return kUnknownIcon;
    int k = 0;
    const char* first = iconPath.data() + prefix.size();
    const char* last = iconPath.data() + iconPath.size();
    const auto [end, ec] = std::from_chars(first, last, k);
    const std::vector<std::string>& icons = Content().icons;
    if (ec != std::errc() || end != last || k < 1 || static_cast<size_t>(k) > icons.size()) return kUnknownIcon;
    return icons[static_cast<size_t>(k - 1)];
}

std::string IconPath(int position) { return kIconPrefix + std::to_string(position + 1); }

} // namespace studio
