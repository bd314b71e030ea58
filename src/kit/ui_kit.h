// The game's look in one place: palette, text sizes and small builders for the panels,
// buttons and labels every screen is made of. Screens build with these so they match.
//
// A new screen, with the rest of the kit:
//   - structure from kit/layout.h: ui::Stack for rows, ui::Row, ui::Grid, ui::ListRow,
//     ui::MakeCard, ui::CentreX(ui::kContentArea, w, h) for a panel between the bars;
//     the builders below take those rectangles;
//   - texts through kit/text_binder.h (kit::BindText), so they follow the language;
//   - SoundManager::Click() on every button; other sounds and songs by the constants of
//     platform/asset_names.h;
//   - notifications by kit::Notice (kit/notice.h), job categories by kit::MailType.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "kit/layout.h"
#include "platform/node.h"
#include "platform/widgets.h"

namespace ui {

// Palette: a light office look with a deep blue accent.
namespace color {
constexpr ie::Color Background{236, 241, 248, 255};
constexpr ie::Color Panel{255, 255, 255, 255};
constexpr ie::Color PanelAlt{246, 248, 252, 255};
constexpr ie::Color Header{42, 82, 152, 255};
constexpr ie::Color Accent{58, 123, 213, 255};
constexpr ie::Color AccentDark{34, 84, 160, 255};
constexpr ie::Color Good{46, 170, 96, 255};
constexpr ie::Color Bad{220, 68, 68, 255};
constexpr ie::Color Warn{244, 162, 36, 255};
constexpr ie::Color Gold{250, 196, 40, 255};
constexpr ie::Color Text{34, 40, 52, 255};
constexpr ie::Color TextMuted{110, 120, 138, 255};
constexpr ie::Color TextOnDark{255, 255, 255, 255};
constexpr ie::Color Outline{210, 218, 230, 255};
constexpr ie::Color Dim{10, 14, 24, 150};
constexpr ie::Color Bar{220, 226, 236, 255};
constexpr ie::Color Money{30, 150, 80, 255};
constexpr ie::Color Btc{236, 140, 20, 255};
} // namespace color

namespace text {
constexpr float Title = 44;
constexpr float Heading = 34;
constexpr float Body = 28;
constexpr float Small = 22;
constexpr float Tiny = 18;
} // namespace text

// Screen regions of the office and every other scene: the head-up display sits on top
// (persistent, drawn above scenes), the bottom bar below; panels open between them.
constexpr float kHudHeight = 170;
constexpr float kBottomBarHeight = 150;
// In the display's top row, between the day and the settings gear: the running video
// bonus's badge and the reward offer's button, so they cover no screen's title.
constexpr float kHudBonusX = 556, kHudBonusY = 12, kHudBonusW = 80, kHudBonusH = 76;
constexpr float kContentTop = kHudHeight + 10;
constexpr float kContentBottom = 1280 - kBottomBarHeight - 10;
// The band between them, the whole canvas wide: ui::CentreX(ui::kContentArea, w, h) is a panel.
constexpr Rect kContentArea{0, kContentTop, 720, kContentBottom - kContentTop};

constexpr float kScrollBarRoom = 12; ///< a scroll list's rows leave this much on the right for its bar
constexpr float kRadius = 18;       ///< corner radius of panels
constexpr float kButtonRadius = 14;
constexpr float kPad = 20;          ///< inner padding of panels

// A child node with a rectangle and nothing else (a layout group).
ie::Node* Group(ie::Node& parent, const std::string& name, float x, float y, float w, float h);

// A rounded panel with a soft outline.
ie::Node* Panel(ie::Node& parent, const std::string& name, float x, float y, float w, float h,
                ie::Color c = color::Panel, float radius = kRadius);

// A label filling its rectangle.
ie::Label* Text(ie::Node& parent, const std::string& name, const std::string& text, float x, float y, float w,
                float h, float size = text::Body, ie::Color c = color::Text, ie::Align align = ie::Align::Centre);

// A picture from the icon set ("laptop", "money-bag").
ie::Image* Icon(ie::Node& parent, const std::string& name, const std::string& sprite, float x, float y, float w,
                float h);

// A rounded button with a centred label child named "Text" (child 0).
ie::Button* TextButton(ie::Node& parent, const std::string& name, const std::string& label, float x, float y,
                       float w, float h, std::function<void()> onClick, ie::Color c = color::Accent,
                       float size = text::Body);

// A button showing an icon with an optional caption below it (child 0 icon, child 1 caption).
ie::Button* IconButton(ie::Node& parent, const std::string& name, const std::string& sprite,
                       const std::string& caption, float x, float y, float w, float h, std::function<void()> onClick,
                       ie::Color c = color::Panel);

// A progress bar (a slider nobody drags).
ie::Slider* Bar(ie::Node& parent, const std::string& name, float x, float y, float w, float h,
                ie::Color fill = color::Good, ie::Color back = color::Bar);

// A full-canvas modal: the dim layer and a centred card; returns the card.
ie::Node* Modal(ie::Node& parent, const std::string& name, float w, float h);

// A panel's header: a band "Header" across the top of card (w wide) with the icon and the
// bold title, and the close button closeName on the card at the top right. Returns the
// title, which starts empty.
ie::Label* PanelHeader(ie::Node& card, const std::string& sprite, float w, const std::string& closeName,
                       std::function<void()> onClose, float iconSize = 60);

// Movement the renderer plays on a node ("pulse", "bounce", "work", "shake") at a speed.
ie::Node* Animated(ie::Node* n, const char* clip, float speed = 1.0f);
// An Animated node's clip played for moveSeconds (from its start, so it begins and ends at
// rest when that is whole cycles), then held still for restSeconds: lively, and the frames
// in between cost nothing to draw.
ie::Node* InBursts(ie::Node* n, float moveSeconds, float restSeconds);

// A particle emitter on a node, stopped until played: sprite, particles a second, their
// lifetime, velocity and random spread (design pixels a second).
ie::ParticleEmitter* Emitter(ie::Node& n, const char* sprite, float rate, float life, ie::Vec2 vel, float spread);

// The label inside a TextButton (its child "Text").
ie::Label* ButtonLabel(ie::Node& button);

// The builders above on a rectangle from the layout helpers (kit/layout.h).
inline ie::Node* Group(ie::Node& parent, const std::string& name, const Rect& r) {
    return Group(parent, name, r.x, r.y, r.w, r.h);
}
inline ie::Node* Panel(ie::Node& parent, const std::string& name, const Rect& r, ie::Color c = color::Panel,
                       float radius = kRadius) {
    return Panel(parent, name, r.x, r.y, r.w, r.h, c, radius);
}
inline ie::Label* Text(ie::Node& parent, const std::string& name, const std::string& text, const Rect& r,
                       float size = text::Body, ie::Color c = color::Text, ie::Align align = ie::Align::Centre) {
    return Text(parent, name, text, r.x, r.y, r.w, r.h, size, c, align);
}
inline ie::Image* Icon(ie::Node& parent, const std::string& name, const std::string& sprite, const Rect& r) {
    return Icon(parent, name, sprite, r.x, r.y, r.w, r.h);
}
inline ie::Button* TextButton(ie::Node& parent, const std::string& name, const std::string& label, const Rect& r,
                              std::function<void()> onClick, ie::Color c = color::Accent, float size = text::Body) {
    return TextButton(parent, name, label, r.x, r.y, r.w, r.h, std::move(onClick), c, size);
}
inline ie::Button* IconButton(ie::Node& parent, const std::string& name, const std::string& sprite,
                              const std::string& caption, const Rect& r, std::function<void()> onClick,
                              ie::Color c = color::Panel) {
    return IconButton(parent, name, sprite, caption, r.x, r.y, r.w, r.h, std::move(onClick), c);
}
inline ie::Slider* Bar(ie::Node& parent, const std::string& name, const Rect& r, ie::Color fill = color::Good,
                       ie::Color back = color::Bar) {
    return Bar(parent, name, r.x, r.y, r.w, r.h, fill, back);
}

// A card: a panel and the area inside its padding, in the card's own coordinates.
struct Card {
    ie::Node* node = nullptr;
    Rect inner;
};
Card MakeCard(ie::Node& parent, const std::string& name, const Rect& r, ie::Color c = color::Panel,
              float radius = kRadius, float pad = kPad);

// Four dim star slots of the given size side by side ("Star0".."Star3"), each with its lit star
// "Lit" as child 0, hidden until a milestone lights it.
ie::Node* StarRow(ie::Node& parent, float x, float y, float size);

// A button with a bold caption above and a bold amount ("Amount") below; where the two lines sit.
struct TwoLines {
    float captionY, captionH, amountY;
};
ie::Button* TwoLineButton(ie::Node& parent, const std::string& name, const Rect& r, ie::Color c, const TwoLines& lines,
                          ie::Label** caption, ie::Label** amount, std::function<void()> onClick);

} // namespace ui
