// The office items, drawn from boxes and icons in the office's own coordinates (the room's
// wall runs to y 600, the window spans 24..696 x 130..530, the desk stands at 96..624).
#include "underworld/office_items.h"

#include <string>

#include "base/itemSahneAyarlamasi.h"
#include "kit/ui_kit.h"
#include "underworld/underworld.h"

namespace {

using I = itemSahneAyarlamasi;

ie::Node* Box(ie::Node& parent, const std::string& name, float x, float y, float w, float h, ie::Color c, float radius = 0) {
    ie::Node* n = ui::Group(parent, name, x, y, w, h);
    n->SetWidget<ie::Image>(c, radius);
    return n;
}

ie::Node* Glow(ie::Node& parent, const std::string& name, float x, float y, float w, float h, ie::Color c, float radius, float width = 3) {
    ie::Node* n = Box(parent, name, x, y, w, h, c, radius);
    auto* img = n->As<ie::Image>();
    img->outline = ie::Color{c.r, c.g, c.b, 255};
    img->outlineWidth = width;
    return n;
}

ie::Node* Item(ie::Node& layer, const char* name) { return ui::Group(layer, name, 0, 0, layer.size.x, layer.size.y); }

ie::Node* Variant(ie::Node& item, int k, float x, float y, float w, float h) {
    ie::Node* v = ui::Group(item, std::string(item.name()) + std::to_string(k), x, y, w, h);
    v->SetActive(false);
    return v;
}

std::vector<ie::Node*> Children(ie::Node& item) {
    std::vector<ie::Node*> out;
    for (size_t i = 0; i < item.childCount(); ++i) out.push_back(item.child(i));
    return out;
}

// Six computer cases on the floor left of the desk: a plain one up to a golden tower.
void PcCases(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "PcKasa");
    struct Look {
        ie::Color body, light;
    };
    const Look looks[] = {{{190, 196, 208, 255}, {90, 200, 120, 255}}, {{44, 48, 60, 255}, {60, 140, 255, 255}},
                          {{236, 240, 246, 255}, {255, 80, 200, 255}}, {{170, 30, 40, 255}, {255, 210, 60, 255}},
                          {{30, 34, 48, 255}, {40, 230, 255, 255}},   {{214, 170, 40, 255}, {255, 250, 200, 255}}};
    for (int k = 0; k < 6; ++k) {
        ie::Node* v = Variant(*item, k + 1, 10, 640, 80, 160);
        Box(*v, "Body", 0, 0, 80, 160, looks[k].body, 8);
        Box(*v, "Panel", 8, 10, 64, 30, ie::Color{0, 0, 0, 50}, 4);
        Box(*v, "Light", 8, 48, 64, 6, looks[k].light, 3);
        for (int f = 0; f < (k >= 4 ? 2 : 1); ++f) {
            ie::Node* fan = Glow(*v, "Fan" + std::to_string(f), 18, 70.0f + f * 44, 44, 40, ie::Color{0, 0, 0, 60}, 20, k >= 2 ? 3.0f : 1.0f);
            fan->As<ie::Image>()->outline = looks[k].light;
        }
        Box(*v, "Foot", 6, 156, 68, 6, ie::Color{0, 0, 0, 80}, 3);
    }
    d.items.push_back({&I::pckasasi, ItemRule::AloneElseFirst, Children(*item)});
}

// Eight vehicles parked outside the window, from the first van to the getaway van.
void Minivans(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "Minivan");
    const char* icons[] = {"minibus", "oncoming-automobile", "sport-utility-vehicle", "pickup-truck", "delivery-truck",
                           "racing-car", "minibus", "bus"};
    for (int k = 0; k < 8; ++k) {
        ie::Node* v = Variant(*item, k + 1, 66, 398, 150, 110);
        if (k == 6) Glow(*v, "Neon", 4, 70, 142, 34, ie::Color{255, 64, 190, 60}, 17); // the getaway van's underglow
        ui::Icon(*v, "Car", icons[k], 0, 0, 150, 110);
    }
    d.items.push_back({&I::minivan, ItemRule::AloneElseFirst, Children(*item)});
}

