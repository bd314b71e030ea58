// The drawn office and its builders.
#include "core/office_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

#include "base/GuideCreator.h"
#include "base/Lang.h"
#include "base/activity.h"
#include "base/arith.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"
#include "core/AnimationControlsSahne.h"
#include "core/DestroyAfter.h"
#include "core/FalseSecondsLater.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"

namespace {

constexpr const char* kLevelUpPrefab = "Effect/LevelUp";

// ---- texts ----------------------------------------------------------------------------

constexpr size_t kTextCount = static_cast<size_t>(OfficeText::Count);

// Rows are looked up by the enum's value, so their order must follow OfficeText. The check below
// the table proves the number of rows, not their order: two swapped rows would still compile and
// show the wrong words.
constexpr TextRow kTexts[] = {
    /* CancelTitle */ {"Cancel this task?", "Отменить задание?", "Bu görev iptal edilsin mi?", "¿Cancelar esta tarea?"},
    /* CancelBody */
    {"All progress will be lost and you will get nothing for it.", "Весь прогресс пропадёт, и вы ничего за него не получите.",
     "Tüm ilerleme kaybolur ve karşılığında hiçbir şey alamazsın.",
     "Perderás todo el progreso y no recibirás nada a cambio."},
    /* CancelYes */ {"Yes, cancel", "Да, отменить", "Evet, iptal et", "Sí, cancelar"},
    /* CancelNo */ {"Keep working", "Продолжить", "Çalışmaya devam", "Seguir trabajando"},
    /* TapToWork */ {"Tap to work!", "Нажимайте, чтобы работать!", "Çalışmak için dokun!", "¡Toca para trabajar!"},
    /* MailHint */
    {"Jobs come by e-mail: open your inbox!", "Работа приходит по почте: откройте входящие!",
     "İşler e-postayla gelir: gelen kutunu aç!", "Los trabajos llegan por correo: ¡abre tu bandeja!"},
    /* LastTap */ {"Last tap!", "Ещё раз!", "Son dokunuş!", "¡Último toque!"},
};
static_assert(std::size(kTexts) == kTextCount, "one row per office text");

// The strings live as long as the program; built once.

// ---- cosmetic helpers ---------------------------------------------------------------------

// Plays an emitter for a moment: one burst per tap.
class EmitFor : public ie::Behaviour {
public:
    explicit EmitFor(float s) : seconds_(s) {}
    void Start() override {
        if (auto* p = node()->particles()) p->Play();
    }
    // Once the limit has passed, Stop is repeated each frame for as long as the node lives. A node
    // without an emitter is left alone, here and in Start.
    void Update(float dt) override {
        time_ += dt;
        if (time_ > seconds_)
            if (auto* p = node()->particles()) p->Stop();
    }

private:
    float seconds_;
    float time_ = 0.0f;
};

// Drifts up and fades out over its life.
class FloatUp : public ie::Behaviour {
public:
    FloatUp(float speed, float life) : speed_(speed), life_(life) {}
    void Update(float dt) override {
        time_ += dt;
        // y grows downwards, so subtracting lifts the node: 110 a second over 0.7 s raises the
        // "+5" by about 77. The movement does not stop at the end of the life; the node is just
        // invisible by then.
        node()->pos.y -= speed_ * dt;
        const float left = time_ >= life_ ? 0.0f : 1.0f - time_ / life_;
        // Doubling the share of life left keeps the node opaque for the first half and fades it
        // over the second: with a quarter left, 255 * 0.5 gives 127. The value replaces the
        // widget's own alpha, and only this node's widget is touched, not its children.
        const auto alpha = static_cast<unsigned char>(255.0f * std::min(1.0f, left * 2.0f));
        if (auto* l = node()->As<ie::Label>()) l->color.a = alpha;
        else if (auto* i = node()->As<ie::Image>()) i->color.a = alpha;
    }

private:
    float speed_, life_;
    float time_ = 0.0f;
};

// Pops in, holds, then fades out with everything under it.
class PopAndFade : public ie::Behaviour {
public:
    PopAndFade(float life, float fade) : life_(life), fade_(fade) {}
    // The starting alphas must be recorded before the first Apply changes them. Later fades
    // multiply these recorded values, so a half transparent part keeps its proportion and rounding
    // errors do not add up from frame to frame.
    void Start() override {
        auto collect = [this](ie::Node& n, auto& self) -> void {
            if (auto* i = n.As<ie::Image>()) parts_.push_back({i, nullptr, i->color.a, i->outline.a});
            if (auto* l = n.As<ie::Label>()) parts_.push_back({nullptr, l, l->color.a, 0});
            for (const auto& c : n.children()) self(*c, self);
        };
        collect(*node(), collect);
        Apply();
    }
    void Update(float dt) override {
        time_ += dt;
        Apply();
    }

private:
    void Apply() {
        constexpr float kPop = 0.25f;
        const float t = std::min(time_ / kPop, 1.0f);
        // An ease-out from 0.4 to 1 plus a small sine bump: the scale is 0.4 at t = 0, 0.4 + 0.45
        // + 0.08 = 0.93 at t = 0.5, a little over 1 near t = 0.8, and back to 1 at t = 1, where it
        // stays.
        node()->scale = 0.4f + 0.6f * (1.0f - (1.0f - t) * (1.0f - t)) + 0.08f * std::sin(t * 3.14159f);
        // Full strength until fade_ seconds before the end. With a life of 2.4 and a fade of 0.5
        // the fall starts at 1.9 s and is half done at 2.15 s. fade_ is a divisor and must be
        // above zero.
        const float k = std::clamp((life_ - time_) / fade_, 0.0f, 1.0f);
        auto a = [k](unsigned char base) { return static_cast<unsigned char>(base * k + 0.5f); };
        for (const Part& p : parts_) {
            if (p.image) p.image->color.a = a(p.alpha), p.image->outline.a = a(p.outlineAlpha);
            if (p.label) p.label->color.a = a(p.alpha);
        }
    }
    struct Part {
        ie::Image* image;
        ie::Label* label;
        unsigned char alpha, outlineAlpha;
    };
    // Borrowed pointers into this node's own subtree, collected once in Start. They hold only
    // while none of those widgets is removed or replaced, and parts added later do not fade.
    std::vector<Part> parts_;
    float life_, fade_;
    float time_ = 0.0f;
};

// The newest tap's "+5" is the only one shown: older ones still rising are hidden.
class TapPopup : public ie::Behaviour {
public:
    // The label is a child of the effect's root, and that root is a child of the node that holds
    // all running effects. So the search climbs two parents, then looks for a label of the same
    // name in each sibling effect. Without a holder there are no siblings to hide.
    void Start() override {
        ie::Node* effect = node()->parent();
        ie::Node* holder = effect ? effect->parent() : nullptr;
        if (!holder) return;
        for (const auto& other : holder->children()) {
            if (other.get() == effect) continue;
            // Hides just the older label; the bills and coins of that effect go on falling.
            if (ie::Node* older = other->FindChild(node()->name()); older && older->activeSelf()) older->SetActive(false);
        }
    }
};

using ui::Animated;
using ui::Emitter;

constexpr ie::Color kWall{226, 234, 246, 255};
constexpr ie::Color kWallLow{208, 220, 238, 255};
constexpr ie::Color kTrim{150, 112, 80, 255};
constexpr ie::Color kFloor{201, 160, 116, 255};
constexpr ie::Color kPlank{184, 143, 101, 255};
constexpr ie::Color kWood{139, 94, 60, 255};
constexpr ie::Color kWoodLight{166, 116, 76, 255};
constexpr ie::Color kWoodDark{112, 74, 46, 255};
// Alpha 0, for buttons that take taps without a drawn background: the work area and the balloon.
constexpr ie::Color kClear{0, 0, 0, 0};

ie::Node* Box(ie::Node& parent, const std::string& name, const ui::Rect& r, ie::Color c, float radius = 0.0f) {
    ie::Node* n = ui::Group(parent, name, r);
    n->SetWidget<ie::Image>(c, radius);
    return n;
}

ie::Node* Box(ie::Node& parent, const std::string& name, float x, float y, float w, float h, ie::Color c,
              float radius = 0.0f) {
    return Box(parent, name, {x, y, w, h}, c, radius);
}

// The room: a wall with a wide window (the country's backdrop behind the scene shows
// through the glass), a wainscot and a wooden floor with a rug. The glass comes first; the
// rest of the room is one still layer, open where the glass shows through.
constexpr float kWinX = 24, kWinY = 130, kWinW = 672, kWinH = 400;
constexpr float kFloorTop = 600;

// Children are added from back to front, so the order of the calls is the order of drawing. The
// window group stays outside the still layer built after it.
void BuildRoom(ie::Node& office) {
    const float W = office.size.x, H = office.size.y;
    ie::Node* window = ui::Group(office, "OfficeWindow", kWinX, kWinY, kWinW, kWinH);
    Box(*window, "Glass", 0, 0, kWinW, kWinH, ie::Color{196, 224, 255, 46});
    for (int i = 0; i < 2; ++i) {
        ie::Node* shine = Box(*window, "Shine", 70.0f + i * 300, 40, 26, 300, ie::Color{255, 255, 255, 44}, 13);
        shine->rotation = 24;
    }

    ie::Node* room = ui::Group(office, "Room", 0, 0, W, H);
    room->stillLayer = true;
    ie::Node* wall = ui::Group(*room, "Wall", 0, 0, W, kFloorTop);
    // The wall is four pieces around the opening, as a single box would hide the backdrop. Left is
    // 24 wide, Right starts at 24 + 672 = 696 and Low is 600 - 130 - 400 = 70 tall, so moving the
    // window by its constants moves every piece with it.
    Box(*wall, "Top", 0, 0, W, kWinY, kWall);
    Box(*wall, "Left", 0, kWinY, kWinX, kWinH, kWall);
    Box(*wall, "Right", kWinX + kWinW, kWinY, W - kWinX - kWinW, kWinH, kWall);
    Box(*wall, "Low", 0, kWinY + kWinH, W, kFloorTop - kWinY - kWinH, kWallLow);
    Box(*wall, "Trim", 0, kFloorTop - 14, W, 14, kTrim);

    ie::Node* frame = ui::Group(*room, "WindowFrame", kWinX, kWinY, kWinW, kWinH);
    constexpr ie::Color kFrame{250, 251, 253, 255};
    // The strips are 14 thick and start 10 outside the opening, so 4 of each lie over the glass
    // and cover the seam between wall and window.
    Box(*frame, "FrameTop", -10, -10, kWinW + 20, 14, kFrame, 4);
    Box(*frame, "FrameLeft", -10, -10, 14, kWinH + 20, kFrame, 4);
    Box(*frame, "FrameRight", kWinW - 4, -10, 14, kWinH + 20, kFrame, 4);
    // The bars are 10 wide, hence the 5 taken off to centre them on the thirds of the window: 672
    // / 3 = 224 gives a left edge of 219, and the second one starts at 448 - 5 = 443.
    Box(*frame, "Mullion1", kWinW / 3 - 5, 0, 10, kWinH, kFrame);
    Box(*frame, "Mullion2", 2 * kWinW / 3 - 5, 0, 10, kWinH, kFrame);
    Box(*frame, "Sill", -18, kWinH - 4, kWinW + 36, 20, ie::Color{238, 242, 248, 255}, 6);

    ie::Node* floor = Box(*room, "Floor", 0, kFloorTop, W, H - kFloorTop, kFloor);
    const ui::Rect planks = ui::Inset(ui::Local(*floor), 0, 52);
    for (int i = 0; i < 5; ++i) Box(*floor, "Plank", ui::ListRow(planks, i, 4, 62), kPlank);
    // Nested boxes make a ring, because the centre repeats the rug's colour over the lighter
    // border. The margins are even by hand: 14 + 512 + 14 and 34 + 472 + 34 are both 540, so a new
    // rug width means changing the inner boxes too.
    ie::Node* rug = Box(*room, "Rug", 90, 846, 540, 104, ie::Color{92, 122, 178, 255}, 52);
    Box(*rug, "Border", 14, 10, 512, 84, ie::Color{120, 150, 204, 255}, 42);
    Box(*rug, "Centre", 34, 24, 472, 56, ie::Color{92, 122, 178, 255}, 28);
}

void BuildFurniture(ie::Node& office) {
    // A wall board where the radio stands, the cabinet and a plant on it.
    Box(office, "RadioShelf", 18, 578, 144, 12, kWood, 4);
    // 470 + 130 = 600 puts the cabinet's foot on kFloorTop. The plant ends at 372 + 104 = 476, 6
    // below the cabinet's top edge, so it seems to stand on it. These positions do not follow the
    // constant by themselves.
    ui::Icon(office, "Cabinet", "file-cabinet", 606, 470, 114, 130);
    ui::Icon(office, "Plant", "potted-plant", 616, 372, 96, 104);
    ui::Icon(office, "Picture", "framed-picture", 150, 18, 110, 92);
}

void BuildDesk(ie::Node& office) {
    ie::Node* desk = ui::Group(office, "Desk", 96, 626, 528, 220);
    Box(*desk, "Front", 20, 28, 488, 160, kWoodLight, 10);
    ie::Node* drawers = Box(*desk, "Drawers", 340, 40, 152, 136, kWood, 8);
    for (int i = 0; i < 2; ++i) {
        ie::Node* d = Box(*drawers, "Drawer", ui::ListRow(ui::Inset(ui::Local(*drawers), 10), i, 54, 10), kWoodLight, 6);
        Box(*d, "Handle", 46, 22, 40, 10, kWoodDark, 5);
    }
    Box(*desk, "LegL", 30, 186, 26, 34, kWoodDark, 4);
    Box(*desk, "LegR", 472, 186, 26, 34, kWoodDark, 4);
    // Added after the front and the drawers so that it covers the front's upper edge: the front
    // begins at 28 and the top ends at 32. The computer and the cup use office coordinates and
    // both end at 630 (470 + 160 and 574 + 56), 4 below the desk's own top at 626.
    Box(*desk, "Top", 0, 0, 528, 32, kWood, 8);
    // On the desk: the computer and a cup.
    ui::Icon(office, "Computer", "desktop-computer", 462, 470, 160, 160);
    ui::Icon(office, "Coffee", "hot-beverage", 112, 574, 56, 56);
}

// Builds the bar and hands out borrowed pointers. The slider and the flame go to gm, and the view
// gets what OfficeView::Update needs for the icon, the units, the flame and the last tap. The
// nodes themselves belong to the office's tree.
void BuildTaskBar(ie::Node& office, GameManager& gm, OfficeView& view) {
    ie::Node* topArea = ui::Group(office, "TopArea", 0, 112, office.size.x, 140);
    ie::Node* bar = ui::Panel(*topArea, "TaskBar", 16, 6, 688, 116);
    view.taskBar = bar;
    view.kindIcon = ui::Icon(*bar, "KindIcon", "briefcase", ui::LeadingIcon(*bar, 14, 80));
    ie::Label* title = ui::Text(*bar, "isBaslikUi", "", 106, 8, 494, 46, ui::text::Body, ui::color::Text, ie::Align::Left);
    title->bold = true;
    title->wrap = false;
    // The units sit right of the bar, where the flame riding the fill never covers them.
    ie::Slider* work = ui::Bar(*bar, "WorkBar", 106, 62, 364, 36, ui::color::Good);
    // A starting range only: OfficeView::Update calls KeepBarMaximum before it reads the bar.
    work->maxValue = 10000.0f;
    gm.isilerleme = work;
    view.units = ui::Text(*bar, "WorkUnits", "", 478, 62, 126, 36, ui::text::Small, ui::color::TextMuted, ie::Align::Right);
    view.units->bold = true;
    view.units->wrap = false;
    // The task finishes on the tap after the bar fills, so a full bar keeps its end open,
    // with a hand asking for that tap, until then.
    ie::Node* lastTap = ui::Group(*work->node, "LastTap", work->node->size.x - 44, 0, 44, work->node->size.y);
    // The same colour as the fill, on the last 44 of the bar's 364, so it starts at 320. It hangs
    // on the slider's node and therefore moves with the bar. Update shows it when the value
    // reaches the maximum.
    lastTap->SetWidget<ie::Image>(work->color, 18);
    ui::Icon(*lastTap, "Hand", "backhand-index-pointing-up", 6, 2, 32, 32);
    Animated(lastTap, "pulse", 0.8f);
    lastTap->SetActive(false);
    view.lastTap = lastTap;

    ie::Node* fireBar = ui::Group(*bar, "FireBar", 80, 50, 52, 60);
    ui::Icon(*fireBar, "Flame", "fire", 0, 0, 52, 60);
    // Play is called here because these sparks run without a time limit; the emitters of the short
    // effects are started by EmitFor instead.
    Emitter(*ui::Group(*fireBar, "Sparks", 8, 6, 36, 36), "fire", 6, 0.6f, {-60, -90}, 40)->Play();
    Animated(fireBar, "pulse", 3.0f);
    fireBar->SetActive(false);
    gm.FireBar = fireBar;
    view.fireBar = fireBar;

    // The lambda keeps gm by reference. That holds because BuildOffice puts the controller's node
    // into the same office as this button.
    ie::Button* cancel = ui::IconButton(*bar, "CancelButton", "cross-mark", "", 618, 28, 60, 60,
                                        [&gm] { gm.SureOpen(); }, ie::Color{253, 236, 236, 255});
    cancel->cornerRadius = 30;
}

void BuildTapHint(ie::Node& office, OfficeView& view, kit::TextBinder& texts) {
    ie::Node* hint = ui::Panel(office, "TapHint", 190, 868, 340, 60, ie::Color{34, 40, 52, 200}, 30);
    ui::Icon(*hint, "Hand", "backhand-index-pointing-up", 14, 6, 48, 48);
    ie::Label* l = ui::Text(*hint, "Text", "", 66, 6, 262, 48, ui::text::Small, ui::color::TextOnDark);
    l->bold = true;
    l->wrap = false;
    texts.Bind(l, OfficeWords(OfficeText::TapToWork));
    Animated(hint, "pulse", 0.8f);
    // Hidden until OfficeView::Update finds a running task whose worker has cooled down.
    hint->SetActive(false);
    view.tapHint = hint;
}

// Over the bottom bar's inbox button (the bar's first button, bottom left): a bubble and
// a hand pointing down at it.
void BuildMailHint(ie::Node& office, OfficeView& view) {
    constexpr float kW = 460, kH = 92;
    // The group is 96 taller than the bubble to leave room for the hand, and its lower edge is the
    // office's lower edge. The hand starts at 92 + 4 = 96 and is 80 high, so it ends 12 above that
    // edge. Its x of 36 is a default that WorkAreaTapped replaces.
    ie::Node* hint = ui::Group(office, "MailHint", 14, office.size.y - kH - 96, kW, kH + 96);
    ie::Node* bubble = ui::Panel(*hint, "Bubble", 0, 0, kW, kH, ie::Color{34, 40, 52, 230}, 26);
    bubble->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*bubble, "Icon", "incoming-envelope", 14, 14, 64, 64);
    ie::Label* l = ui::Text(*bubble, "Text", "", 88, 6, kW - 100, kH - 12, ui::text::Small, ui::color::TextOnDark,
                            ie::Align::Left);
    l->bold = true;
    kit::BindText(l, OfficeWords(OfficeText::MailHint));
    // Two hops, then a rest: a nudge rather than a hand that never keeps still.
    ui::InBursts(Animated(ui::Icon(*hint, "Hand", "backhand-index-pointing-down", 36, kH + 4, 80, 80)->node, "bounce", 1.6f),
                 1.04f, 1.2f);
    hint->SetActive(false);
    view.mailHint = hint;
}

