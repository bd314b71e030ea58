/*
 * Creates the nodes and widgets that screens are assembled from, with positions relative to the
 * parent. Nearly every builder starts from Group, and the larger ones combine smaller ones, so a
 * change to Panel also reaches cards, modals and headers. Some child names and positions are
 * relied on elsewhere: ButtonLabel looks for "Text", and level cards switch child 0 of each star
 * slot.
 */
#include "kit/ui_kit.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/engine.h"

namespace ui {

ie::Node* Group(ie::Node& parent, const std::string& name, float x, float y, float w, float h) {
    ie::Node* n = parent.CreateChild(name);
    n->SetRect(x, y, w, h);
    return n;
}

ie::Node* Panel(ie::Node& parent, const std::string& name, float x, float y, float w, float h, ie::Color c,
                float radius) {
    ie::Node* n = Group(parent, name, x, y, w, h);
    auto* img = n->SetWidget<ie::Image>(c, radius);
    img->outline = color::Outline;
    // Only fully opaque panels get an outline; a translucent colour gets width 0.
    img->outlineWidth = c.a == 255 ? 2.0f : 0.0f;
    return n;
}

ie::Label* Text(ie::Node& parent, const std::string& name, const std::string& text, float x, float y, float w,
                float h, float size, ie::Color c, ie::Align align) {
    ie::Node* n = Group(parent, name, x, y, w, h);
    auto* label = n->SetWidget<ie::Label>(text, size, c);
    label->align = align;
    return label;
}

ie::Image* Icon(ie::Node& parent, const std::string& name, const std::string& sprite, float x, float y, float w,
                float h) {
    ie::Node* n = Group(parent, name, x, y, w, h);
    return n->SetWidget<ie::Image>(sprite);
}

ie::Button* TextButton(ie::Node& parent, const std::string& name, const std::string& label, float x, float y,
                       float w, float h, std::function<void()> onClick, ie::Color c, float size) {
    ie::Node* n = Group(parent, name, x, y, w, h);
    auto* b = n->SetWidget<ie::Button>(c, kButtonRadius);
    b->onClick = std::move(onClick);
    // The text colour follows the average of the channels. Accent gives (58 + 123 + 213) / 3 =
    // 131, so its text is white; a white button gives 255 and gets dark text.
    ie::Color textColor = (c.r + c.g + c.b) / 3 > 170 ? color::Text : color::TextOnDark;
    auto* l = Text(*n, "Text", label, 10, 4, w - 20, h - 8, size, textColor);
    l->bold = true;
    return b;
}

ie::Button* IconButton(ie::Node& parent, const std::string& name, const std::string& sprite,
                       const std::string& caption, float x, float y, float w, float h, std::function<void()> onClick,
                       ie::Color c) {
    ie::Node* n = Group(parent, name, x, y, w, h);
    auto* b = n->SetWidget<ie::Button>(c, kButtonRadius);
    b->onClick = std::move(onClick);
    float captionH = caption.empty() ? 0.0f : h * 0.3f;
    // The icon takes 72% of the smaller side left above the caption. A 100 by 100 button with a
    // caption keeps 30 for it, so the icon is 70 * 0.72 = 50.4 wide; without one it is 72.
    float iconSize = std::min(w, h - captionH) * 0.72f;
    Icon(*n, "Icon", sprite, (w - iconSize) / 2, (h - captionH - iconSize) / 2, iconSize, iconSize);
    // Without a caption there is no child 1.
    if (!caption.empty()) {
        auto* l = Text(*n, "Caption", caption, 2, h - captionH - 2, w - 4, captionH, text::Tiny, color::Text);
        l->bold = true;
    }
    return b;
}

ie::Slider* Bar(ie::Node& parent, const std::string& name, float x, float y, float w, float h, ie::Color fill,
                ie::Color back) {
    ie::Node* n = Group(parent, name, x, y, w, h);
    auto* s = n->SetWidget<ie::Slider>();
    s->color = back;
    s->fillColor = fill;
    // Half the height makes the ends fully round.
    s->cornerRadius = h / 2;
    return s;
}

ie::Node* Modal(ie::Node& parent, const std::string& name, float w, float h) {
    ie::Node* layer = Group(parent, name, 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    auto* dim = layer->SetWidget<ie::Image>(color::Dim);
    dim->raycastTarget = true; // swallows taps meant for what lies behind
    // The returned card is a child of the dim layer, so hiding the card alone leaves the layer up
    // and still taking taps. Hide its parent to close the modal.
    return Panel(*layer, "Card", (ie::kCanvasWidth - w) / 2, (ie::kCanvasHeight - h) / 2, w, h);
}

ie::Label* PanelHeader(ie::Node& card, const std::string& sprite, float w, const std::string& closeName,
                       std::function<void()> onClose, float iconSize) {
    constexpr float kBandH = 96;
    ie::Node* band = Panel(card, "Header", 0, 0, w, kBandH, color::Header);
    // The header colour is opaque, so Panel has given the band an outline, which is removed here.
    band->As<ie::Image>()->outlineWidth = 0;
    Icon(*band, "Icon", sprite, 22, (kBandH - iconSize) / 2, iconSize, iconSize);
    const float titleX = 22 + iconSize + 14;
    // With the default icon of 60 the title starts at 96. Its width stops it at w - 100, which
    // leaves 16 before the close button at w - 84.
    ie::Label* title = Text(*band, "Title", "", titleX, 8, w - titleX - 100, 80, text::Heading, color::TextOnDark,
                            ie::Align::Left);
    title->bold = true;
    IconButton(card, closeName, "cross-mark", "", w - 84, 14, 68, 68, std::move(onClose), color::Panel);
    return title;
}

ie::Label* ButtonLabel(ie::Node& button) {
    // An IconButton has no child of this name, so it yields null.
    ie::Node* t = button.FindChild("Text");
    return t ? t->As<ie::Label>() : nullptr;
}

Card MakeCard(ie::Node& parent, const std::string& name, const Rect& r, ie::Color c, float radius, float pad) {
    ie::Node* n = Panel(parent, name, r, c, radius);
    return {n, Inset(Local(*n), pad)};
}

ie::Node* Animated(ie::Node* n, const char* clip, float speed) {
    ie::Animator* a = n->AddAnimator();
    a->state = clip;
    a->speed = speed;
    return n;
}

namespace {

// Alternates a node's animator between playing a clip and resting, by counting left_ down. It
// starts as moving with no time left, so the first Update switches to a rest and the first burst
// follows that.
class Bursts : public ie::Behaviour {
public:
    std::string clip;
    float moveSeconds = 1.0f, restSeconds = 1.0f;

    void Update(float dt) override {
        ie::Animator* a = node()->animator();
        if (!a) return;
        left_ -= dt;
        if (left_ > 0) return;
        moving_ = !moving_;
        // The time is set afresh, not added to, so a long frame's overshoot does not shorten the
        // next phase.
        left_ = moving_ ? moveSeconds : restSeconds;
        a->state = moving_ ? clip : std::string();
        // Restarts the clip from its beginning at each burst.
        a->time = 0.0f;
    }

private:
    bool moving_ = true;
    float left_ = 0.0f;
};

} // namespace

ie::Node* InBursts(ie::Node* n, float moveSeconds, float restSeconds) {
    auto* b = n->AddBehaviour<Bursts>();
    // Copies the clip playing at this moment, so Animated has to be called first. Without an
    // animator the behaviour does nothing.
    if (const ie::Animator* a = n->animator()) b->clip = a->state;
    b->moveSeconds = moveSeconds;
    b->restSeconds = restSeconds;
    return n;
}

ie::ParticleEmitter* Emitter(ie::Node& n, const char* sprite, float rate, float life, ie::Vec2 vel, float spread) {
    ie::ParticleEmitter* p = n.AddParticles();
    p->sprite = sprite;
    p->rate = rate;
    p->lifetime = life;
    p->velocity = vel;
    p->spread = spread;
    return p;
}

ie::Node* StarRow(ie::Node& parent, float x, float y, float size) {
    // Each slot is followed by a gap of 2: for size 40 the step is 42, the row is 168 wide and
    // "Star3" starts at 126.
    const float step = size + 2;
    ie::Node* stars = Group(parent, "Stars", x, y, 4 * step, size);
    for (int i = 0; i < 4; ++i) {
        ie::Node* slot = Group(*stars, "Star" + std::to_string(i), i * step, 0, size, size);
        slot->SetWidget<ie::Image>(color::Bar, size / 2);
        // The lit star must stay the slot's first child, because LevelCard::OpenStars switches
        // child 0.
        Icon(*slot, "Lit", "star", 0, 0, size, size)->node->SetActive(false);
    }
    return stars;
}

// Both caption and amount are written without a test, so neither may be null.
ie::Button* TwoLineButton(ie::Node& parent, const std::string& name, const Rect& r, ie::Color c, const TwoLines& lines,
                          ie::Label** caption, ie::Label** amount, std::function<void()> onClick) {
    ie::Button* b = TextButton(parent, name, "", r, std::move(onClick), c, text::Small);
    // TextButton has just created the "Text" child, so the result needs no null check.
    ie::Label* top = ButtonLabel(*b->node);
    // Only the vertical place and height change; the label keeps the side margins of 10 that
    // TextButton gave it.
    top->node->pos.y = lines.captionY;
    top->node->size.y = lines.captionH;
    top->bold = true;
    *caption = top;
    *amount = Text(*b->node, "Amount", "", 6, lines.amountY, r.w - 12, 38, text::Body, color::TextOnDark);
    (*amount)->bold = true;
    return b;
}

} // namespace ui
