#include "ui/hud_view.h"

#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "ui/LeftCanvasAreaStas.h"

namespace ui {

namespace {

constexpr ie::Color kBack{36, 72, 140, 255};
constexpr ie::Color kBackLow{30, 60, 120, 255};
constexpr ie::Color kGlass{255, 255, 255, 34};
constexpr ie::Color kChip{255, 255, 255, 246};
constexpr ie::Color kTrack{18, 40, 86, 255};
constexpr ie::Color kDayFill{110, 205, 255, 255};
constexpr ie::Color kFan{132, 72, 196, 255};

ie::Label* ChipLabel(ie::Node& chip, const char* name, float x, float w, ie::Color c) {
    ie::Label* l = Text(chip, name, "", x, 4, w, chip.size.y - 8, 28, c, ie::Align::Left);
    l->bold = true;
    l->wrap = false;
    return l;
}

ie::Node* Chip(ie::Node& parent, const char* name, const char* icon, const Rect& r) {
    ie::Node* chip = Panel(parent, name, r, kChip, 30);
    chip->As<ie::Image>()->outlineWidth = 0;
    Icon(*chip, "Icon", icon, LeadingIcon(*chip, 8, 46));
    return chip;
}

} // namespace

LeftCanvasAreaStas* BuildHud(ie::Node& parent) {
    const float W = ie::kCanvasWidth;
    ie::Node* root = Group(parent, "LeftCanvasAreaStas", 0, 0, W, kHudHeight);
    auto* hud = root->AddBehaviour<LeftCanvasAreaStas>();
    ie::Node* view = Group(*root, "HudView", 0, 0, W, kHudHeight);
    hud->view = view;

    // A deep blue sheet whose upper corners run off the canvas, with a darker lower edge.
    Group(*view, "Shadow", 0, kHudHeight - 30, W, 38)->SetWidget<ie::Image>(ie::Color{10, 20, 50, 40}, 20);
    Group(*view, "BackLow", 0, -40, W, kHudHeight + 44)->SetWidget<ie::Image>(kBackLow, 28);
    Group(*view, "Back", 0, -40, W, kHudHeight + 38)->SetWidget<ie::Image>(kBack, 28);

    // Who: the avatar (opens the name entry), the name, the level and its bar.
    ie::Node* avatar = Group(*view, "NameButton", 14, 12, 76, 76);
    auto* ab = avatar->SetWidget<ie::Button>(kGlass, 38);
    ab->outline = {255, 255, 255, 120};
    ab->outlineWidth = 2;
    ab->onClick = [hud] { hud->NameGet(); };
    Icon(*avatar, "Icon", "technologist", 9, 8, 58, 58);

    // Tall enough for a line of 28 px type, so the name keeps its full size.
    hud->_name = Text(*view, "_name", "", 102, 7, 250, 42, 28, color::TextOnDark, ie::Align::Left);
    hud->_name->bold = true;
    hud->_name->wrap = false;
    Icon(*view, "LevelIcon", "glowing-star", 100, 48, 26, 26);
    hud->LevelText = Text(*view, "LevelText", "", 130, 48, 220, 26, 19, color::Gold, ie::Align::Left);
    hud->LevelText->bold = true;
    hud->LevelText->wrap = false;
    hud->ExpSlider = Bar(*view, "ExpSlider", 102, 76, 246, 12, color::Gold, kTrack);

    // When: the day and the bar of the day.
    // It ends short of the slot kept for the video bonus.
    const float dayW = kHudBonusX - 8 - 362;
    ie::Node* day = Panel(*view, "DayChip", 362, 12, dayW, 76, kGlass, 22);
    day->As<ie::Image>()->outlineWidth = 0;
    Icon(*day, "Icon", "spiral-calendar", 10, 12, 52, 52);
    hud->_gun = Text(*day, "_gun", "", 72, 6, dayW - 82, 38, 24, color::TextOnDark, ie::Align::Left);
    hud->_gun->bold = true;
    hud->_gun->wrap = false;
    hud->_gunslider = Bar(*day, "_gunslider", 72, 48, dayW - 88, 12, kDayFill, kTrack);

    // The settings gear, where the scene has a menu.
    ie::Node* gear = Group(*view, "MenuGear", 646, 14, 64, 64);
    auto* gb = gear->SetWidget<ie::Button>(kGlass, 32);
    gb->outline = {255, 255, 255, 120};
    gb->outlineWidth = 2;
    gb->onClick = [hud] { hud->MenuGear(); };
    Icon(*gear, "Icon", "gear", 10, 10, 44, 44);
    hud->menuButton = gear;

    // What: money (with the way to the shop), BTC and reputation, in a row under the rest.
    Row chips({14, 98, W - 28, 60}, 10);
    ie::Node* money = Chip(*view, "MoneyChip", "money-bag", chips.Next(262));
    hud->_Cash = ChipLabel(*money, "_Cash", 60, 150, color::Money);
    ie::Node* plus = Group(*money, "ShopPlus", 214, 9, 42, 42);
    auto* pb = plus->SetWidget<ie::Button>(color::Good, 21);
    pb->onClick = [hud] { hud->Shopagotur(); };
    hud->shopButton = plus;
    // A white cross drawn from two bars reads better on the green than the art set's plus.
    Group(*plus, "Across", 10, 18.5f, 22, 5)->SetWidget<ie::Image>(ie::Color{255, 255, 255, 255}, 2.5f);
    Group(*plus, "Down", 18.5f, 10, 5, 22)->SetWidget<ie::Image>(ie::Color{255, 255, 255, 255}, 2.5f);

    ie::Node* btc = Chip(*view, "BtcChip", "coin", chips.Next(196));
    hud->_BTC = ChipLabel(*btc, "_BTC", 60, 86, color::Btc);
    ie::Label* tag = Text(*btc, "Tag", "BTC", 146, 4, 44, 52, 16, color::TextMuted);
    tag->bold = true;
    tag->wrap = false;

    ie::Node* fan = Chip(*view, "FanChip", "star", chips.Next(214));
    hud->_fan = ChipLabel(*fan, "_fan", 60, 146, kFan);
    return hud;
}

} // namespace ui