void BuildBalloon(ie::Node& office, GameManager& gm) {
    // Low enough that its hop (up to 15 % of its height) keeps it and its question mark below
    // the head-up display.
    ie::Button* b = ui::IconButton(office, "Balloon", "balloon", "", 30, 22, 96, 120, [&gm] { gm.GoBalloon(); }, kClear);
    b->node->SetActive(false); // shown when the balloon was bought
    // 15 % of the height of 120 is 18 and the balloon stands at 22, which leaves 4 at the top of
    // the hop. A larger or higher balloon would use that up. The question mark is a child, so it
    // hops and hides with the balloon.
    Animated(b->node, "bounce", 0.35f);
    ie::Button* help = ui::IconButton(*b->node, "Guide", "red-question-mark", "", 70, 0, 40, 40,
                                      [&gm] { gm.GoBalloonGuide(); }, ie::Color{255, 255, 255, 230});
    help->cornerRadius = 20;
}

// ---- prefabs ------------------------------------------------------------------------------

// Drawn behind the worker: bills and coins rain past him onto the floor.
void BuildCashRain(ie::Node& root) {
    root.SetRect(0, 0, ie::kCanvasWidth, 960);
    ie::Node* bills = ui::Group(root, "Bills", 40, 250, 640, 88);
    Emitter(*bills, "dollar-banknote", 22, 1.0f, {0, 400}, 70);
    bills->AddBehaviour<EmitFor>(0.16f);
    ie::Node* coins = ui::Group(root, "Coins", 80, 270, 560, 64);
    Emitter(*coins, "coin", 16, 0.9f, {0, 430}, 80);
    coins->AddBehaviour<EmitFor>(0.12f);
    // "+5": what this tap added, beside the worker's head.
    const int added = GameManager::TapProgress();
    // Enough for the plus sign, a 32-bit number with its own minus sign and the closing zero, 13
    // characters at most.
    char text[24];
    std::snprintf(text, sizeof text, "+%d", added);
    // A step of zero or less gives an empty label rather than "+0".
    ie::Label* plus = ui::Text(root, "Plus", added > 0 ? text : "", 440, 330, 170, 60, ui::text::Heading, ui::color::Money);
    plus->bold = true;
    plus->node->AddBehaviour<FloatUp>(110.0f, 0.7f);
    plus->node->AddBehaviour<TapPopup>();
    // The same 0.7 as FloatUp's life two lines up; change both together.
    plus->node->AddBehaviour<FalseSecondsLater>()->seconds = 0.7f;
    // Longer than the label's 0.7 and the emitters' 0.16 and 0.12, which leaves time for the bills
    // and coins already falling.
    root.AddBehaviour<DestroyAfter>(1.6f);
}

