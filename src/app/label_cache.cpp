// Label layout and rendering.
#include "app/label_cache.h"

#include "app/texture_tag.h"

#include <algorithm>
#include <functional>

namespace ie::app {

namespace {

// Empty text and text that cannot be measured count as width 0, so they fit on any line.
int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length of the UTF-8 sequence starting with byte c (1 for stray bytes).
size_t Utf8Len(unsigned char c) {
    // Lead byte 0xE2 gives 3. Continuation bytes and values from 0xF8 up give 1, so a caller
    // always moves forward.
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

// Fills each line greedily and appends to out. At least one line is added even for an empty
// paragraph, which keeps blank lines in the layout.
void WrapParagraph(TTF_Font* font, const std::string& para, int maxWidth, std::vector<std::string>* out,
                   bool* cutWord) {
    std::string line;
    size_t pos = 0;
    while (pos <= para.size()) {
        size_t sp = para.find(' ', pos);
        std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (TextWidth(font, candidate) <= maxWidth) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) out->push_back(line);
            line.clear();
            if (TextWidth(font, word) <= maxWidth) {
                line = std::move(word);
                if (sp == std::string::npos) break;
                pos = sp + 1;
                continue;
            }
            // A word wider than the line goes over several lines, broken between characters.
            if (cutWord) *cutWord = true;
            size_t i = 0;
            while (i < word.size()) {
                // The min keeps a sequence cut off at the end of the word from counting past it.
                size_t n = std::min(Utf8Len(static_cast<unsigned char>(word[i])), word.size() - i);
                std::string next = line + word.substr(i, n);
                // A line takes at least one character even when that character is wider than
                // maxWidth; otherwise empty lines would be pushed. The last piece stays in line,
                // so the next word can follow it.
                if (!line.empty() && TextWidth(font, next) > maxWidth) {
                    out->push_back(line);
                    line = word.substr(i, n);
                } else {
                    line = std::move(next);
                }
                i += n;
            }
        }
        if (sp == std::string::npos) break;
        pos = sp + 1;
    }
    out->push_back(line);
}

} // namespace

// Equal keys must hash alike whether held as LabelKey or LabelKeyView, so the owning overload
// converts to a view and ends up here.
size_t LabelKeyHash::operator()(const LabelKeyView& k) const {
    size_t h = std::hash<std::string_view>()(k.text);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<size_t>(k.sizePx));
    mix(static_cast<size_t>(k.boxW) << 1);
    mix(static_cast<size_t>(k.boxH) << 2);
    // The flags take the three low bits and align sits above them, so no two combinations share a
    // value.
    mix((k.bold ? 1u : 0u) | (k.wrap ? 2u : 0u) | (k.shrink ? 4u : 0u) | (static_cast<size_t>(k.align) << 3));
    return h;
}

// Returns at least one line, which Make relies on when it computes lines.size() - 1. Text ending
// in a newline gets a final empty line.
std::vector<std::string> WrapText(TTF_Font* font, const std::string& text, int maxWidth, bool* cutWord) {
    if (cutWord) *cutWord = false;
    std::vector<std::string> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string para = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // Text with CRLF line ends would otherwise keep a stray carriage return on each line.
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (maxWidth > 0) WrapParagraph(font, para, maxWidth, &lines, cutWord);
        else lines.push_back(para);
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return lines;
}

LabelCache::LabelCache(SDL_Renderer* renderer, FontSet* fonts, size_t capacity, size_t maxBytes)
    : renderer_(renderer), fonts_(fonts), cache_(capacity, maxBytes) {}

// The text is copied into an owning key only on a miss. Empty and failed results are inserted as
// well, so they are not laid out again while they stay cached.
const LabelTexture* LabelCache::Get(const LabelKeyView& view) {
    if (LabelTexture* t = cache_.Find(view)) return t;
    LabelKey key{std::string(view.text), view.sizePx, view.boxW, view.boxH, view.bold, view.wrap, view.shrink, view.align};
    LabelTexture t = Make(key);
    // Pixels kept in memory as well count twice.
    size_t cost = static_cast<size_t>(t.w) * static_cast<size_t>(t.h) * (keepPixels_ ? 8 : 4) + key.text.size() + 64;
    // A 200 x 50 label with 10 bytes of text costs 40,074, or 80,074 when its pixels are kept.
    return cache_.Insert(key, std::move(t), cost);
}

LabelTexture LabelCache::Make(const LabelKey& key) {
    LabelTexture out;
    if (key.text.empty() || key.sizePx <= 0) return out;

    // Shrink in steps of about 8% until the text fits the box (or a floor is reached). A word
    // cut between letters does not fit: it is only cut at the floor, where nothing else helps.
    const int minSize = std::max(6, key.sizePx / 4);
    // A request for 40 has a floor of 10 and tries 40, 36, 33 and so on. A request at or below the
    // floor is laid out once, at its own size.
    int size = key.sizePx;
    std::vector<std::string> lines;
    int width = 0, height = 0, skip = 0;
    bool cutWord = false;
    for (;;) {
        TTF_Font* font = fonts_->Get(key.bold, size);
        if (!font) return out;
        // WrapText resets cutWord on each call, so the flag speaks only for the size being tried.
        lines = WrapText(font, key.text, key.wrap ? key.boxW : 0, &cutWord);
        width = 0;
        for (const auto& l : lines) width = std::max(width, TextWidth(font, l));
        skip = TTF_FontLineSkip(font);
        // Each line but the last takes a full line skip: three lines with skip 24 and font height
        // 22 need 2 * 24 + 22 = 70.
        height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
        if (!key.shrink || size <= minSize || (width <= key.boxW && height <= key.boxH && !cutWord)) break;
        size = std::max(minSize, std::min(size - 1, size * 92 / 100));
    }
    out.usedSizePx = size;
    // Text made only of newlines ends here: no texture, but usedSizePx is already set.
    if (width <= 0 || height <= 0) return out;
    // Keep textures within what every renderer accepts.
    width = std::min(width, 8192);
    height = std::min(height, 8192);

    TTF_Font* font = fonts_->Get(key.bold, size);
    if (!font) return out;
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!canvas) return out;
    SDL_FillRect(canvas.get(), nullptr, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, lines[i].c_str(), white));
        if (!glyphs) continue;
        SurfacePtr argb = ToArgb(glyphs.get());
        if (!argb) continue;
        // Glyph pixels must be copied with their alpha untouched. Blending them onto the clear
        // black canvas would darken the soft edges, and drawing the texture would then apply the
        // alpha a second time.
        SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
        int x = 0;
        // Lines are aligned within the widest line, not within the box: a 200 pixel line in a 300
        // pixel texture starts at 50.
        if (key.align == Align::Centre) x = (width - argb->w) / 2;
        else if (key.align == Align::Right) x = width - argb->w;
        SDL_Rect dst{x, static_cast<int>(i) * skip, argb->w, argb->h};
        SDL_BlitSurface(argb.get(), nullptr, canvas.get(), &dst);
        // Stays 0 when the last line is empty, which puts a caret at the start of that line.
        if (i + 1 == lines.size()) out.lastLineWidth = argb->w;
    }
    out.texture.reset(SDL_CreateTextureFromSurface(renderer_, canvas.get()));
    if (out.texture) SDL_SetTextureBlendMode(out.texture.get(), SDL_BLENDMODE_BLEND);
    // release gives the surface away, so this must come after the texture has been made from it.
    if (keepPixels_ && out.texture) KeepTexturePixels(out.texture.get(), canvas.release());
    out.w = width;
    out.h = height;
    return out;
}

} // namespace ie::app
