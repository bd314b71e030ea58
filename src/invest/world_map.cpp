// The world map: an ocean with land, the balloon route through the ten countries, a star on
// each place already visited and the next country the only one that can be chosen.
#include <cmath>
#include <string>

#include "base/Lang.h"
#include "core/GameManager.h"
#include "invest/maps.h"
#include "kit/SoundManager.h"
#include "kit/ui_kit.h"
#include "platform/asset_names.h"
#include "platform/engine.h"
#include "ui/ArkaplanAyarla.h"
#include "ui/GoLevel.h"
#include "ui/backgrounds.h"
#include "ui/bottom_bar_view.h"

namespace {

constexpr float W = ie::kCanvasWidth;
constexpr ie::Color kOceanTop{64, 150, 220, 255};
constexpr ie::Color kOceanLow{40, 110, 190, 255};
constexpr ie::Color kLand{176, 214, 130, 255};
constexpr ie::Color kSand{236, 222, 170, 255};

// Where each country's pin stands, in route order from the bottom up.
constexpr ie::Vec2 kPins[ui::kCountryCount] = {
    {130, 1030}, {360, 1060}, {590, 970}, {430, 860}, {170, 820},
    {150, 665},  {390, 645},  {590, 555}, {440, 430}, {170, 420},
};

// The sea is built first so that it lies behind everything the map adds later. Inside it the order
// is the same: colour bands, then land, then decorations.
void Ocean(ie::Node& root) {
    ie::Node* sea = ui::Group(root, "Ocean", 0, 0, W, ie::kCanvasHeight);
    constexpr int kBands = 10;
    for (int i = 0; i < kBands; ++i) {
        // Divided by kBands - 1, not kBands, so the last band reaches kOceanLow exactly: for red,
        // band 0 gives 64 and band 9 gives 40.
        const float t = static_cast<float>(i) / (kBands - 1);
        auto mix = [t](unsigned char a, unsigned char b) {
            // The channels go through float because the lower colour is darker: the difference is
            // negative and must not wrap as an unsigned char.
            return static_cast<unsigned char>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        // Each band is one pixel taller than its share, so rounding leaves no gap between
        // neighbours.
        ui::Group(*sea, "Band" + std::to_string(i), 0, ie::kCanvasHeight * static_cast<float>(i) / kBands, W,
                  ie::kCanvasHeight / kBands + 1)
            ->SetWidget<ie::Image>(ie::Color{mix(kOceanTop.r, kOceanLow.r), mix(kOceanTop.g, kOceanLow.g),
                                             mix(kOceanTop.b, kOceanLow.b), 255});
    }
    // Land under the pins: soft blobs with a sandy rim.
    struct Blob {
        float x, y, w, h;
    } land[] = {{20, 930, 420, 200},  {380, 860, 330, 230}, {60, 740, 420, 170}, {40, 580, 260, 160},
                {300, 560, 400, 150}, {300, 360, 420, 150}, {40, 350, 280, 150}};
    for (const Blob& b : land) {
        // The sand goes in before its land and stands out 10 on each side, which leaves the rim
        // visible. A radius of half the height rounds the ends: the first blob is 200 tall, so its
        // land gets 100 and its sand 110.
        ui::Group(*sea, "Sand", b.x - 10, b.y - 10, b.w + 20, b.h + 20)->SetWidget<ie::Image>(kSand, (b.h + 20) / 2);
        ui::Group(*sea, "Land", b.x, b.y, b.w, b.h)->SetWidget<ie::Image>(kLand, b.h / 2);
    }
    struct Deco {
        const char* icon;
        float x, y, size;
    } decos[] = {{"cloud", 590, 330, 100}, {"cloud", 20, 500, 90},   {"cloud", 560, 700, 80},
                 {"ship", 600, 1110, 70}, {"sailboat", 270, 720, 50}, {"mountain", 260, 930, 64},
                 {"palm-tree", 630, 860, 60}, {"evergreen-tree", 60, 600, 50}, {"compass", 40, 1150, 80}};
    for (const Deco& d : decos) ui::Icon(*sea, d.icon, d.icon, d.x, d.y, d.size, d.size);
}

// The dotted route from one pin to the next, as the pin's route image.
ie::Image* RouteDots(ie::Node& parent, ie::Vec2 from, ie::Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    ie::Node* route = ui::Group(parent, "Route", 0, 0, W, ie::kCanvasHeight);
    // A transparent image that shows nothing itself; the pin keeps it as a handle through which
    // PaintRoute reaches the dots.
    auto* image = route->SetWidget<ie::Image>(ie::Color{0, 0, 0, 0});
    // Rounded down, so the dots stand at least 26 apart. Pins 0 and 1 are about 232 apart: that
    // makes 8 steps of 29 and 7 dots. Below 26 the count is 0 and the loop, with its division,
    // never runs.
    const int dots = static_cast<int>(length / 26);
    // Starts at 1 and stops before dots, so no dot falls on either pin's centre.
    for (int i = 1; i < dots; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(dots);
        ui::Group(*route, "Dot", from.x + dx * t - 6, from.y + dy * t - 6, 12, 12)->SetWidget<ie::Image>(PinsMap::kRouteAhead, 6);
    }
    return image;
}

void PaintRoute(ie::Image* route, ie::Color c) {
    // The last place has no route drawn, so its pin arrives here with null.
    if (!route) return;
    for (size_t i = 0; i < route->node->childCount(); ++i)
        if (auto* dot = route->node->child(i)->As<ie::Image>()) dot->color = c;
}

// Builds one pin and hands its parts to the PinsMap controller, which sets their state in Start.
// Pins must be added in route order, because Start takes its place number from the sibling index.
void BuildPin(ie::Node& pins, int place, int languageNumber) {
    const ie::Vec2 at = kPins[place];
    constexpr float kSize = 118;
    // The square button is centred on the pin point, so pin 0 at (130, 1030) starts at (71, 971).
    // The extra 40 in height makes room for the name below.
    ie::Node* pin = ui::Group(pins, std::to_string(place), at.x - kSize / 2, at.y - kSize / 2, kSize, kSize + 40);
    auto* controller = pin->AddBehaviour<PinsMap>();
    // Child 0 carries the animation of the next place.
    ie::Node* marker = ui::Icon(*pin, "Marker", "round-pushpin", kSize / 2 - 24, -46, 48, 48)->node;
    controller->_anim = marker->AddAnimator();
    const ui::CountryArt& art = ui::Country(place);
    // Every pin gets the same click action; NewLocation itself ignores a pin that is not
    // interactable.
    ie::Button* b = ui::TextButton(*pin, "Pin", "", 0, 0, kSize, kSize, [controller] { controller->NewLocation(); },
                                   ie::Color{255, 255, 255, 255});
    b->cornerRadius = kSize / 2;
    b->outline = ui::color::AccentDark;
    b->outlineWidth = 4;
    ui::Icon(*b->node, "Landmark", art.landmark, 16, 12, kSize - 32, kSize - 32);
    controller->_btn = b;
    ie::Node* tag = ui::Panel(*pin, "Name", -30, kSize - 6, kSize + 60, 40, ie::Color{255, 255, 255, 235}, 20);
    tag->As<ie::Image>()->outlineWidth = 0;
    ie::Label* name = ui::Text(*tag, "Text", ui::CountryName(place, languageNumber), 4, 2, kSize + 52, 36, ui::text::Tiny,
                               ui::color::Text);
    name->bold = true;
    name->wrap = false;
    controller->star = ui::Icon(*pin, "Star", "glowing-star", kSize - 40, -8, 50, 50)->node;
    ie::Node* here = ui::Icon(*pin, "Here", "balloon", -44, 10, 60, 72)->node;
    here->AddAnimator()->state = "bounce";
    controller->here = here;
    // Hidden until Start has found out which pin is the current place.
    here->SetActive(false);
}

} // namespace

// The last place, 9, wraps to 0, and so does anything above it. A place of -1 also gives 0.
int PinsMap::NextPlace(int place) { return place >= ui::kCountryCount - 1 ? 0 : place + 1; }

// Compares this pin's place p with the current place P and the next one n. With P = 3, pins 0 to 3
// get a star, the balloon stands at 3 and only pin 4 can be tapped. With P = 9, n is 0, so no pin
// has a star and pin 0 is the one to tap.
void PinsMap::Start() {
    const int P = ArkaplanAyarla::ShownChild(GameManager::_MapPlace);
    const int p = node()->siblingIndex();
    const int n = NextPlace(P);
    acikpin = n;
    const bool next = p == n;
    if (_btn) _btn->interactable = next;
    if (_anim) _anim->state = next ? "bounce" : "";
    if (star) star->SetActive(p < n);
    // The next pin keeps the white from BuildPin; visited pins turn cream and those further ahead
    // grey-blue.
    if (_btn && !next) _btn->color = p < n ? ie::Color{255, 244, 200, 255} : ie::Color{226, 232, 242, 255};
    if (_btn && next) _btn->outline = ui::color::Gold;
    PaintRoute(_rotasyon, p == P ? kRouteDone : kRouteAhead);
    if (here) here->SetActive(p == P);
    // Only the next place carries the pushpin.
    if (ie::Node* marker = node()->child(0)) marker->SetActive(next);
}

void PinsMap::NewLocation() {
    if (!_btn || !_btn->interactable) return;
    _btn->interactable = false; // one trip per tap
    SoundManager::RandomizeSfx(SoundManager::Clip(ie::assets::kWhoosh));
    // After the last place the route starts again: the trip moves on to place 0.
    if (ArkaplanAyarla::ShownChild(GameManager::_MapPlace) == ui::kCountryCount - 1) GameManager::_MapPlace = -1;
    ie::Engine::Current().LoadScene("BaloonReset");
}

namespace maps {

// Builds the map from back to front: ocean, routes, pins, then the title, the next-stop chip and
// the back button.
void BuildWorldMap(ie::Node& root) {
    Ocean(root);
    const Lang& lang = Lang::Get();
    const int languageNumber = lang.number();
    // The routes under the pins: each pin's route leads on to the next place.
    ie::Node* routes = ui::Group(root, "Routes", 0, 0, W, ie::kCanvasHeight);
    ie::Node* pins = ui::Group(root, "Pins", 0, 0, W, ie::kCanvasHeight);
    // The group holds nothing but pins, so child p is place p. Both the loop below and
    // PinsMap::Start depend on that.
    for (int p = 0; p < ui::kCountryCount; ++p) BuildPin(*pins, p, languageNumber);
    for (int p = 0; p < ui::kCountryCount; ++p) {
        auto* pin = pins->child(static_cast<size_t>(p))->GetBehaviour<PinsMap>();
        const ie::Vec2 to = kPins[PinsMap::NextPlace(p)];
        // The last leg back to the start would cross the map: it is not drawn.
        if (p < ui::kCountryCount - 1) pin->_rotasyon = RouteDots(*routes, kPins[p], to);
    }

    ie::Node* title = ui::Panel(root, "Title", (W - 560) / 2, ui::kHudHeight + 14, 560, 70, ui::color::Header, 35);
    title->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*title, "Icon", "globe-showing-europe-africa", 18, 9, 52, 52);
    ie::Label* t = ui::Text(*title, "Text", NavString(NavText::TitleWorldMap), 80, 6, 460, 58, ui::text::Body,
                            ui::color::TextOnDark);
    t->bold = true;
    t->wrap = false;
    // Worked out as in PinsMap::Start, so the name on the chip matches the pin that can be tapped.
    const int next = PinsMap::NextPlace(ArkaplanAyarla::ShownChild(GameManager::_MapPlace));
    // The title starts 14 below the HUD and is 70 tall, ending at 84; the chip at 92 leaves a gap
    // of 8.
    ie::Node* chip = ui::Panel(root, "NextChip", (W - 560) / 2, ui::kHudHeight + 92, 560, 56, ui::color::Panel, 28);
    ui::Icon(*chip, "Icon", "balloon", 14, 6, 44, 44);
    ie::Label* c = ui::Text(*chip, "Text", NavString(NavText::NextStop) + ": " + ui::CountryName(next, languageNumber),
                            66, 4, 480, 48, ui::text::Small, ui::color::Text, ie::Align::Left);
    c->bold = true;
    c->wrap = false;

    // The click callback stays empty; the destination is given to the GoLevel behaviour instead.
    ie::Button* back = ui::TextButton(root, "BackButton", NavString(NavText::Back), 140, 1176, W - 280, 88, {});
    back->node->AddBehaviour<GoLevel>()->LevelName = "Sahne";
    back->outline = ui::color::AccentDark;
    back->outlineWidth = 3;
    back->node->tag = "close";
}

} // namespace maps