void BuildJobEarned(ie::Node& root) {
    root.SetRect(0, 0, ie::kCanvasWidth, 960);
    ie::Node* bag = ui::Icon(root, "Money", "money-with-wings", 280, 170, 160, 160)->node;
    Animated(bag, "pulse", 2.0f);
    // 60 a second over 1.8 s lifts the bag by 108, from 170 to about 62, and it fades in the last
    // 0.9 s. The root's 2.2 s must stay above this life or the fade would be cut off.
    bag->AddBehaviour<FloatUp>(60.0f, 1.8f);
    ie::Node* burst = ui::Group(root, "Burst", 250, 190, 220, 140);
    Emitter(*burst, "coin", 70, 1.0f, {0, -140}, 280);
    burst->AddBehaviour<EmitFor>(0.35f);
    ie::Node* sparkles = ui::Group(root, "Sparkles", 160, 160, 400, 240);
    Emitter(*sparkles, "sparkles", 24, 0.9f, {0, -60}, 120);
    sparkles->AddBehaviour<EmitFor>(0.5f);
    root.AddBehaviour<DestroyAfter>(2.2f);
}

// "+$1.500" on a green pill with a coin, rising from the work area over the worker.
void BuildPayout(ie::Node& root) {
    root.SetRect(0, 0, ie::kCanvasWidth, 960);
    // From the desk up towards the worker's head, staying under the toasts' place.
    constexpr float kW = 420, kH = 112, kX = (ie::kCanvasWidth - kW) / 2, kY = 480;
    ie::Node* pill = ui::Panel(root, "Pill", kX, kY, kW, kH, ui::color::Money, kH / 2);
    pill->As<ie::Image>()->outline = ie::Color{255, 255, 255, 255};
    pill->As<ie::Image>()->outlineWidth = 5;
    ie::Node* coin = ui::Icon(root, "Coin", "coin", kX + 16, kY + 14, 84, 84)->node;
    ie::Label* amount = ui::Text(root, "Amount", "", kX + 104, kY, kW - 120, kH, 58, ui::color::TextOnDark);
    amount->bold = true;
    amount->wrap = false;
    // FloatUp fades the widget of its own node and nothing below it, so the pill, the coin and the
    // amount are siblings that each carry one. Equal speed and life keep them together: all rise
    // by 55 * 1.8 = 99.
    for (ie::Node* n : {pill, coin, amount->node}) n->AddBehaviour<FloatUp>(55.0f, 1.8f);
    ie::Node* sparkles = ui::Group(root, "Sparkles", kX, kY - 20, kW, kH + 40);
    Emitter(*sparkles, "sparkles", 30, 0.8f, {0, -90}, 160);
    sparkles->AddBehaviour<EmitFor>(0.4f);
    // Just past the 1.8 s of the rise, so the pill has faded out before the root goes.
    root.AddBehaviour<DestroyAfter>(1.9f);
}

