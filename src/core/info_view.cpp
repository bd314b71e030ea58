/*
 * Builds and dresses the toast card and decides how far down it sits. BuildToast is registered as
 * a prefab with a neutral look; DressToast then puts the text, the kind's colour and the icon on a
 * spawned toast. It finds the label as child 0 and the badge and icon by name, so the two
 * functions must agree on the tree. ToastOffset tests one point, the centre of the usual place.
 */
#include "core/info_view.h"

#include "kit/ui_kit.h"
#include "platform/engine.h"

namespace {

ie::Color KindColor(infoManager::Sound kind) {
    switch (kind) {
    case infoManager::Sound::Money: return ui::color::Good;
    case infoManager::Sound::Warning: return ui::color::Bad;
    case infoManager::Sound::LevelUp: return ui::color::Gold;
    case infoManager::Sound::Info: break;
    }
    return ui::color::Accent;
}

void BuildToast(ie::Node& root) {
    root.SetRect(0, 0, kToastWidth, kToastHeight);
    auto* card = root.SetWidget<ie::Image>(ui::color::Panel, 40.0f);
    card->outline = ui::color::Accent;
    card->outlineWidth = 5.0f;
    // Child 0: the text.
    ie::Label* text = ui::Text(root, "Text", "", 150, 8, kToastWidth - 150 - 36, kToastHeight - 16, 40,
                               ui::color::Text, ie::Align::Left);
    text->bold = true;
    // The kind's badge with its icon.
    ie::Node* badge = ui::Group(root, "Badge", 28, (kToastHeight - 96) / 2, 96, 96);
    badge->SetWidget<ie::Image>(ui::color::Accent, 48.0f);
    ui::Icon(*badge, "Icon", "information", 15, 15, 66, 66);
}

} // namespace

void RegisterInfoPrefab(ie::Engine& engine) { engine.RegisterPrefab(kInfoPrefab, BuildToast); }

float ToastOffset(ie::Engine& engine) {
    if (engine.sceneName() != "Sahne") return 0.0f;
    const ie::Vec2 centre{ie::kCanvasWidth / 2.0f, kToastTop + kToastHeight / 2.0f};
    ie::Node* hit = engine.HitTest(centre);
    // Climbs from the node that was hit: a hit anywhere inside the office means the place is free,
    // and so does no hit at all.
    for (ie::Node* n = hit; n; n = n->parent())
        if (n->name() == "Office") return 0.0f;
    return hit ? kToastDropOverPanel : 0.0f;
}

void DressToast(ie::Node& toast, const std::string& text, infoManager::Sound kind, const std::string& icon) {
    const ie::Color c = KindColor(kind);
    if (auto* card = toast.As<ie::Image>()) card->outline = c;
    if (ie::Node* t = toast.child(0))
        if (auto* label = t->As<ie::Label>()) label->text = text;
    if (ie::Node* badge = toast.FindChild("Badge")) {
        // The badge takes the kind's colour at alpha 60 of 255, a pale tint under the icon.
        if (auto* img = badge->As<ie::Image>()) img->color = ie::Color{c.r, c.g, c.b, 60};
        if (ie::Node* i = badge->FindChild("Icon"))
            if (auto* img = i->As<ie::Image>()) img->sprite = icon;
    }
}

void BuildNotifications(ie::Node& scene) {
    if (infoManager::instance) return; // kept from an earlier visit
    ie::Node* n = ui::Group(scene, "infoManager", 0, kToastTop, kToastWidth, kToastHeight);
    n->AddBehaviour<infoManager>();
}
