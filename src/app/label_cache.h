// Rendered label textures. A label is laid out (wrapped, shrunk to fit) and drawn once in
// white; the renderer tints it with the label's colour, so colour is not part of the key.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/fonts.h"
#include "app/sdl_util.h"
#include "platform/widgets.h"

namespace ie::app {

struct LabelKey {
    std::string text;
    int sizePx = 0;      ///< requested pixel size
    int boxW = 0;        ///< output pixels; wrap width and the fit box
    int boxH = 0;
    bool bold = false;
    bool wrap = true;
    bool shrink = true;
    Align align = Align::Centre;
    bool operator==(const LabelKey&) const = default;
};

struct LabelKeyHash {
    size_t operator()(const LabelKey& k) const;
};

struct LabelTexture {
    TexturePtr texture;  ///< nullptr for empty text
    int w = 0, h = 0;    ///< texture size in output pixels
    int usedSizePx = 0;  ///< size after shrinking
    int lastLineWidth = 0; ///< width of the last line (where a caret goes)
};

// Breaks text into lines no wider than maxWidth (0: no wrapping); '\n' always breaks.
// Words longer than a line are broken between characters.
std::vector<std::string> WrapText(TTF_Font* font, const std::string& text, int maxWidth);

class LabelCache {
public:
    LabelCache(SDL_Renderer* renderer, FontSet* fonts, size_t capacity = 1024, size_t maxBytes = 96u << 20);
    // The texture for key, made on a miss.
    const LabelTexture* Get(const LabelKey& key);
    size_t hits() const { return cache_.hits(); }
    size_t misses() const { return cache_.misses(); }
    size_t size() const { return cache_.size(); }
    void Clear() { cache_.Clear(); }

private:
    LabelTexture Make(const LabelKey& key);
    SDL_Renderer* renderer_;
    FontSet* fonts_;
    LruCache<LabelKey, LabelTexture, LabelKeyHash> cache_;
};

} // namespace ie::app