// A card over the office: a star, "Level UP", the level reached and the BTC it brings.
void BuildLevelUp(ie::Node& root) {
    root.SetRect(0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    // Under the toasts' place, so the "Level UP" toast and the card are both seen; the
    // sparkles burst from behind the card.
    constexpr float kW = 500, kH = 380, kTop = 530;
    ie::Node* sparkles = ui::Group(root, "Sparkles", 60, kTop - 40, 600, kH + 80);
    Emitter(*sparkles, "sparkles", 30, 1.0f, {0, -90}, 260);
    sparkles->AddBehaviour<EmitFor>(1.2f);
    ie::Node* confetti = ui::Group(root, "Confetti", 60, kTop - 20, 600, 80);
    Emitter(*confetti, "confetti-ball", 18, 1.4f, {0, 260}, 420);
    confetti->AddBehaviour<EmitFor>(0.6f);
    ie::Node* card = ui::Panel(root, "Card", (ie::kCanvasWidth - kW) / 2, kTop, kW, kH, ui::color::Panel, 44);
    card->As<ie::Image>()->outline = ui::color::Gold;
    card->As<ie::Image>()->outlineWidth = 8;
    Animated(ui::Icon(*card, "Star", "glowing-star", (kW - 140) / 2, 18, 140, 140)->node, "pulse", 1.5f);
    // CelebrateLevelUp finds "Title", "Level" and "Amount" by name and skips a name it cannot
    // find, so renaming one of these labels here leaves it blank without an error.
    ie::Label* title = ui::Text(*card, "Title", "", 20, 160, kW - 40, 72, ui::text::Title + 12, ui::color::Warn);
    title->bold = true;
    title->wrap = false;
    ui::Text(*card, "Level", "", 20, 232, kW - 40, 48, ui::text::Heading, ui::color::Text)->bold = true;
    ie::Node* chip = ui::Panel(*card, "Btc", (kW - 250) / 2, 292, 250, 64, ui::color::Btc, 32);
    chip->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*chip, "Coin", "coin", 14, 8, 48, 48);
    ie::Label* btc = ui::Text(*chip, "Amount", "", 66, 0, 170, 64, ui::text::Heading, ui::color::TextOnDark);
    btc->bold = true;
    btc->wrap = false;
    // PopAndFade collects the whole subtree, so the star, the texts and the chip fade with the
    // card. Its 2.4 s end just before the root's 2.5.
    card->AddBehaviour<PopAndFade>(2.4f, 0.5f);
    root.AddBehaviour<DestroyAfter>(2.5f);
}

