// The city map: a small town of roads, trees and a lake with the player's places in it.
#include <string>

#include "base/Lang.h"
#include "core/GameManager.h"
#include "invest/maps.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/GoLevel.h"
#include "ui/backgrounds.h"
#include "ui/bottom_bar_view.h"
#include "ui/guides.h"

namespace {

// The top edge sits 10 below the HUD's height. The bottom edge ends the road down, and the back
// button starts 20 under it.
constexpr float W = ie::kCanvasWidth;
constexpr float kTop = ui::kHudHeight + 10;
constexpr float kBottom = 1140;
constexpr ie::Color kGrass{146, 204, 122, 255};
constexpr ie::Color kGrassDark{120, 184, 100, 255};
constexpr ie::Color kRoad{112, 118, 134, 255};
constexpr ie::Color kLake{96, 170, 232, 255};

struct Place {
    const char* node;
    const char* icon;
    const char* scene;
    ie::Color plot;
    float x, y; ///< the plot's centre
    // Names the MapUiLang field that receives this place's label, so one function can build all
    // the places without a case for each.
    ie::Label* MapUiLang::*label;
};
// Centres of two columns and three rows. With plots 280 wide the left column covers 36 to 316 and
// the right one 408 to 688, which leaves 92 between them.
constexpr float kLeft = 176, kRight = 548;
constexpr float kRow0 = 372, kRow1 = 690, kRow2 = 1000;
const Place kPlaces[] = {
    {"HomeButton", "house-with-garden", "Sahne", {255, 244, 226, 255}, kLeft, kRow0, &MapUiLang::_home},
    {"ShopButton", "department-store", "eShop", {255, 232, 238, 255}, kRight, kRow0, &MapUiLang::_shop},
    {"InvestButton", "bank", "invest", {232, 240, 255, 255}, kLeft, kRow1, &MapUiLang::_invest},
    {"ClubButton", "mirror-ball", "Disco", {226, 214, 255, 255}, kRight, kRow1, &MapUiLang::_club},
    {"ValleyButton", "office-building", "Valley", {224, 246, 240, 255}, kLeft, kRow2, &MapUiLang::_valley},
    {"CouponsButton", "admission-tickets", "Coupons", {255, 246, 210, 255}, kRight, kRow2, &MapUiLang::_coupons},
};

void Go(const char* scene) {
    SoundManager::Click();
    ie::Engine::Current().LoadScene(scene);
}

// The longer side decides the direction of the dashes; a square would count as a road down.
void Road(ie::Node& town, const std::string& name, float x, float y, float w, float h) {
    ie::Node* road = ui::Group(town, name, x, y, w, h);
    road->SetWidget<ie::Image>(kRoad, 10);
    const bool across = w > h;
    const float length = across ? w : h;
    // Dashes are 34 long, start 20 in and repeat every 64, and one that would reach the end is
    // dropped. A length of 200 gets three, at 20, 84 and 148; the next would start at 212.
    for (float at = 20; at + 34 < length; at += 64) {
        ie::Node* dash = across ? ui::Group(*road, "Dash", at, h / 2 - 3, 34, 6) : ui::Group(*road, "Dash", w / 2 - 3, at, 6, 34);
        dash->SetWidget<ie::Image>(ie::Color{250, 250, 250, 220}, 3);
    }
}

void Town(ie::Node& root) {
    ie::Node* town = ui::Group(root, "Town", 0, 0, W, ie::kCanvasHeight);
    town->SetWidget<ie::Image>(kGrass);
    // Soft patches of darker grass, a lake and the roads between the places.
    ui::Group(*town, "Patch0", -60, 220, 300, 200)->SetWidget<ie::Image>(kGrassDark, 100);
    ui::Group(*town, "Patch1", 420, 560, 360, 200)->SetWidget<ie::Image>(kGrassDark, 100);
    ui::Group(*town, "Patch2", -40, 860, 280, 220)->SetWidget<ie::Image>(kGrassDark, 110);
    ie::Node* lake = ui::Group(*town, "Lake", 560, 810, 260, 150);
    lake->SetWidget<ie::Image>(kLake, 75);
    ui::Group(*lake, "Shine", 40, 30, 90, 20)->SetWidget<ie::Image>(ie::Color{255, 255, 255, 90}, 10);
    Road(*town, "RoadAcross0", 0, 520, W, 54);
    Road(*town, "RoadAcross1", 0, 836, W, 54);
    Road(*town, "RoadDown", W / 2 - 27, kTop, 54, kBottom - kTop);
    struct Deco {
        const char* icon;
        float x, y, size;
    } decos[] = {
        {"deciduous-tree", 22, 236, 70},   {"evergreen-tree", 300, 250, 56}, {"deciduous-tree", 640, 250, 66},
        {"evergreen-tree", 22, 590, 60},   {"deciduous-tree", 640, 600, 58}, {"evergreen-tree", 300, 760, 50},
        {"deciduous-tree", 24, 910, 64},   {"sailboat", 640, 830, 50},       {"evergreen-tree", 640, 1060, 56},
        {"automobile", 90, 522, 50},       {"taxi", 420, 838, 50},           {"bicycle", 378, 620, 44},
    };
    // The icon's name is also the node's name, so several trees share one and a lookup by name
    // can't tell them apart.
    for (const Deco& d : decos) ui::Icon(*town, d.icon, d.icon, d.x, d.y, d.size, d.size);
}

// Places are given by their centre while nodes take a corner: the home plot at 176, 372 starts at
// 36, 254. The caption is left empty here because MapUiLang::Start fills it in.
ie::Button* PlaceButton(ie::Node& root, const Place& p, MapUiLang& names) {
    constexpr float kW = 280, kH = 236;
    // Only the scene pointer is captured, by value. It points to a string literal, so it stays
    // valid for as long as the button does.
    ie::Button* b = ui::TextButton(root, p.node, "", p.x - kW / 2, p.y - kH / 2, kW, kH, [scene = p.scene] { Go(scene); },
                                   p.plot);
    b->cornerRadius = 28;
    b->outline = ie::Color{255, 255, 255, 255};
    b->outlineWidth = 4;
    ui::Group(*b->node, "Shadow", 60, 150, kW - 120, 26)->SetWidget<ie::Image>(ie::Color{0, 0, 0, 30}, 13);
    ui::Icon(*b->node, "Icon", p.icon, (kW - 150) / 2, 14, 150, 150);
    // The button's own label is reused and moved to the bottom. It starts at 236 - 66 = 170, just
    // under the icon, which ends at 164.
    ie::Label* name = ui::ButtonLabel(*b->node);
    name->node->SetRect(10, kH - 66, kW - 20, 56);
    name->color = ui::color::Text;
    name->bold = true;
    name->wrap = false;
    names.*(p.label) = name;
    return b;
}

} // namespace

