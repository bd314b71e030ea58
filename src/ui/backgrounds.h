// The ten countries of the balloon route and their drawn backdrops: a sky, a far skyline,
// the country's landmarks and the ground. The office shows the backdrop of the country the
// player is in (ArkaplanAyarla picks it); the map screens can use the names and the art.
#pragma once

#include <string>

#include "platform/node.h"

namespace ui {

constexpr int kCountryCount = 10;

// One country's look. Sprites are icon names of the art set.
struct CountryArt {
    const char* id;            ///< stable English id ("turkiye"), also the backdrop's node name
    const char* names[4];      ///< English, Russian, Turkish, Spanish
    ie::Color skyTop, skyLow;  ///< sky from the top of the canvas to the horizon
    ie::Color far;             ///< the far skyline
    ie::Color ground, ground2; ///< the ground and its lighter strip near the horizon
    const char* sky;           ///< sun or moon
    const char* landmark;      ///< the big landmark on the horizon
    const char* left;          ///< smaller pieces beside it
    const char* right;
    const char* front;         ///< a piece in the foreground
};

// Place 0 to 9 (anything else is clamped into range).
const CountryArt& Country(int place);
// The country's name in the language numbered as "Dilimiz" (1 English .. 4 Spanish; other
// numbers give English).
const std::string& CountryName(int place, int languageNumber);

// Where the pieces of a backdrop go, as fractions of its size (sizes in full-width px).
struct BackdropLayout {
    float horizon = 0.6f;
    float landmarkX = 0.55f, landmarkSize = 300;
    float leftX = 0.16f, rightX = 0.88f, sideSize = 150;
    float skyX = 0.72f, skyY = 0.16f;
};
// The office's: the landmarks stand in the panes of the office window, clear of the desk.
BackdropLayout OfficeBackdropLayout();

// Draws the backdrop of a country as the node named after its id under parent, covering
// x, y, w, h.
ie::Node* BuildCountryBackdrop(ie::Node& parent, int place, float x, float y, float w, float h,
                               const BackdropLayout& layout = {});

// The office background in its slot: a node "Background" whose children 0 to 9 are the ten
// backdrops (ArkaplanAyarla shows the current one) and, above them, the soft floating
// particles "ParticleBackground" that rest while a panel dims the screen.
ie::Node* BuildOfficeBackground(ie::Node& scene);

} // namespace ui