struct WorkerLook {
    const char* icon;
    bool laptop; ///< the picture shows the worker at a laptop already
};
// The index is the character's number. It is read from the AktifChar key and forms the prefab
// names MainKarakter0 to MainKarakter11, so a row put in the middle would change the look of the
// characters after it; add new ones at the end.
constexpr WorkerLook kWorkers[] = {
    {"technologist", true},              // 0 basic
    {"woman-technologist", true},        // 1
    {"man-technologist", true},          // 2
    {"person-vampire", false},           // 3 Halloween
    {"santa-claus", false},              // 4 Christmas
    {"man-technologist-dark", true},     // 5
    {"woman-technologist-medium", true}, // 6
    {"ninja", false},                    // 7
    {"astronaut", false},                // 8
    {"man-superhero", false},            // 9
    {"woman-superhero", false},          // 10
    {"man-mage", false},                 // 11
};
constexpr int kWorkerCount = static_cast<int>(std::size(kWorkers));

} // namespace

// ---- public -------------------------------------------------------------------------------

const std::string& OfficeString(OfficeText id, int languageNumber) {
    return LocalText<kTexts>(id, languageNumber);
}

const std::string& OfficeString(OfficeText id) { return LocalText<kTexts>(id); }

// Returns a function instead of a string, so a bound label can ask for the words again rather than
// keep a copy in one language.
std::function<std::string()> OfficeWords(OfficeText id) { return LocalTextFn<kTexts>(id); }

