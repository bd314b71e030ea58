// What the player reads when the save was found damaged, in the player's language.
#pragma once

#include <string>

namespace ie {
struct OpenReport;
}

namespace ie::app {

// "" when the save opened normally. languageNumber as "Dilimiz" stores it (English otherwise).
std::string SaveNoticeText(const OpenReport& report, int languageNumber);

} // namespace ie::app