// The screen: the office's own computer, or twin monitors full of code.
void Screens(ie::Node& layer, OfficeItemsDisplay& d, ie::Node* computer) {
    ie::Node* item = Item(layer, "Ekran");
    ie::Node* one = Variant(*item, 1, 0, 0, 0, 0);
    ie::Node* two = Variant(*item, 2, 430, 478, 214, 150);
    for (int m = 0; m < 2; ++m) {
        const float x = m * 110.0f;
        ie::Node* screen = Glow(*two, "Monitor" + std::to_string(m), x, 0, 104, 76, ie::Color{16, 20, 36, 255}, 6, 3);
        screen->As<ie::Image>()->outline = ie::Color{40, 230, 255, 255};
        for (int l = 0; l < 4; ++l)
            Box(*screen, "Code" + std::to_string(l), 10.0f + (l % 2) * 10, 12.0f + l * 14, 50.0f + (l * 13 % 30), 6,
                l % 2 ? ie::Color{255, 64, 190, 255} : ie::Color{120, 255, 120, 255}, 3);
        Box(*two, "Stand" + std::to_string(m), x + 44, 76, 16, 30, ie::Color{60, 64, 80, 255});
        Box(*two, "Base" + std::to_string(m), x + 26, 102, 52, 8, ie::Color{60, 64, 80, 255}, 4);
    }
    ui::Icon(*two, "Keyboard", "keyboard", 60, 104, 100, 46);
    d.items.push_back({&I::ekran, ItemRule::AloneElseFirst, {one, two}});
    d.computer = computer;
}

// The desk: the office's wooden one, or black glass with a neon edge.
void Desks(ie::Node& layer, OfficeItemsDisplay& d, ie::Node* wooden) {
    ie::Node* item = Item(layer, "Masa");
    ie::Node* one = Variant(*item, 1, 0, 0, 0, 0);
    ie::Node* two = Variant(*item, 2, 96, 626, 528, 220);
    Box(*two, "Front", 20, 28, 488, 150, ie::Color{58, 52, 86, 255}, 10);
    Box(*two, "Drawer", 340, 44, 150, 118, ie::Color{44, 40, 68, 255}, 8);
    Glow(*two, "Edge", 20, 170, 488, 8, ie::Color{255, 64, 190, 200}, 4, 1);
    Box(*two, "LegL", 40, 178, 16, 42, ie::Color{150, 156, 176, 255}, 4);
    Box(*two, "LegR", 472, 178, 16, 42, ie::Color{150, 156, 176, 255}, 4);
    Glow(*two, "Top", 0, 0, 528, 30, ie::Color{20, 18, 34, 255}, 8, 3)->As<ie::Image>()->outline = ie::Color{40, 230, 255, 255};
    for (int s = 0; s < 3; ++s) Box(*two, "Strip" + std::to_string(s), 60.0f + s * 150, 60, 100, 6, ie::Color{40, 230, 255, 120}, 3);
    d.items.push_back({&I::masa, ItemRule::AloneElseFirst, {one, two}});
    d.deskWood = wooden;
}

// Hack boxes on the floor in front of the desk: a black box, with an antenna, a full rig.
// Each stands where the desk does, its bottom on the rug's top edge.
void HackBoxes(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "HackBox");
    constexpr float kFloorLine = 846; // the desk's feet and the rug's top edge
    for (int k = 1; k <= 3; ++k) {
        const float w = 70.0f + k * 20, h = 50.0f + k * 10;
        ie::Node* v = Variant(*item, k, 110, kFloorLine - h, w, h);
        Box(*v, "Body", 0, 0, w, h, ie::Color{24, 26, 34, 255}, 8);
        for (int l = 0; l < k + 2; ++l) Box(*v, "Led" + std::to_string(l), 10.0f + l * 14, 10, 8, 8, ie::Color{120, 255, 120, 255}, 4);
        if (k >= 2) ui::Icon(*v, "Antenna", "satellite-antenna", w - 40, -34, 40, 40);
        if (k == 3) ui::Icon(*v, "Skull", "skull-and-crossbones", 12, 30, 40, 40);
    }
    d.items.push_back({&I::hackbox, ItemRule::AloneElseHide, Children(*item)});
}

// Four drones in the sky beyond the window; the levels show one, then pairs.
void Drones(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "Drone");
    struct At {
        float x, y;
        const char* icon;
    };
    const At at[] = {{60, 150, "helicopter"}, {170, 214, "helicopter"}, {420, 156, "flying-saucer"}, {520, 214, "flying-saucer"}};
    for (int k = 0; k < 4; ++k) {
        ie::Node* v = Variant(*item, k + 1, at[k].x, at[k].y, 80, 70);
        ui::Icon(*v, "Drone", at[k].icon, 0, 0, 80, 70);
        v->AddAnimator()->state = "bounce";
    }
    d.items.push_back({&I::Drone, ItemRule::Pairs, Children(*item)});
}

