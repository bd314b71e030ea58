// The studio's options from content/studio.json: platforms and categories with their prices,
// the focuses and the icons a game can carry.
#pragma once

#include <string>
#include <vector>

#include "base/local_texts.h"

namespace studio {

struct Option {
    std::string name;                ///< what the game's record stores
    std::string icon;                ///< picture from the icon set
    int price = 0;                   ///< 0 for focuses
    LocalWords texts;                ///< the name shown, English, Russian, Turkish, Spanish
};

struct Config {
    std::vector<Option> platforms;
    std::vector<Option> categories;
    std::vector<Option> focuses;
    std::vector<std::string> icons; ///< "App/icons/k" is icons[k - 1]
};

const Config& Content();
bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error);
bool LoadContent(std::string* error); ///< content/studio.json

// The name shown for a stored platform, category or focus in the language chosen now (the
// stored text itself when no option has that name).
std::string ShownName(const std::string& stored);

// The icon-set picture of an icon path "App/icons/k"; a generic one for anything else.
std::string IconSprite(const std::string& iconPath);
std::string IconPath(int position); ///< "App/icons/" + (position + 1)

} // namespace studio
