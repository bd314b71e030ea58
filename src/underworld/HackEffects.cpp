// The attack's glitch over the office.
#include "underworld/HackEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"

float GlitchRandom::Unit() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    return static_cast<float>((s_ * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
}

namespace {

// One fill that looks like `over` drawn over `under`, for two tints stacked on one area.
ie::Color Stacked(ie::Color over, ie::Color under) {
    const float a = over.a / 255.0f, b = under.a / 255.0f;
    const float alpha = 1.0f - (1.0f - a) * (1.0f - b);
    if (alpha <= 0.0f) return ie::Color{0, 0, 0, 0};
    auto mix = [&](unsigned char o, unsigned char u) {
        return static_cast<unsigned char>(std::lround((o * a + u * b * (1.0f - a)) / alpha));
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), static_cast<unsigned char>(std::lround(alpha * 255.0f))};
}

// Scanlines over a steady tint, with tear bands that jump about. The tint lies under the
// attack panel's own tint: where the panel covers the office the two are one fill (the
// panel's), and the glitch tints only the strips of office the panel leaves. The lines and
// the tint stand still and the tears jump five times a second, so a frame of the attack
// draws little more than the office did.
class GlitchScanlines : public ie::Behaviour {
public:
    std::vector<ie::Node*> lines;
    std::vector<ie::Node*> tears;
    ie::Image* tint = nullptr;
    ie::Image* pageTint = nullptr;     ///< the attack panel's tint, set when the panel is found
    std::vector<ie::Node*> strips;     ///< the office beyond the panel, above and below it
    float spacing = 40.0f;

    void OnDisable() override { ShowTint(tintColour_, false); }

    void Update(float dt) override {
        tick_ += dt;
        if (tick_ < 0.2f) return;
        tick_ = 0.0f;
        const float h = node()->size.y;
        for (ie::Node* t : tears) {
            t->pos.y = rng_.Range(0.0f, h - 40.0f);
            t->size.y = rng_.Range(8.0f, 34.0f);
            t->pos.x = rng_.Range(-60.0f, 20.0f);
            t->SetActive(rng_.Unit() < 0.6f);
        }
        ShowTint(tintColour_, pageTint && pageTint->node && pageTint->node->activeInHierarchy());
    }

private:
    void ShowTint(ie::Color c, bool merged) {
        merged = merged && pageTint;
        if (merged && !merging_) pageBase_ = pageTint->color;
        if (merged) pageTint->color = Stacked(pageBase_, c);
        else if (merging_) pageTint->color = pageBase_;
        merging_ = merged;
        if (tint) tint->color = merged ? ie::Color{c.r, c.g, c.b, 0} : c;
        for (ie::Node* strip : strips) {
            if (auto* img = strip->As<ie::Image>()) img->color = c;
            if (strip->activeSelf() != merged) strip->SetActive(merged);
        }
    }

    GlitchRandom rng_{0x51ED2701u};
    float tick_ = 0.0f; ///< seconds since the tears last jumped
    ie::Color tintColour_{255, 0, 70, 40};
    ie::Color pageBase_{};
    bool merging_ = false;
};

// Colour blocks that jump five times a second, and the office jolted now and then: a jolt moves
// everything, so it comes in short bursts rather than all the time.
class GlitchBlocks : public ie::Behaviour {
public:
    std::vector<ie::Node*> blocks;
    ie::Node* shake = nullptr;

    void OnEnable() override {
        if (shake) base_ = shake->pos;
        timer_ = 1.0f;
        untilNext_ = 0.4f;
        knocks_ = 0;
    }
    void OnDisable() override {
        if (shake) shake->pos = base_;
    }
    void Update(float dt) override {
        Jolt(dt);
        timer_ += dt;
        if (timer_ < 0.2f) return;
        timer_ = 0.0f;
        const float w = node()->size.x, h = node()->size.y;
        for (ie::Node* b : blocks) {
            b->SetActive(rng_.Unit() < 0.45f);
            b->size = {rng_.Range(60.0f, 300.0f), rng_.Range(10.0f, 46.0f)};
            b->pos = {rng_.Range(-20.0f, w - 40.0f), rng_.Range(0.0f, h - 20.0f)};
        }
    }

private:
    // A knock of 0.1 s, then the office settles until the next jolt 2 to 3.5 s later.
    void Jolt(float dt) {
        if (!shake || (untilNext_ -= dt) > 0) return;
        if (knocks_ < 1) {
            // Whole pixels: the office's kept pictures move along instead of being drawn again.
            shake->pos = {base_.x + std::round(rng_.Range(-9.0f, 9.0f)), base_.y + std::round(rng_.Range(-4.0f, 4.0f))};
            ++knocks_;
            untilNext_ = 0.1f;
            return;
        }
        shake->pos = base_;
        knocks_ = 0;
        untilNext_ = rng_.Range(2.0f, 3.5f);
    }

    GlitchRandom rng_{0xB10C5u};
    ie::Vec2 base_;
    float timer_ = 0.0f;
    float untilNext_ = 0.0f;
    int knocks_ = 0;
};

} // namespace

