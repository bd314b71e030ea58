#include "scenes/sahne_scene.h"

#include "core/GuncellemeProblemiSil.h"
#include "platform/engine.h"
#include "scenes/boot_texts.h"
#include "ui/ui_kit.h"

GuncellemeProblemiSil* AddFirstGenerationMove(ie::Node& parent, ie::Node* nameEntry) {
    ie::Node* card = ui::Modal(parent, "GuncellemeUi", 560, 380);
    ie::Node* layer = card->parent();
    ie::Node* controllerNode = parent.CreateChild("GuncellemeProblemiSil");
    auto* controller = controllerNode->AddBehaviour<GuncellemeProblemiSil>();
    controller->_guncellemeui = layer;
    controller->_isimyeri = nameEntry;

    ui::Icon(*card, "Icon", "incoming-envelope", (560 - 110) / 2, 24, 110, 110);
    ui::Text(*card, "Text", UpdateNoticeText(BootTextLanguage()), 30, 140, 500, 130, ui::text::Body);
    ui::TextButton(*card, "ButtonOkay", "OK", (560 - 200) / 2, 288, 200, 68, [controller] { controller->ButtonOkay(); });
    layer->SetActive(false); // shown only when a save was moved
    return controller;
}

void BuildSahneScene(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ui::Group(root, "Background", 0, 0, W, H)->SetWidget<ie::Image>(ui::color::Background);
    ie::Node* header = ui::Panel(root, "Header", 0, 0, W, 140, ui::color::Header, 0);
    ui::Text(*header, "SceneName", "Sahne", 20, 30, W - 40, 80, ui::text::Title, ui::color::TextOnDark)->bold = true;
    ui::Icon(root, "Office", "office-building", (W - 300) / 2, 420, 300, 300);

    ie::Node* nameEntry = ui::Group(root, "IsimYeri", 0, 0, W, H); // the name entry comes with the office
    AddFirstGenerationMove(root, nameEntry);
}
