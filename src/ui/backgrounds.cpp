/*
 * Draws country backdrops out of plain rectangles and icons, taking colours, sprites and names
 * from one table indexed by place. BuildCountryBackdrop fills a rectangle of any size: the
 * BackdropLayout gives positions as fractions of it, and sizes scale with its width.
 * BuildOfficeBackground makes one full-canvas backdrop per country, shows a single one and adds
 * the rising lights. Nodes are created from back to front, so the order of the calls is also the
 * drawing order.
 */
#include "ui/backgrounds.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/local_texts.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/ArkaplanAyarla.h"
#include "ui/ParticleBackground.h"

namespace ui {

namespace {

// The balloon route, west to east and over the ocean home again. Colours are picked for a
// time of day per country so that neighbours on the route never look alike.
constexpr std::array<CountryArt, kCountryCount> kCountries{{
    {"turkiye", {"Türkiye", "Турция", "Türkiye", "Turquía"}, {92, 148, 222, 255}, {255, 214, 170, 255},
     {128, 136, 178, 255}, {52, 120, 186, 255}, {98, 162, 216, 255}, "sun", "mosque", "tulip", "ship", "tulip"},
    {"greece", {"Greece", "Греция", "Yunanistan", "Grecia"}, {40, 130, 220, 255}, {190, 228, 255, 255},
     {150, 186, 222, 255}, {30, 110, 190, 255}, {245, 230, 190, 255}, "sun", "classical-building", "amphora", "sailboat",
     "olive"},
    {"germany", {"Germany", "Германия", "Almanya", "Alemania"}, {100, 160, 225, 255}, {215, 236, 252, 255},
     {128, 166, 132, 255}, {96, 168, 88, 255}, {132, 198, 112, 255}, "sun-behind-small-cloud", "castle",
     "evergreen-tree", "house-with-garden", "evergreen-tree"},
    {"russia", {"Russia", "Россия", "Rusya", "Rusia"}, {118, 150, 204, 255}, {228, 238, 250, 255},
     {172, 188, 214, 255}, {236, 242, 250, 255}, {212, 224, 240, 255}, "cloud-with-snow", "church", "evergreen-tree",
     "snowman", "nesting-dolls"},
    {"egypt", {"Egypt", "Египет", "Mısır", "Egipto"}, {250, 170, 80, 255}, {255, 228, 164, 255},
     {214, 162, 104, 255}, {236, 196, 120, 255}, {248, 216, 152, 255}, "sun", "desert", "camel", "palm-tree",
     "two-hump-camel"},
    {"india", {"India", "Индия", "Hindistan", "India"}, {236, 118, 92, 255}, {255, 204, 144, 255},
     {198, 112, 104, 255}, {118, 168, 90, 255}, {70, 152, 170, 255}, "sun", "hindu-temple", "elephant", "lotus", "lotus"},
    {"china", {"China", "Китай", "Çin", "China"}, {150, 190, 230, 255}, {242, 228, 212, 255},
     {124, 154, 146, 255}, {90, 150, 100, 255}, {124, 182, 122, 255}, "sun-behind-small-cloud", "mountain", "panda",
     "red-paper-lantern", "red-paper-lantern"},
    {"japan", {"Japan", "Япония", "Japonya", "Japón"}, {120, 170, 235, 255}, {255, 222, 232, 255},
     {172, 172, 212, 255}, {110, 170, 100, 255}, {250, 202, 216, 255}, "sun", "mount-fuji", "japanese-castle",
     "tokyo-tower", "cherry-blossom"},
    {"australia", {"Australia", "Австралия", "Avustralya", "Australia"}, {40, 150, 230, 255}, {172, 226, 250, 255},
     {204, 142, 92, 255}, {226, 150, 90, 255}, {250, 222, 164, 255}, "sun", "kangaroo", "koala", "palm-tree",
     "beach-with-umbrella"},
    {"usa", {"USA", "США", "ABD", "EE. UU."}, {34, 44, 96, 255}, {240, 128, 104, 255}, {64, 64, 116, 255},
     {72, 82, 104, 255}, {112, 122, 142, 255}, "crescent-moon", "statue-of-liberty", "cityscape", "taxi", "taxi"},
}};

// The names as a four-language table for LocalText.
constexpr auto kCountryNames = [] {
    // Copied from kCountries at compile time, so each name is written once and row i always
    // belongs to place i.
    std::array<TextRow, kCountryCount> t{};
    for (size_t i = 0; i < t.size(); ++i)
        for (size_t l = 0; l < 4; ++l) t[i][l] = kCountries[i].names[l];
    return t;
}();

// Blends each channel from a (t = 0) to b (t = 1); t must stay in that range or the byte
// conversion can overflow. Adding 0.5 rounds to nearest: 100 and 215 at t = 0.5 give 157.5, stored
// as 158. The result is opaque whatever the inputs' alpha.
ie::Color Mix(ie::Color a, ie::Color b, float t) {
    auto m = [t](unsigned char x, unsigned char y) {
        return static_cast<unsigned char>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t +
                                          0.5f);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

void Fill(ie::Node& parent, const std::string& name, float x, float y, float w, float h, ie::Color c, float r = 0) {
    Group(parent, name, x, y, w, h)->SetWidget<ie::Image>(c, r);
}

// A picture standing on a line: its bottom edge at baseline.
ie::Image* Standing(ie::Node& parent, const std::string& name, const char* sprite, float cx, float baseline, float size) {
    // y grows downwards, so the top edge is the baseline minus the size, and cx is the middle of
    // the picture.
    return Icon(parent, name, sprite, cx - size / 2, baseline - size, size, size);
}

} // namespace

// Places outside the table go to the nearest end instead of wrapping: -1 gives the first country,
// 99 the last.
const CountryArt& Country(int place) { return kCountries[static_cast<size_t>(std::clamp(place, 0, kCountryCount - 1))]; }

const std::string& CountryName(int place, int languageNumber) {
    return LocalText<kCountryNames>(static_cast<size_t>(std::clamp(place, 0, kCountryCount - 1)), languageNumber);
}

BackdropLayout OfficeBackdropLayout() {
    BackdropLayout l;
    // Positions are fractions of the backdrop's width or height; landmarkSize and sideSize are in
    // full-canvas units and are scaled when drawn.
    l.horizon = 0.535f;
    l.landmarkX = 0.8f;
    l.landmarkSize = 250;
    l.leftX = 0.19f;
    l.rightX = 0.6f;
    l.sideSize = 150;
    l.skyX = 0.47f;
    l.skyY = 0.25f;
    return l;
}

ie::Node* BuildCountryBackdrop(ie::Node& parent, int place, float x, float y, float w, float h,
                               const BackdropLayout& layout) {
    // Country clamps for itself, but the skyline below uses place directly as an offset into its
    // sequences.
    place = std::clamp(place, 0, kCountryCount - 1); // a stored place of any size
    const CountryArt& art = Country(place);
    ie::Node* root = Group(parent, art.id, x, y, w, h);
    // The skyline starts left of the edge and its last block may run past the right one; clipping
    // cuts both off.
    root->clipChildren = true;
    // At half the canvas width k is 0.5 and a landmark of 250 is drawn 125 wide. Height has no
    // part in k, so a flatter rectangle moves things closer together without shrinking them.
    const float k = w / ie::kCanvasWidth; // the art is laid out for the full canvas width
    const float horizon = h * layout.horizon;

    // Sky: bands from the top colour to the horizon colour.
    constexpr int kBands = 10;
    for (int i = 0; i < kBands; ++i) {
        // Dividing by kBands - 1 lets the last band (9 / 9 = 1) reach skyLow exactly.
        float t = static_cast<float>(i) / (kBands - 1);
        float top = horizon * i / kBands;
        // Each band is 1 unit taller than its step so that no gap shows between neighbours; the
        // next band, or the ground, covers the excess.
        Fill(*root, "Sky" + std::to_string(i), 0, top, w, horizon / kBands + 1, Mix(art.skyTop, art.skyLow, t));
    }
    // skyX marks the middle of the picture, hence the 70 * k (half of 140), while skyY marks its
    // top edge.
    Icon(*root, "SkyLight", art.sky, w * layout.skyX - 70 * k, h * layout.skyY, 140 * k, 140 * k);
    auto* cloud = Icon(*root, "Cloud0", "cloud", 40 * k, h * 0.21f, 160 * k, 110 * k);
    cloud->color = {255, 255, 255, 210};
    cloud = Icon(*root, "Cloud1", "cloud", 330 * k, h * 0.28f, 110 * k, 80 * k);
    cloud->color = {255, 255, 255, 170};

    // Far skyline: blocks of varied height along the horizon, the same for a country each
    // time (a small fixed sequence shifted by the place number).
    static constexpr float kHeights[] = {0.55f, 0.9f, 0.4f, 1.0f, 0.7f, 0.5f, 0.85f, 0.6f, 0.95f, 0.45f};
    static constexpr float kWidths[] = {0.8f, 1.0f, 0.7f, 1.2f, 0.9f, 0.75f, 1.1f, 0.85f};
    ie::Node* skyline = Group(*root, "Skyline", 0, 0, w, h);
    float bx = -20 * k;
    for (int i = 0; bx < w; ++i) {
        // For place 2, block 0 takes width 0.7 (92 * 0.7 = 64.4) and height 0.4 (150 * 0.4 = 60),
        // both times k. Heights advance by 3 through ten entries, so all ten are used before one
        // repeats, while widths repeat after eight.
        float bw = 92 * k * kWidths[static_cast<size_t>(i + place) % std::size(kWidths)];
        float bh = 150 * k * kHeights[static_cast<size_t>(i * 3 + place) % std::size(kHeights)];
        // The 6 * k taken off the width leaves a gap between blocks, and the extra 4 units reach
        // below the horizon, where the ground covers them.
        Fill(*skyline, "Block" + std::to_string(i), bx, horizon - bh, bw - 6 * k, bh + 4, art.far, 10 * k);
        bx += bw;
    }

    // Landmarks on the horizon.
    Standing(*root, "Landmark", art.landmark, w * layout.landmarkX, horizon + 24 * k, layout.landmarkSize * k);
    // The foot lies 14 * k below the horizon and the ground is drawn afterwards, so the picture
    // looks set into the land rather than resting on its edge.
    Standing(*root, "Left", art.left, w * layout.leftX, horizon + 14 * k, layout.sideSize * k);
    Standing(*root, "Right", art.right, w * layout.rightX, horizon + 14 * k, layout.sideSize * 0.93f * k);

    // Ground with a lighter strip along the horizon.
    Fill(*root, "Ground", 0, horizon, w, h - horizon, art.ground);
    Fill(*root, "Strip", 0, horizon, w, 40 * k, art.ground2);
    // A thin band halfway between the two ground colours softens the lower edge of the strip.
    Fill(*root, "Shade", 0, horizon + 40 * k, w, 8 * k, Mix(art.ground2, art.ground, 0.5f));
    // Drawn after the ground, so it stands in front. With its foot 120 * k below the horizon and a
    // size of 90 * k, its top stays 30 * k below the horizon.
    Standing(*root, "Front", art.front, w * 0.34f, horizon + 120 * k, 90 * k);
    return root;
}

ie::Node* BuildOfficeBackground(ie::Node& scene) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = Group(scene, "Background", 0, 0, W, H);
    back->SetWidget<ie::Image>(color::Background);
    back->stillLayer = true;
    // The backdrops become children in place order, which is what lets a child number from
    // ShownChild be compared with place. All are built now, and the others start hidden.
    for (int place = 0; place < kCountryCount; ++place)
        BuildCountryBackdrop(*back, place, 0, 0, W, H, OfficeBackdropLayout())->SetActive(place == ArkaplanAyarla::ShownChild(GameManager::_MapPlace));
    back->AddBehaviour<ArkaplanAyarla>();

    // Soft lights rising from the floor; they rest while a panel is open.
    ie::Node* particles = Group(scene, "ParticleBackground", 0, H * OfficeBackdropLayout().horizon + 40, W, 40);
    ie::ParticleEmitter* e = particles->AddParticles();
    e->sprite = "";
    // Two lights per unit of time living 12 each keep about 24 in the air; at speed 38 each climbs
    // about 456 units, upwards because y is negative.
    e->rate = 2.0f;
    e->lifetime = 12.0f;
    e->velocity = {0, -38};
    e->spread = 16;
    // Started straight away; ParticleBackground stops it in its Start if a panel is dimming the
    // screen by then.
    e->Play();
    particles->AddBehaviour<ParticleBackground>();
    return back;
}

} // namespace ui