// On the window sill beside the radio: a decorated tree, or spooky pumpkins.
void Holidays(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "Tatil");
    ie::Node* tree = Variant(*item, 1, 140, 424, 70, 100);
    ui::Icon(*tree, "Tree", "christmas-tree", 0, 0, 70, 100);
    ie::Node* spooky = Variant(*item, 2, 136, 468, 100, 60);
    ui::Icon(*spooky, "Pumpkin", "jack-o-lantern", 0, 6, 54, 54);
    ui::Icon(*spooky, "Ghost", "ghost", 48, 0, 46, 46);
    d.items.push_back({&I::tatil, ItemRule::AloneElseKeep, Children(*item)});
}

// Right of the desk, under the cabinet: a mini fridge, a steel one or a glowing music box,
// short enough to clear the round studio button and its badge below them (from y 706).
void Fridges(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "Dolap");
    const ie::Color bodies[] = {{240, 244, 250, 255}, {170, 180, 196, 255}};
    for (int k = 0; k < 2; ++k) {
        ie::Node* v = Variant(*item, k + 1, 632, 596, 80, 100);
        Box(*v, "Body", 0, 0, 80, 100, bodies[k], 10);
        Box(*v, "Split", 0, 40, 80, 4, ie::Color{0, 0, 0, 40});
        Box(*v, "HandleTop", 62, 12, 6, 20, ie::Color{90, 96, 110, 255}, 3);
        Box(*v, "HandleLow", 62, 54, 6, 32, ie::Color{90, 96, 110, 255}, 3);
        if (k == 1) ui::Icon(*v, "Magnet", "ice", 12, 56, 34, 34);
    }
    ie::Node* juke = Variant(*item, 3, 632, 596, 80, 100);
    Glow(*juke, "Body", 0, 0, 80, 100, ie::Color{90, 30, 120, 255}, 30, 4)->As<ie::Image>()->outline = ie::Color{255, 64, 190, 255};
    Glow(*juke, "Window", 12, 12, 56, 34, ie::Color{255, 200, 80, 220}, 17, 2);
    ui::Icon(*juke, "Notes", "musical-notes", 19, 50, 42, 42)->node->AddAnimator()->state = "pulse";
    d.items.push_back({&I::buzdolabi, ItemRule::AloneElseKeep, Children(*item)});
}

// Headphones hung on the monitor's side; the second pair glows.
void Headphones(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "Kulaklik");
    ie::Node* one = Variant(*item, 1, 596, 500, 64, 64);
    ui::Icon(*one, "Headphone", "headphone", 0, 0, 64, 64);
    ie::Node* two = Variant(*item, 2, 590, 494, 76, 76);
    Box(*two, "Glow", 0, 0, 76, 76, ie::Color{40, 230, 255, 90}, 38);
    ui::Icon(*two, "Headphone", "headphone", 6, 6, 64, 64);
    d.items.push_back({&I::kulaklik, ItemRule::AloneElseKeep, {one, two}});
}

// A dish in the window's corner; the second level adds a satellite of one's own.
void Dishes(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* item = Item(layer, "Uydu");
    ie::Node* one = Variant(*item, 1, 610, 140, 76, 76);
    ui::Icon(*one, "Dish", "satellite-antenna", 0, 0, 76, 76);
    ie::Node* two = Variant(*item, 2, 230, 136, 456, 90);
    ui::Icon(*two, "Dish", "satellite-antenna", 366, 0, 90, 90);
    ui::Icon(*two, "Satellite", "satellite", 0, 10, 64, 64);
    d.items.push_back({&I::uydu, ItemRule::AloneElseKeep, {one, two}});
}

