#include "travel/travel_content.h"

#include "platform/content.h"

namespace travel {
namespace {
TravelContent g_content;
}

bool LoadContentText(const std::string& json, const std::string& sourceName, std::string* error) {
    ie::ContentFile file;
    if (file.LoadText(json, sourceName)) {
        TravelContent c;
        // Ten countries: the last start capital must stay a whole number of dollars an int holds.
        c.startCapitalStep = file.Int(file.root(), "startCapitalStep", 1, 100000000);
        c.restorePoints = file.Int(file.root(), "restorePoints", 1, 5); // the settings list five
        if (file.ok()) {
            g_content = c;
            return true;
        }
    }
    if (error) *error = file.error();
    return false;
}

bool LoadContent(std::string* error) {
    std::string text;
    if (!ie::LoadContentFile("travel.json", &text, error)) return false;
    return LoadContentText(text, "travel.json", error);
}

const TravelContent& Content() { return g_content; }

} // namespace travel
