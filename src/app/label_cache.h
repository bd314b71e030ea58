// Rendered label textures. A label is laid out (wrapped, shrunk to fit) and drawn once in
// white; the renderer tints it with the label's colour, so colour is not part of the key.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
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

// The same key over borrowed text, for lookups that copy nothing.
struct LabelKeyView {
    std::string_view text;
    int sizePx = 0, boxW = 0, boxH = 0;
    bool bold = false, wrap = true, shrink = true;
    Align align = Align::Centre;
    LabelKeyView() = default;
    LabelKeyView(const LabelKey& k) // NOLINT: a key is a view of itself
        : text(k.text), sizePx(k.sizePx), boxW(k.boxW), boxH(k.boxH), bold(k.bold), wrap(k.wrap), shrink(k.shrink),
          align(k.align) {}
    bool operator==(const LabelKeyView&) const = default;
};

struct LabelKeyHash {
    using is_transparent = void;
    size_t operator()(const LabelKeyView& k) const;
    size_t operator()(const LabelKey& k) const { return (*this)(LabelKeyView(k)); }
};

struct LabelKeyEq {
    using is_transparent = void;
    bool operator()(const LabelKeyView& a, const LabelKeyView& b) const { return a == b; }
};

struct LabelTexture {
    TexturePtr texture;  ///< nullptr for empty text
    int w = 0, h = 0;    ///< texture size in output pixels
    int usedSizePx = 0;  ///< size after shrinking
    int lastLineWidth = 0; ///< width of the last line (where a caret goes)
};

// Breaks text into lines no wider than maxWidth (0: no wrapping); '\n' always breaks.
// Words longer than a line are broken between characters; cutWord (if given) says whether that happened.
std::vector<std::string> WrapText(TTF_Font* font, const std::string& text, int maxWidth, bool* cutWord = nullptr);

class LabelCache {
public:
    LabelCache(SDL_Renderer* renderer, FontSet* fonts, size_t capacity = 1024, size_t maxBytes = 96u << 20);
    // The texture for key, made on a miss.
    const LabelTexture* Get(const LabelKeyView& key);
    size_t hits() const { return cache_.hits(); }
    size_t misses() const { return cache_.misses(); }
    size_t size() const { return cache_.size(); }
    void Clear() { cache_.Clear(); }
    // Each new texture keeps its pixels in memory too (our own blending draws from them).
    void SetKeepPixels(bool on) { keepPixels_ = on; }
    // Textures pushed out stay alive until ReleaseDropped (the frame that used them is drawn).
    void KeepDropped(bool on) { cache_.KeepDropped(on); }
    void ReleaseDropped() { cache_.ReleaseDropped(); }

private:
    LabelTexture Make(const LabelKey& key);
    SDL_Renderer* renderer_;
    bool keepPixels_ = false;
    FontSet* fonts_;
    LruCache<LabelKey, LabelTexture, LabelKeyHash, LabelKeyEq> cache_;
};

} // namespace ie::app