// Does nothing without an engine or an office, so a caller need not check the scene first. The
// card is spawned under the scene root, not the office, because BuildLevelUp lays it out on the
// full canvas.
void CelebrateLevelUp(int level, int btc) {
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    if (!engine || !engine->FindAny("Office")) return;
    ie::Node* fx = engine->Spawn(kLevelUpPrefab, &engine->sceneRoot());
    if (!fx) return;
    auto set = [fx](const char* path, const std::string& text) {
        if (ie::Node* n = fx->FindDescendant(path))
            if (auto* l = n->As<ie::Label>()) l->text = text;
    };
    const Lang& lang = Lang::Get();
    set("Title", lang.Bildirim9());
    set("Level", std::to_string(level) + " " + lang.Leveltext());
    set("Amount", "+" + std::to_string(btc) + " Btc");
}

// A number outside the table, such as -1 or 12, gets the picture of row 0 instead of reading past
// the end.
const char* WorkerIcon(int character) {
    return character >= 0 && character < kWorkerCount ? kWorkers[character].icon : kWorkers[0].icon;
}

namespace {

// The idle worker's breathing stops while a hacker attacks: the worker stares at the screen,
// and the attack's frames have one big moving picture less to draw.
class HoldBreathUnderAttack : public ie::Behaviour {
public:
    void Update(float) override {
        ie::Animator* a = node()->animator();
        if (!a) return;
        const bool hold = GameManager::Hacked;
        // Acts on a change only. Writing the state and the time on every frame would hold the
        // animation at its first moment and the worker would never breathe.
        if (hold == holding_) return;
        holding_ = hold;
        a->state = hold ? "" : "pulse";
        a->time = 0.0f;
    }

private:
    bool holding_ = false;
};

// Puts the animator, its controls and one group per pose on a node; both BuildWorker and the
// character prefabs use it. Each pose holds its own copy of the figure, and the controls get
// pointers to the groups so that they can switch between them.
void FillWorker(ie::Node* worker, int character, float size) {
    ie::Animator* anim = worker->AddAnimator();
    anim->state = "idle";
    anim->speed = GameManager::kHeatRest;
    auto* controls = worker->AddBehaviour<AnimationControlsSahne>();
    controls->animator = anim;
    const char* icon = WorkerIcon(character);

    // The hot streak: flames behind the worker and sparks rising.
    ie::Node* fire = ui::Group(*worker, "FireChar1", 0, 0, size, size);
    // Positions are shares of size, so the worker can be built at any scale. At 300 the left flame
    // starts at -36 and the right one ends at 186 + 150 = 336, 36 past either side. The pulse
    // speeds differ so that the flames do not beat together.
    Animated(ui::Icon(*fire, "FlameL", "fire", -size * 0.12f, size * 0.02f, size * 0.5f, size * 0.62f)->node, "pulse", 2.5f);
    Animated(ui::Icon(*fire, "FlameR", "fire", size * 0.62f, size * 0.02f, size * 0.5f, size * 0.62f)->node, "pulse", 3.1f);
    Emitter(*ui::Group(*fire, "Sparks", size * 0.15f, size * 0.1f, size * 0.7f, size * 0.3f), "fire", 9, 0.8f,
            {0, -170}, 50)
        ->Play();
    fire->SetActive(false);

    ie::Node* working = ui::Group(*worker, "Working", 0, 0, size, size);
    ui::Icon(*working, "Figure", icon, 0, 0, size, size);
    // Everybody works at a laptop; the others' pictures get one in front.
    const bool ownLaptop = character >= 0 && character < kWorkerCount && kWorkers[character].laptop;
    // ownLaptop is also false for a number outside the table. WorkerIcon then falls back to row 0,
    // whose picture already has a laptop, so the range is checked again to keep a second one from
    // being added.
    if (!ownLaptop && character >= 0 && character < kWorkerCount)
        ui::Icon(*working, "Laptop", "laptop", size * 0.25f, size * 0.62f, size * 0.5f, size * 0.4f);
    Animated(ui::Icon(*working, "Spark", "sparkles", size * 0.78f, size * 0.08f, size * 0.16f, size * 0.16f)->node, "pulse",
             4.0f);
    ie::Node* idle = Animated(ui::Group(*worker, "Idle", 0, 0, size, size), "pulse", 0.35f);
    idle->AddBehaviour<HoldBreathUnderAttack>();
    ui::Icon(*idle, "Figure", icon, 0, 0, size, size);
    ie::Node* once = Animated(ui::Group(*worker, "IdleOnce", 0, 0, size, size), "bounce", 1.0f);
    ui::Icon(*once, "Figure", icon, 0, 0, size, size);
    ui::Icon(*once, "Notes", "musical-notes", size * 0.74f, -size * 0.02f, size * 0.24f, size * 0.24f);
    ie::Node* angry = ui::Group(*worker, "Angry", 0, 0, size, size);
    ui::Icon(*angry, "Figure", icon, 0, 0, size, size);
    ui::Icon(*angry, "Anger", "right-anger-bubble", size * 0.7f, 0, size * 0.26f, size * 0.26f);

    controls->working = working;
    controls->idleLoop = idle;
    controls->idleOnce = once;
    controls->angry = angry;
    // Just the idle group stays visible, matching the "idle" state set on the animator above.
    // Without these lines all four figures would be drawn on top of each other.
    working->SetActive(false);
    once->SetActive(false);
    angry->SetActive(false);
}

} // namespace