void HackEffects::Start() {
    if (!_HackUi)
        if (ie::Engine* e = ie::Engine::CurrentOrNull()) _HackUi = e->FindAny("HackPage");
    auto* lines = _analog ? _analog->GetBehaviour<GlitchScanlines>() : nullptr;
    ie::Node* area = _HackUi ? _HackUi->FindDescendant("HackTapArea") : nullptr;
    if (!lines || !area || lines->strips.size() != 2) return;
    // The strips: the office above and below the panel's tap area.
    const ie::RectF office = _analog->WorldRect(), page = area->WorldRect();
    const float top = std::clamp(page.y - office.y, 0.0f, office.h);
    const float bottom = std::clamp(office.y + office.h - (page.y + page.h), 0.0f, office.h);
    lines->strips[0]->SetRect(0, 0, office.w, top);
    lines->strips[1]->SetRect(0, office.h - bottom, office.w, bottom);
    lines->pageTint = area->As<ie::Image>();
}

void HackEffects::Update(float) {
    if (!_analog || !_digital) return;
    const bool panel = _HackUi && _HackUi->activeInHierarchy();
    if (panel && GameManager::Hacked && !_analog->activeSelf() && !GameManager::isAlindimi) {
        _analog->SetActive(true);
        _digital->SetActive(true);
    }
    if (!GameManager::Hacked && _analog->activeSelf() && !GameManager::isAlindimi) {
        _analog->SetActive(false);
        _digital->SetActive(false);
    }
}

ie::Node* BuildHackGlitch(ie::Node& office) {
    const float w = office.size.x, h = office.size.y;
    ie::Node* glitch = ui::Group(office, "HackGlitch", 0, 0, w, h);
    glitch->clipChildren = true;
    auto* fx = glitch->AddBehaviour<HackEffects>();

    ie::Node* analog = ui::Group(*glitch, "Analog", 0, 0, w, h);
    auto* lines = analog->AddBehaviour<GlitchScanlines>();
    lines->tint = analog->SetWidget<ie::Image>(ie::Color{255, 0, 70, 40});
    for (const char* name : {"TintTop", "TintBottom"}) {
        ie::Node* strip = ui::Group(*analog, name, 0, 0, w, 0);
        strip->SetWidget<ie::Image>(ie::Color{255, 0, 70, 40});
        strip->SetActive(false);
        lines->strips.push_back(strip);
    }
    for (float y = 0; y < h + lines->spacing; y += lines->spacing)
        lines->lines.push_back(ui::Group(*analog, "Line", 0, y, w, 4));
    for (ie::Node* l : lines->lines) l->SetWidget<ie::Image>(ie::Color{0, 255, 140, 46});
    for (int i = 0; i < 3; ++i) {
        ie::Node* t = ui::Group(*analog, "Tear", 0, 0, w + 80, 20);
        t->SetWidget<ie::Image>(i == 1 ? ie::Color{0, 230, 255, 70} : ie::Color{255, 40, 90, 70});
        lines->tears.push_back(t);
    }

    ie::Node* digital = ui::Group(*glitch, "Digital", 0, 0, w, h);
    auto* blocks = digital->AddBehaviour<GlitchBlocks>();
    blocks->shake = &office;
    const ie::Color colours[] = {{255, 30, 80, 120}, {0, 255, 120, 110}, {0, 220, 255, 110}, {20, 10, 30, 150}};
    for (int i = 0; i < 12; ++i) {
        ie::Node* b = ui::Group(*digital, "Block", 0, 0, 100, 20);
        b->SetWidget<ie::Image>(colours[i % 4]);
        blocks->blocks.push_back(b);
    }

    fx->_analog = analog;
    fx->_digital = digital;
    analog->SetActive(false);
    digital->SetActive(false);
    return glitch;
}
