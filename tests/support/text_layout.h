// A label as the renderer lays it out with the game's fonts: whether its text stands on one
// line inside its box. For short captions that must not break a word in any language.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/fonts.h"
#include "app/label_cache.h"
#include "app/sdl_util.h"
#include "base/EncryptedPlayerPrefs.h"
#include "platform/config.h"
#include "platform/widgets.h"

namespace game_test {

class TextLayout {
public:
    TextLayout() {
        if (TTF_WasInit() == 0) TTF_Init();
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        sdl_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
        fonts_ = std::make_unique<ie::app::FontSet>(ie::AssetDir() + "/fonts");
        labels_ = std::make_unique<ie::app::LabelCache>(sdl_.get(), fonts_.get());
    }
    bool ok() const { return sdl_ && fonts_->ok(); }

    // Runs check(language) for the four languages in turn, past the first start (which is
    // always in English).
    template <class Check> static void InEveryLanguage(Check check) {
        EncryptedPlayerPrefs::SetInt("OyunailkGirismi", 1);
        for (int language = 1; language <= 4; ++language) {
            EncryptedPlayerPrefs::SetInt("Dilimiz", language);
            check(language);
        }
    }

    // True when the label's text is drawn as one line that fits its box (at 1:1 design pixels).
    bool OneLineInside(const ie::Label& label) {
        const ie::app::LabelTexture* t = Drawn(label);
        if (!t) return false;
        TTF_Font* font = fonts_->Get(label.bold, t->usedSizePx);
        return font && t->h < 2 * TTF_FontLineSkip(font) && t->w <= label.node->size.x && t->h <= label.node->size.y;
    }

    // How wide the label's text is drawn (at 1:1 design pixels); -1 when nothing is drawn.
    int DrawnWidth(const ie::Label& label) {
        const ie::app::LabelTexture* t = Drawn(label);
        return t ? t->w : -1;
    }

    // Where the label's drawn text ends on the right, in its parent's coordinates, by its
    // alignment; -1 when nothing is drawn.
    float DrawnRight(const ie::Label& label) {
        const int w = DrawnWidth(label);
        if (w < 0) return -1;
        const float x = label.node->pos.x, box = label.node->size.x, drawn = static_cast<float>(w);
        if (label.align == ie::Align::Centre) return x + (box + drawn) / 2;
        if (label.align == ie::Align::Right) return x + box;
        return x + drawn;
    }

    // Checks that the level caption of a level card's upgrade area, as drawn, ends at least
    // `gap` before the level's number.
    void ExpectLevelCaptionClear(const ie::Node* area, int language, float gap = 4) {
        ASSERT_TRUE(area && area->activeInHierarchy()) << language;
        const ie::Label* caption = area->FindChild("LevelCaption")->As<ie::Label>();
        const float right = DrawnRight(*caption);
        ASSERT_GT(right, 0) << language;
        EXPECT_LE(right + gap, area->FindChild("Level")->pos.x) << language << ": " << caption->text;
    }

    // The font size the renderer settles on for the label; -1 when nothing is drawn.
    int DrawnSize(const ie::Label& label) {
        const ie::app::LabelTexture* t = Drawn(label);
        return t ? t->usedSizePx : -1;
    }

private:
    const ie::app::LabelTexture* Drawn(const ie::Label& label) {
        const ie::Vec2 size = label.node->size;
        ie::app::LabelKey key;
        key.text = label.text;
        key.sizePx = static_cast<int>(label.fontSize);
        key.boxW = static_cast<int>(size.x);
        key.boxH = static_cast<int>(size.y);
        key.bold = label.bold;
        key.wrap = label.wrap;
        key.shrink = label.shrinkToFit;
        key.align = label.align;
        const ie::app::LabelTexture* t = labels_->Get(key);
        return t && t->texture ? t : nullptr;
    }

    ie::app::SurfacePtr surface_;
    ie::app::RendererPtr sdl_;
    std::unique_ptr<ie::app::FontSet> fonts_;
    std::unique_ptr<ie::app::LabelCache> labels_;
};

} // namespace game_test