// PlaceButton stores the labels after this behaviour is added, so the names appear only if this
// runs once the places are built. The label of a place that was left out stays null, hence the
// checks.
void MapUiLang::Start() {
    const Lang& lang = Lang::Get();
    if (_home) _home->text = lang[LangId::HomeMap];
    if (_shop) _shop->text = lang[LangId::ShopMap];
    if (_invest) _invest->text = lang[LangId::investMap];
    if (_club) _club->text = lang[LangId::ClubMap];
    if (_valley) _valley->text = lang[LangId::ValleyMap];
    if (_coupons) _coupons->text = lang[LangId::CouponsMap];
}

namespace maps {

void BuildCityMap(ie::Node& root) {
    Town(root);
    // An empty node that only carries the behaviour. It must exist before the loop, since each
    // place button writes its label into it.
    auto* names = ui::Group(root, "MapUiLang", 0, 0, 0, 0)->AddBehaviour<MapUiLang>();
    ie::Engine& engine = ie::Engine::Current();
    // A place whose screen is not in the game leads nowhere: it is left out of the town.
    for (const Place& p : kPlaces)
        if (engine.HasScene(p.scene)) PlaceButton(root, p, *names);

    const Lang& lang = Lang::Get();
    ie::Node* title = ui::Panel(root, "Title", (W - 460) / 2, kTop + 8, 460, 70, ui::color::Header, 35);
    title->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*title, "Icon", "world-map", 18, 9, 52, 52);
    // The country is read once, while the scene is built; a later change shows when the map is
    // built again.
    ie::Label* t = ui::Text(*title, "Text", lang[LangId::CityMapText] + " · " + ui::CountryName(GameManager::_MapPlace, lang.number()),
                            80, 6, 360, 58, ui::text::Body, ui::color::TextOnDark);
    t->bold = true;
    t->wrap = false;

    // The click handler is empty on purpose: the GoLevel behaviour on the same node holds the
    // scene to go to.
    ie::Button* back = ui::TextButton(root, "BackButton", NavString(NavText::Back), 110, kBottom + 20, W - 220, 96, {});
    back->node->AddBehaviour<GoLevel>()->LevelName = "Sahne";
    back->outline = ui::color::AccentDark;
    back->outlineWidth = 3;
    back->node->tag = "close"; // Escape goes back to the office
    ui::BuildNineStepGuide(root);
}

// Scenes are found by these names. BuildCityMap asks for its places' scenes only when the map is
// built, so they may be registered before or after this call.
void RegisterMapScenes(ie::Engine& engine) {
    engine.RegisterScene("Map", BuildCityMap);
    engine.RegisterScene("MapBaloon", BuildWorldMap);
}

} // namespace maps
