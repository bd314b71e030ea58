#include "scenes/loading_scene.h"

#include <algorithm>
#include <cmath>

#include "core/LoadingScriptStart.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "scenes/boot_texts.h"

namespace {

constexpr ie::Color kSkyTop{34, 70, 140, 255};
constexpr ie::Color kSkyLow{58, 123, 213, 255};
constexpr ie::Color kGlow{255, 255, 255, 28};
constexpr ie::Color kCard{255, 255, 255, 235};

// A soft round shape in the background.
void Bubble(ie::Node& parent, const char* name, float x, float y, float d) {
    ie::Node* n = ui::Group(parent, name, x, y, d, d);
    n->SetWidget<ie::Image>(kGlow, d / 2);
}

} // namespace

void BuildLoadingScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;

    // Backdrop: two bands of blue and a few soft circles.
    ie::Node* back = ui::Group(root, "Background", 0, 0, W, H);
    back->SetWidget<ie::Image>(kSkyTop);
    back->stillLayer = true;
    ui::Group(*back, "LowerBand", 0, 810, W, H - 810)->SetWidget<ie::Image>(kSkyLow);
    Bubble(*back, "Bubble0", -120, 80, 360);
    Bubble(*back, "Bubble1", 480, 260, 300);
    Bubble(*back, "Bubble2", 60, 980, 240);
    Bubble(*back, "Bubble3", 520, 1080, 320);

    // Artwork: the office building with mail and money around it.
    ie::Node* emblem = ui::Group(root, "Emblem", (W - 420) / 2, 200, 420, 380);
    ui::Icon(*emblem, "Building", "office-building", 90, 40, 240, 240);
    ui::Icon(*emblem, "Mail", "e-mail", 0, 190, 120, 120);
    ui::Icon(*emblem, "Money", "money-bag", 300, 170, 120, 120);
    ui::Icon(*emblem, "Laptop", "laptop", 20, 20, 90, 90);
    ui::Icon(*emblem, "Sparkles", "sparkles", 320, 10, 80, 80);

    // The game's name.
    ie::Label* title = ui::Text(root, "Title", "Inbox Empire", 40, 620, W - 80, 110, 84, ui::color::TextOnDark);
    title->bold = true;
    title->wrap = false;
    int lang = BootTextLanguage();
    ui::Text(root, "Tagline", LoadingTagline(lang), 60, 730, W - 120, 50, ui::text::Small, {220, 232, 250, 255});

    // Progress: a caption above the bar.
    ie::Label* caption = ui::Text(root, "LoadingText", LoadingCaption(lang), 110, 860, W - 220, 40, ui::text::Body,
                                  ui::color::TextOnDark);
    ie::Slider* bar = ui::Bar(root, "LoadingBar", 110, 910, W - 220, 34, ui::color::Gold, {22, 48, 100, 255});
    bar->minValue = 0.0f;
    bar->maxValue = 1.0f;
    bar->SetValue(0.0f);

    // A card with the tip of the moment.
    ie::Node* card = ui::Panel(root, "TipCard", 70, 1010, W - 140, 150, kCard);
    ui::Icon(*card, "TipIcon", "light-bulb", 20, 35, 80, 80);
    ie::Label* tip = ui::Text(*card, "Tip", LoadingTip(0, lang), 115, 10, W - 140 - 135, 130, ui::text::Small,
                              ui::color::Text, ie::Align::Left);

    ie::Node* controller = root.CreateChild("LoadingScriptStart");
    auto* loader = controller->AddBehaviour<LoadingScriptStart>();
    auto* view = controller->AddBehaviour<LoadingScreenView>();
    view->loader = loader;
    view->bar = bar;
    view->tip = tip;
    view->caption = caption;
    view->emblem = emblem;
}

void LoadingScreenView::Start() {
    if (emblem) emblemY_ = emblem->pos.y;
    ShowTip();
}

void LoadingScreenView::ShowTip() {
    int lang = BootTextLanguage(); // the boot may set the language on a first start
    if (tip) tip->text = LoadingTip(tipIndex_, lang);
    if (caption) caption->text = LoadingCaption(lang);
}

void LoadingScreenView::Update(float dt) {
    time_ += dt;
    if (bar && loader) {
        float target = static_cast<float>(loader->stepsDone()) / LoadingScriptStart::kStepCount;
        float shown = bar->value();
        // A quick ease towards the target (about a fifth of a second), then still: the screen
        // is redrawn only while something on it moves. Close enough snaps, so the bar ends full.
        float next = shown + (target - shown) * std::min(1.0f, dt * 20.0f);
        if (std::fabs(target - next) < 0.004f) next = target;
        if (next != shown) bar->SetValue(next);
    }
    tipTimer_ += dt;
    if (tipTimer_ >= kTipSeconds) {
        tipTimer_ -= kTipSeconds;
        tipIndex_ = (tipIndex_ + 1) % LoadingTipCount();
        ShowTip();
    }
    // Whole pixels: the bob moves the picture only when it moves a pixel.
    if (emblem) emblem->pos.y = emblemY_ + std::round(8.0f * std::sin(time_ * 2.2f));
}
