// The few texts of the boot screens, in the four languages of the game.
#pragma once

#include <string>

// 0 English, 1 Russian, 2 Turkish, 3 Spanish: the stored choice "Dilimiz" (read only, so
// the boot screen never writes a choice); English while none is made.
int BootTextLanguage();

int LoadingTipCount();
const std::string& LoadingTip(int index, int language); ///< index wraps around
const std::string& LoadingTagline(int language);       ///< under the game's name
const std::string& LoadingCaption(int language);       ///< "Loading..."
const std::string& UpdateNoticeText(int language);     ///< an old save was moved
