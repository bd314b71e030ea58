// The game's two faces (regular and bold), opened at whatever pixel sizes the labels need.
#pragma once

#include <string>

#include "app/sdl_util.h"

namespace ie::app {

class FontSet {
public:
    // Looks in fontDir (the game's own fonts) first, then the system's Noto or DejaVu.
    explicit FontSet(const std::string& fontDir);
    bool ok() const { return !regularPath_.empty(); }
    const std::string& regularPath() const { return regularPath_; }
    const std::string& boldPath() const { return boldPath_; }

    // The face at a pixel size (clamped to 4..512); nullptr if the file cannot be opened.
    TTF_Font* Get(bool bold, int pixelSize);

private:
    std::string regularPath_, boldPath_;
    LruCache<int, FontPtr> fonts_{48, 48};
};

} // namespace ie::app