ie::Node* BuildWorker(ie::Node& parent, int character, float x, float y, float size) {
    ie::Node* worker = ui::Group(parent, "MainKarakter" + std::to_string(character), x, y, size, size);
    FillWorker(worker, character, size);
    return worker;
}

// The order of the calls decides what lies in front: the room, the tap area, the furniture and
// balloon, the effects, the worker, the desk, then the hints and the task bar. The tap area fills
// the whole office, so buttons meant to be pressed must be added after it. The returned controller
// belongs to the office.
GameManager* BuildOffice(ie::Node& scene) {
    ie::Node* office = ui::Group(scene, "Office", 0, ui::kHudHeight, ie::kCanvasWidth,
                                 ie::kCanvasHeight - ui::kHudHeight - ui::kBottomBarHeight);
    auto* view = office->AddBehaviour<OfficeView>();
    kit::TextBinder* texts = &kit::Binder(*office);
    BuildRoom(*office);

    // The controller's node carries the effects.
    auto gmNode = std::make_unique<ie::Node>("GameManager");
    // The node is made early because the tap area and the balloon need gm, but it joins the tree
    // later, where its effects are drawn between the furniture and the worker.
    gmNode->SetRect(0, 0, office->size.x, office->size.y);
    GameManager* gm = gmNode->AddBehaviour<GameManager>();
    view->manager = gm;

    ie::Button* area = ui::Group(*office, "WorkArea", 0, 0, office->size.x, office->size.y)->SetWidget<ie::Button>(kClear);
    area->onClick = [gm, view] {
        // Judged before the tap: the tap that finishes a task had something to do.
        const bool idle = !GameManager::isAlindimi && !GameManager::Hacked;
        gm->TouchScreen();
        // WorkAreaTapped looks at the state after the tap, when a finished task may already be
        // gone, so its own check cannot replace idle.
        if (idle) view->WorkAreaTapped();
    };

    BuildFurniture(*office);
    BuildBalloon(*office, *gm);
    // The move hands over ownership and leaves the node at its address, so the gm pointer already
    // held by the view and the buttons stays valid.
    office->AddChild(std::move(gmNode)); // effects fall behind the worker
    const int character = keys::AktifChar.Get();
    ie::Node* worker = BuildWorker(*office, character, 168, 338, 300);
    gm->FireChar1 = worker->FindChild("FireChar1");
    BuildDesk(*office);
    BuildTapHint(*office, *view, *texts);
    BuildMailHint(*office, *view);
    BuildTaskBar(*office, *gm, *view);
    return gm;
}

void BuildOfficePanels(ie::Node& scene) {
    ie::Node* card = ui::Modal(scene, "cancelsure", 580, 420);
    // Modal returns the card, but the layer around it is what gets hidden, carries the text binder
    // and is given to gm, so the whole dialog opens and closes as one.
    ie::Node* layer = card->parent();
    kit::TextBinder* texts = &kit::Binder(*layer);
    ui::Icon(*card, "Icon", "warning", 240, 24, 100, 100);
    ie::Label* title = ui::Text(*card, "Title", "", 30, 132, 520, 56, ui::text::Heading, ui::color::Text);
    title->bold = true;
    texts->Bind(title, OfficeWords(OfficeText::CancelTitle));
    texts->Bind(ui::Text(*card, "Body", "", 40, 192, 500, 100, ui::text::Body, ui::color::TextMuted), OfficeWords(OfficeText::CancelBody));
    // Finds the controller made by BuildOffice, so the office has to be built first. Without one
    // the dialog still builds, but its buttons do nothing.
    GameManager* gm = scene.GetBehaviourInChildren<GameManager>();
    ie::Button* yes = ui::TextButton(*card, "Yes", "", 30, 318, 250, 76, [gm] { if (gm) gm->CancelJob(); }, ui::color::Bad);
    texts->Bind(ui::ButtonLabel(*yes->node), OfficeWords(OfficeText::CancelYes));
    ie::Button* no = ui::TextButton(*card, "No", "", 300, 318, 250, 76, [gm] { if (gm) gm->SureOpen(); });
    texts->Bind(ui::ButtonLabel(*no->node), OfficeWords(OfficeText::CancelNo));
    no->node->tag = "close"; // Escape keeps the task, never cancels it
    layer->SetActive(false);
    if (gm) gm->cancelsure = layer;
}