// On the wall above the window: a server rack, a fibre line glowing along the frame, and a
// space poster.
void WallPieces(ie::Node& layer, OfficeItemsDisplay& d) {
    ie::Node* hosting = Item(layer, "Hosting");
    ie::Node* rack = Variant(*hosting, 1, 276, 8, 70, 108);
    Box(*rack, "Body", 0, 0, 70, 108, ie::Color{36, 40, 54, 255}, 6);
    for (int u = 0; u < 4; ++u) {
        Box(*rack, "Unit" + std::to_string(u), 6, 8.0f + u * 24, 58, 18, ie::Color{60, 66, 86, 255}, 3);
        Box(*rack, "Led" + std::to_string(u), 50, 14.0f + u * 24, 8, 6, u % 2 ? ie::Color{120, 255, 120, 255} : ie::Color{40, 230, 255, 255}, 3);
    }
    d.items.push_back({&I::hosting, ItemRule::Single, Children(*hosting)});

    ie::Node* fiber = Item(layer, "Fiber");
    ie::Node* line = Variant(*fiber, 1, 0, 0, layer.size.x, 130);
    Glow(*line, "Cable", 14, 112, 692, 6, ie::Color{255, 64, 190, 200}, 3, 1);
    Glow(*line, "Drop", 306, 100, 6, 18, ie::Color{255, 64, 190, 200}, 3, 1);
    Glow(*line, "Junction", 290, 108, 38, 16, ie::Color{24, 20, 40, 255}, 6, 2)->As<ie::Image>()->outline = ie::Color{40, 230, 255, 255};
    d.items.push_back({&I::fiber, ItemRule::Single, Children(*fiber)});

    ie::Node* space = Item(layer, "UzayTema");
    ie::Node* poster = Variant(*space, 1, 364, 10, 104, 100);
    Glow(*poster, "Frame", 0, 0, 104, 100, ie::Color{14, 16, 44, 255}, 10, 4)->As<ie::Image>()->outline = ie::Color{140, 110, 255, 255};
    ui::Icon(*poster, "Planet", "ringed-planet", 18, 16, 68, 68);
    for (int s = 0; s < 5; ++s) Box(*poster, "Star" + std::to_string(s), 10.0f + s * 19, 10.0f + (s * 37 % 76), 5, 5, ie::Color{255, 255, 220, 255}, 3);
    ui::Icon(*poster, "Rocket", "rocket", 74, 62, 30, 30);
    d.items.push_back({&I::uzaytemasi, ItemRule::Single, Children(*space)});
}

} // namespace

void OfficeItemsDisplay::Apply(int level, ItemRule rule, const std::vector<ie::Node*>& v) {
    const int n = static_cast<int>(v.size());
    auto show = [&v](int k, bool on) { // k from 1
        if (ie::Node* node = v[static_cast<size_t>(k - 1)]) node->SetActive(on);
    };
    const bool inRange = level >= 1 && level <= n;
    switch (rule) {
    case ItemRule::AloneElseFirst:
    case ItemRule::AloneElseHide:
    case ItemRule::AloneElseKeep:
        if (inRange) {
            for (int k = 1; k <= n; ++k) show(k, k == level);
        } else if (rule == ItemRule::AloneElseFirst) {
            show(1, true);
        } else if (rule == ItemRule::AloneElseHide) {
            for (int k = 1; k <= n; ++k) show(k, false);
        }
        break;
    case ItemRule::Pairs:
        if (inRange)
            for (int k = 1; k <= n; ++k) show(k, k == level || (level > 1 && k == level - 1));
        break;
    case ItemRule::Single:
        if (level == 1) show(1, true);
        break;
    }
}

void OfficeItemsDisplay::Goster() {
    for (const Item& item : items) Apply(*item.level, item.rule, item.variants);
    // The office's own desk and computer are the first variants of theirs.
    if (deskWood) deskWood->SetActive(itemSahneAyarlamasi::masa != 2);
    if (computer) computer->SetActive(itemSahneAyarlamasi::ekran != 2);
}

OfficeItemsDisplay* BuildOfficeItemsDisplay(ie::Node& office) {
    ie::Node* deskWood = office.FindChild("Desk");
    ie::Node* computer = office.FindChild("Computer");
    ie::Node* room = office.FindChild("Room");

    ie::Node* back = ui::Group(office, "OfficeItemsBack", ui::Local(office));
    ie::Node* front = ui::Group(office, "OfficeItemsFront", ui::Local(office));
    auto* display = back->AddBehaviour<OfficeItemsDisplay>();
    // Behind the worker, over the room: the wall, the window's view and the sill.
    if (room) back->SetSiblingIndex(room->siblingIndex() + 1);
    // With the desk, in front of the worker: what stands on and around it.
    if (computer) front->SetSiblingIndex(computer->siblingIndex() + 1);

    Minivans(*back, *display);
    Drones(*back, *display);
    Dishes(*back, *display);
    WallPieces(*back, *display);
    Holidays(*back, *display);
    Desks(*front, *display, deskWood);
    Screens(*front, *display, computer);
    PcCases(*front, *display);
    Fridges(*front, *display);
    HackBoxes(*front, *display);
    Headphones(*front, *display);
    return display;
}

void BuildOfficeItems(ie::Node& office) { BuildOfficeItemsDisplay(office); }
