/*
 * Feeds the visible state of a draw item into a running DrawHash, so that two values can be
 * compared instead of two pictures. HashItem takes the node, its geometry and animation, then
 * passes the widget to HashWidget, which adds what the concrete type shows. Positions are cut to
 * whole grid steps first, so movement within a step leaves the value alone. Order matters, since
 * each Add mixes into the state left by the one before. Particles need a separate call to
 * HashParticles, and DrawsLive uses no hash.
 */
#include "app/draw_signature.h"

#include <algorithm>
#include <cmath>

#include "app/particles.h"
#include "app/renderer.h"

namespace ie::app {

namespace {

// Floor keeps steps equally wide across zero, where a plain cast would fold -0.9 and 0.9 together.
// Going through int64_t gives negatives a defined result: -0.5 becomes -1, then wraps to the
// largest uint64_t.
uint64_t Step(double v) { return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v))); }

void HashImage(DrawHash& h, const Image& i) {
    h.Add(i.color);
    h.Add(std::string_view(i.sprite));
    h.Add(i.cornerRadius);
    h.Add(i.outline);
    h.Add(i.outlineWidth);
    h.Add(static_cast<uint64_t>(i.preserveAspect));
}

// widthSteps: the item's width on the grid, so a bar's fill counts in the same steps.
void HashWidget(DrawHash& h, const Widget& w, double widthSteps) {
    if (auto* l = dynamic_cast<const Label*>(&w)) {
        h.Add(std::string_view(l->text));
        h.Add(l->fontSize);
        h.Add(l->color);
        // Packs the flags into one word: align from bit 0, valign from bit 4, then one bit each.
        // Values 1 and 2 with bold give 1 + 32 + 256 = 289. An align of 16 or more would run into
        // valign.
        h.Add(static_cast<uint64_t>(l->align) | static_cast<uint64_t>(l->valign) << 4 | static_cast<uint64_t>(l->bold) << 8 |
              static_cast<uint64_t>(l->wrap) << 9 | static_cast<uint64_t>(l->shrinkToFit) << 10);
        return;
    }
    auto* img = dynamic_cast<const Image*>(&w);
    if (!img) return;
    HashImage(h, *img);
    // With a width of 200 steps, a fill of 0.5 counts as 100 and 0.502 still does, so the value
    // changes only when the bar's edge crosses a step.
    h.Add(Step(std::clamp(img->fillAmount, 0.0f, 1.0f) * widthSteps));
    if (auto* b = dynamic_cast<const Button*>(&w)) {
        h.Add(static_cast<uint64_t>(b->interactable) | static_cast<uint64_t>(b->pressed) << 1);
    } else if (auto* t = dynamic_cast<const Toggle*>(&w)) {
        h.Add(static_cast<uint64_t>(t->interactable) | static_cast<uint64_t>(t->isOn) << 1);
    } else if (auto* s = dynamic_cast<const Slider*>(&w)) {
        h.Add(Step(std::clamp(s->Normalized(), 0.0f, 1.0f) * widthSteps));
        h.Add(s->fillColor);
        h.Add(static_cast<uint64_t>(s->interactable));
    } else if (auto* f = dynamic_cast<const InputField*>(&w)) {
        h.Add(std::string_view(f->text));
        h.Add(std::string_view(f->placeholder));
        h.Add(static_cast<uint64_t>(f->interactable) | static_cast<uint64_t>(f->focused) << 1);
    } else if (auto* d = dynamic_cast<const Dropdown*>(&w)) {
        for (const std::string& o : d->options) h.Add(std::string_view(o));
        h.Add(static_cast<uint64_t>(static_cast<int64_t>(d->value())));
        h.Add(static_cast<uint64_t>(d->interactable) | static_cast<uint64_t>(d->expanded) << 1);
    } else if (auto* list = dynamic_cast<const ScrollList*>(&w)) {
        h.Add(list->scroll);
        h.Add(list->ContentHeight());
    }
}

} // namespace

// The length goes first, so "ab" then "c" differs from "a" then "bc". Eleven bytes add the length,
// one full word and a last word of three bytes padded with zeros.
void DrawHash::Add(std::string_view s) {
    Add(static_cast<uint64_t>(s.size()));
    uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::memcpy(&word, s.data() + i, 8);
        Add(word);
    }
    word = 0;
    if (i < s.size()) {
        std::memcpy(&word, s.data() + i, s.size() - i);
        Add(word);
    }
}

void HashItem(DrawHash& h, const DrawItem& item, const HashGrid& grid) {
    const Node& n = *item.node;
    const double k = grid.perUnit;
    auto x = [&](float v) { return Step((static_cast<double>(v) - grid.origin.x) * k); };
    auto y = [&](float v) { return Step((static_cast<double>(v) - grid.origin.y) * k); };
    h.Add(&n);
    h.Add(static_cast<uint64_t>(static_cast<int64_t>(item.depth)));
    const RectF& r = item.rect;
    h.Add(x(r.x));
    h.Add(y(r.y));
    // Far edges are cut on their own because the width would miss a shift: at one step per unit, a
    // width of 0.5 spans steps 0 to 0 from 0.4, but 0 to 1 from 0.6.
    h.Add(x(r.x + r.w));
    h.Add(y(r.y + r.h));
    h.Add(x(r.x + r.w * 0.5f)); // pictures are placed by their centre
    h.Add(y(r.y + r.h * 0.5f));
    h.Add(item.scale.x);
    h.Add(item.scale.y);
    h.Add(static_cast<uint64_t>(item.clipped));
    if (item.clipped) {
        h.Add(x(item.clip.x));
        h.Add(y(item.clip.y));
        h.Add(x(item.clip.x + item.clip.w));
        h.Add(y(item.clip.y + item.clip.h));
    }
    h.Add(n.rotation);
    if (const Animator* a = n.animator()) {
        const Xform m = AnimatorXform(*a, item.rect);
        for (float v : {m.a, m.b, m.c, m.d}) h.Add(Step(v * 1024.0));
        h.Add(Step(m.tx * k));
        h.Add(Step(m.ty * k));
    }
    if (const Widget* w = n.widget()) HashWidget(h, *w, r.w * k);
}

void HashParticles(DrawHash& h, const ParticleSystem& particles, const Node& node) {
    const auto* list = particles.Of(&node);
    if (!list) return;
    h.Add(&node);
    h.Add(std::string_view(particles.SpriteOf(&node)));
    for (const Particle& q : *list) {
        h.Add(q.pos.x);
        h.Add(q.pos.y);
        h.Add(q.size);
        h.Add(q.age);
        h.Add(q.lifetime);
    }
}

bool DrawsLive(const DrawItem& item, const ParticleSystem* particles) {
    const Node& n = *item.node;
    // Comes before the widget test, so an emitter without a widget also counts.
    if (particles && n.particles() && particles->Of(&n)) return true;
    const Widget* w = n.widget();
    if (!w) return false;
    if (auto* f = dynamic_cast<const InputField*>(w)) return f->focused;
    if (auto* d = dynamic_cast<const Dropdown*>(w)) return d->expanded;
    if (auto* list = dynamic_cast<const ScrollList*>(w)) return list->MaxScroll() > 0; // its scroll bar comes after its rows
    return false;
}

} // namespace ie::app