void RegisterOfficePrefabs(ie::Engine& engine) {
    engine.RegisterPrefab("Effect/CashYagmur", BuildCashRain);
    engine.RegisterPrefab("Effect/EarnedJob", BuildJobEarned);
    engine.RegisterPrefab("Effect/Payout", BuildPayout);
    engine.RegisterPrefab(kLevelUpPrefab, BuildLevelUp);
    // The lambda copies n, since the builder can run long after the loop has ended. The size of
    // 300 is the one BuildOffice gives its worker, so both ways of making a character match.
    for (int n = 0; n < kWorkerCount; ++n)
        engine.RegisterPrefab("Karakter/MainKarakter" + std::to_string(n),
                              [n](ie::Node& root) {
                                  root.SetRect(0, 0, 300, 300);
                                  FillWorker(&root, n, 300);
                              });
}

// ---- the office's own display ----------------------------------------------------------------

void OfficeView::WorkAreaTapped() {
    // While the tutorial runs its own bubbles say where to go; a second one would lie over them.
    if (GameManager::isAlindimi || GameManager::Hacked || !mailHint || GuideCreator::GuideBitti == 0) return;
    // A further tap starts the full time again; it does not add to what is left.
    mailHintLeft_ = kMailHintSeconds;
    if (!mailHint->activeSelf()) mailHint->SetActive(true);
    // The hand stands over the inbox button wherever the bar has put it.
    ie::Node* hand = mailHint->FindChild("Hand");
    ie::Node* inbox = ie::Engine::Current().FindPath("BottomButtons/0");
    // Without the bar's button the bubble still shows, with the hand where it last stood.
    if (!hand || !inbox) return;
    const ie::RectF button = inbox->WorldRect(), hint = mailHint->WorldRect();
    // Takes the button's centre in world coordinates, makes it relative to the hint and steps back
    // half the hand's width. For a button at 10 that is 120 wide and a hint at 14: 10 + 60 - 14 -
    // 40 = 16.
    hand->pos.x = button.x + button.w / 2 - hint.x - hand->size.x / 2;
}

// The two hints come first because they also need care when no task runs: the mail hint has to
// time out and the tap hint has to be hidden. What follows the early return reads the running
// task.
void OfficeView::Update(float dt) {
    const bool working = GameManager::isAlindimi;
    if (mailHintLeft_ > 0.0f) {
        mailHintLeft_ -= dt;
        // Gone once the time is up or there is something to do (a task, an attack, the inbox).
        if (mailHintLeft_ <= 0.0f || working || GameManager::Hacked || GameManager::inboxopened) {
            mailHintLeft_ = 0.0f;
            if (mailHint) mailHint->SetActive(false);
        }
    }
    if (tapHint) {
        // The animator's speed serves as the heat. A missing controller or animator counts as 0,
        // so the hint still shows during a task.
        const float heat = manager && manager->KarakterAnimasyon ? manager->KarakterAnimasyon->speed : 0.0f;
        const bool hint = working && heat < 1.0f && !GameManager::Hacked;
        if (tapHint->activeSelf() != hint) tapHint->SetActive(hint);
    }
    if (!working || !manager) {
        // Takes the hand away when the task has ended, since the code that compares the value with
        // the maximum is not reached without a task.
        if (lastTap && lastTap->activeSelf()) lastTap->SetActive(false);
        return;
    }
    manager->KeepBarMaximum(); // this view may update before the controller in a frame
    // OyunYapiliyor is tested first and wins if both flags are set; with neither, the task is an
    // ordinary job with the briefcase.
    const int kind = GameManager::OyunYapiliyor ? 1 : GameManager::EgitimYapiliyor ? 2 : 0;
    const char* sprite = kind == 1 ? activity::AppPicture().c_str() : kind == 2 ? "books" : "briefcase";
    if (kindIcon && kindIcon->sprite != sprite) kindIcon->sprite = sprite;
    const ie::Slider* bar = manager->isilerleme;
    if (!bar || !units) return;
    // The bar's flame rides the end of the fill.
    if (fireBar && fireBar->activeSelf() && bar->node) {
        const ie::Node& b = *bar->node;
        const float x = b.pos.x + b.size.x * std::clamp(bar->Normalized(), 0.0f, 1.0f) - fireBar->size.x / 2;
        // Centres the flame on the end of the fill within limits. For the bar at 106 with width
        // 364 and a flame of 52, half full gives 106 + 182 - 26 = 262. Empty would give 80 and is
        // held at 86; full would give 444 and is held at 428.
        fireBar->pos.x = std::clamp(x, b.pos.x - 20, b.pos.x + b.size.x - fireBar->size.x + 10);
    }
    // An app's maximum (cost x 1.2) can pass the int range: convert with saturation.
    const int64_t done = SaturateToInt64(bar->value()), max = SaturateToInt64(bar->maxValue);
    // Compares the values themselves, not the whole numbers shown, so a bar a fraction short of
    // its maximum is not taken for full.
    const bool finishing = bar->value() >= bar->maxValue;
    if (lastTap && lastTap->activeSelf() != finishing) lastTap->SetActive(finishing);
    if (finishing) {
        units->text = OfficeString(OfficeText::LastTap);
        // Forgets the numbers last shown. Otherwise a next task with the same pair would find
        // nothing changed and leave "Last tap!" standing.
        shownDone_ = shownMax_ = -1;
    } else if (done != shownDone_ || max != shownMax_) {
        shownDone_ = done;
        shownMax_ = max;
        // Two 64-bit numbers of up to 20 characters, the slash and the closing zero need 42.
        char text[48];
        std::snprintf(text, sizeof text, "%lld/%lld", static_cast<long long>(done), static_cast<long long>(max));
        units->text = text;
    }
}
