// The scene "Disco": a stage under moving lights, the player's character with two money
// guns, two dancers, speaker boxes that catch fire, the crowd, the scoreboard, the dance
// button and the introduction. Also the money gun's prefab.
#include <cmath>
#include <string>

#include "base/Lang.h"
#include "base/stored_keys.h"
#include "core/office_view.h"
#include "disco/DansGuide.h"
#include "disco/DansManager.h"
#include "disco/SoloFan.h"
#include "disco/SoundManagerDisco.h"
#include "disco/disco.h"
#include "disco/disco_texts.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "ui/bottom_bar_view.h"

namespace disco {

namespace {

constexpr ie::Color kClear{0, 0, 0, 0};
constexpr ie::Color kNight{16, 8, 38, 255};
constexpr ie::Color kDusk{74, 22, 96, 255};
constexpr ie::Color kNeon{255, 64, 180, 255};
constexpr ie::Color kStage{52, 26, 80, 255};
constexpr ie::Color kStageEdge{255, 196, 64, 255};

using ui::Animated;
using ui::Emitter;

ie::Label* Bound(ie::Label* l, DiscoText id) {
    return kit::BindText(l, DiscoWordsFn(id));
}

// The beams sway about the mirror ball, faster while the floor dances.
class DiscoLights : public ie::Behaviour {
public:
    void Update(float dt) override {
        phase_ += dt * (DansManager::dansediyor ? 2.6f : 0.8f);
        for (size_t i = 0; i < node()->childCount(); ++i) {
            ie::Node* beam = node()->child(i);
            const float base = -36.0f + 18.0f * static_cast<float>(i);
            beam->rotation = base + 14.0f * std::sin(phase_ + 1.3f * static_cast<float>(i));
        }
    }

private:
    float phase_ = 0.0f;
};

// The character's own moves: a sway at rest, a hop while the money flies.
class DiscoDancer : public ie::Behaviour {
public:
    void Update(float) override {
        ie::Animator* a = node()->animator();
        if (!a) return;
        const char* clip = a->GetBool("Danspara") ? "bounce" : "pulse";
        if (a->state != clip) a->state = clip;
        a->speed = a->GetBool("Danspara") ? 0.8f + DansManager::kalabalikHizi * 0.3f : 0.6f;
    }
};

void Backdrop(ie::Node& root) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    ie::Node* back = ui::Group(root, "Background", 0, 0, W, H);
    constexpr int kBands = 14;
    for (int i = 0; i < kBands; ++i) {
        const float t = static_cast<float>(i) / (kBands - 1);
        auto mix = [t](unsigned char a, unsigned char b) {
            return static_cast<unsigned char>(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t);
        };
        ui::Group(*back, "Band" + std::to_string(i), 0, H * static_cast<float>(i) / kBands, W, H / kBands + 1)
            ->SetWidget<ie::Image>(ie::Color{mix(kNight.r, kDusk.r), mix(kNight.g, kDusk.g), mix(kNight.b, kDusk.b), 255});
    }
    // Beams from the ball, each a soft coloured shaft.
    ie::Node* lights = ui::Group(root, "Lights", 0, 0, W, H);
    const ie::Color beams[] = {{255, 80, 200, 46}, {90, 200, 255, 46}, {255, 226, 90, 46}, {140, 255, 160, 46},
                               {200, 120, 255, 46}};
    for (size_t i = 0; i < std::size(beams); ++i)
        ui::Group(*lights, "Beam" + std::to_string(i), W / 2 - 45, -240, 90, 1180)->SetWidget<ie::Image>(beams[i], 45);
    lights->AddBehaviour<DiscoLights>();
    // The ball hangs below the top bar's reward button and bonus badge (to y 244).
    ui::Group(root, "BallString", W / 2 - 2, 150, 4, 104)->SetWidget<ie::Image>(ie::Color{200, 200, 220, 255});
    Animated(ui::Icon(root, "MirrorBall", "mirror-ball", W / 2 - 50, 252, 100, 100)->node, "pulse", 1.5f);
    // The neon sign.
    ie::Node* sign = ui::Panel(root, "Sign", W / 2 - 170, 356, 340, 56, ie::Color{30, 10, 50, 230}, 28);
    sign->As<ie::Image>()->outline = kNeon;
    sign->As<ie::Image>()->outlineWidth = 4;
    ie::Label* name = Bound(ui::Text(*sign, "Text", "", 10, 2, 320, 52, ui::text::Heading, ie::Color{255, 150, 220, 255}),
                            DiscoText::Title);
    name->bold = true;
    name->wrap = false;
}

ie::Node* Speaker(ie::Node& stage, const char* name, const char* flameName, float x, ie::Node** flame) {
    ie::Node* box = ui::Group(stage, name, x, 250, 130, 190);
    box->SetWidget<ie::Image>(ie::Color{24, 16, 34, 255}, 16);
    ui::Icon(*box, "Cone", "speaker-high-volume", 15, 30, 100, 100);
    ui::Group(*box, "Woofer", 35, 136, 60, 44)->SetWidget<ie::Image>(ie::Color{70, 50, 90, 255}, 22);
    *flame = ui::Group(*box, flameName, -10, -150, 150, 170);
    Animated(ui::Icon(**flame, "FlameA", "fire", 0, 20, 90, 150)->node, "pulse", 3.0f);
    Animated(ui::Icon(**flame, "FlameB", "fire", 60, 0, 90, 170)->node, "pulse", 2.3f);
    return box;
}

// The player's character with the two hands the guns go into.
ie::Node* Character(ie::Node& stage) {
    const int character = keys::AktifChar.Get();
    ie::Node* c = ui::Group(stage, "MainKarakter" + std::to_string(character), 235, 150, 250, 250);
    Animated(c, "pulse", 0.6f);
    ui::Icon(*c, "Figure", WorkerIcon(character), 0, 0, 250, 250);
    ui::Group(*c, "SolEl", -70, 120, 100, 80); // the left hand, on the screen's left
    ui::Group(*c, "SagEl", 220, 120, 100, 80);
    c->AddBehaviour<DiscoDancer>();
    return c;
}

// The dancers stand on risers at the back, above the money guns in the character's hands.
constexpr float kDancerW = 130, kDancerH = 130, kDancerY = 40;

void Riser(ie::Node& stage, const char* name, float dancerX) {
    ie::Node* r = ui::Panel(stage, name, dancerX - 10, kDancerY + kDancerH - 14, kDancerW + 20, 22, kStage, 11);
    r->As<ie::Image>()->outline = kStageEdge;
    r->As<ie::Image>()->outlineWidth = 3;
}

ie::Node* Dancer(ie::Node& stage, const char* name, const char* icon, float x, bool dancing) {
    ie::Node* d = ui::Group(stage, name, x, kDancerY, kDancerW, kDancerH);
    ui::Icon(*d, "Figure", icon, 0, 0, kDancerW, kDancerH);
    Animated(d, dancing ? "bounce" : "pulse", dancing ? 1.6f : 0.4f);
    return d;
}

void Crowd(ie::Node& root, DansManager& m) {
    // The people further back, then the crowd in front; both dance with the crowd speed.
    m.insanlar = ui::Group(root, "insanlar", 0, 876, 720, 150);
    const char* back[] = {"woman-dancing-medium", "person-raising-hand", "man-dancing-dark", "raising-hands", "woman-dancing"};
    for (int i = 0; i < 5; ++i)
        Animated(ui::Icon(*m.insanlar, "Person" + std::to_string(i), back[i], 20.0f + 140.0f * i, 0, 120, 130)->node,
                 "bounce", 1.0f + 0.15f * static_cast<float>(i % 3));
    m._kalabalik = ui::Group(root, "_kalabalik", 0, 1010, 720, 150);
    Animated(m._kalabalik, "bounce", 1.0f);
    const char* front[] = {"partying-face", "star-struck", "money-mouth-face", "zany-face", "smiling-face-with-sunglasses",
                           "grinning-face-with-big-eyes"};
    for (int i = 0; i < 6; ++i)
        ui::Icon(*m._kalabalik, "Face" + std::to_string(i), front[i], 10.0f + 118.0f * i, (i % 2) * 26.0f, 110, 110);
    m.people = ui::Group(root, "people", 60, 930, 600, 80);
    Emitter(*m.people, "musical-note", 6, 1.4f, {0, -160}, 90);
}

// Gifts come while dancing and stay two seconds, so the dance button may be back meanwhile:
// the card stands above the button, over the crowd.
ie::Node* GiftCard(ie::Node& root, const char* name, const char* icon, DiscoText text, ie::Color c) {
    ie::Node* card = ui::Panel(root, name, 200, 984, 320, 96, ie::Color{255, 255, 255, 240}, 48);
    card->As<ie::Image>()->outline = c;
    card->As<ie::Image>()->outlineWidth = 4;
    ui::Icon(*card, "Icon", icon, 14, 10, 76, 76);
    ie::Label* l = Bound(ui::Text(*card, "Text", "", 96, 8, 210, 80, ui::text::Heading, c, ie::Align::Left), text);
    l->bold = true;
    l->wrap = false;
    Animated(card, "pulse", 2.0f);
    return card;
}

void Scoreboard(ie::Node& root) {
    ie::Node* board = ui::Panel(root, "SoloFan", 16, 186, 250, 124, ie::Color{30, 12, 52, 220}, 22);
    board->As<ie::Image>()->outline = ie::Color{150, 90, 220, 255};
    board->As<ie::Image>()->outlineWidth = 2;
    auto* solo = board->AddBehaviour<SoloFan>();
    ui::Icon(*board, "FanIcon", "busts-in-silhouette", 12, 10, 46, 46);
    Bound(ui::Text(*board, "FansCaption", "", 64, 6, 80, 24, ui::text::Tiny, ie::Color{200, 180, 230, 255}, ie::Align::Left),
          DiscoText::Fans);
    solo->_fan = ui::Text(*board, "_fan", "0", 64, 28, 176, 30, ui::text::Body, ui::color::TextOnDark, ie::Align::Left);
    solo->_fan->bold = true;
    ui::Icon(*board, "MoneyIcon", "dollar-banknote", 12, 68, 46, 46);
    Bound(ui::Text(*board, "MoneyCaption", "", 64, 64, 80, 24, ui::text::Tiny, ie::Color{200, 180, 230, 255}, ie::Align::Left),
          DiscoText::Money);
    solo->_para = ui::Text(*board, "_para", "$0", 64, 86, 176, 32, ui::text::Body, ie::Color{120, 240, 150, 255}, ie::Align::Left);
    solo->_para->bold = true;
}

void Guides(ie::Node& root, DansManager& m) {
    ie::Node* card = ui::Modal(root, "DansGuide", 600, 520);
    ie::Node* layer = card->parent();
    auto* guide = layer->AddBehaviour<DansGuide>();
    guide->_Guides = layer;
    m._Guides = layer;
    auto page = [&](const char* name, const char* icon, LangId text, DiscoText button, void (DansGuide::*action)()) {
        ie::Node* p = ui::Group(*card, name, 0, 0, 600, 520);
        ui::Icon(*p, "Icon", icon, 240, 24, 120, 120);
        kit::BindText(ui::Text(*p, "Text", "", 40, 160, 520, 220, ui::text::Body, ui::color::Text),
                      [text] { return Lang::Get()[text]; });
        ie::Button* b = ui::TextButton(*p, "OkButton", "", 170, 410, 260, 80, [guide, action] { (guide->*action)(); },
                                       kNeon);
        Bound(ui::ButtonLabel(*b->node), button)->bold = true;
        return p;
    };
    guide->_guide1 = page("_guide1", "mirror-ball", LangId::GuideDans1, DiscoText::Next, &DansGuide::Guide1);
    guide->_guide2 = page("_guide2", "man-dancing", LangId::GuideDans2, DiscoText::Ok, &DansGuide::Guide2);
    guide->_guide2->SetActive(false);
    layer->SetActive(false);
}

void BuildGun(ie::Node& gun) {
    gun.SetRect(0, 0, 100, 80);
    gun.SetWidget<ie::Image>(std::string("water-pistol"));
    // Child 0 the flame at the muzzle, child 1 the money it throws.
    ie::Node* flame = ui::Group(gun, "Flame", -56, -30, 80, 90);
    Animated(ui::Icon(*flame, "Fire", "fire", 0, 0, 80, 90)->node, "pulse", 3.5f);
    flame->SetActive(false);
    ie::Node* money = ui::Group(gun, "Money", -10, 0, 30, 30);
    Emitter(*money, "money-with-wings", 12, 1.1f, {-220, -160}, 120);
}

} // namespace

void ResetStatics() {
    DansManager::ResetStatics();
    SoundManagerDisco::ResetStatics();
}

void Register(ie::Engine& engine) {
    engine.RegisterScene(kScene, BuildScene);
    engine.RegisterPrefab(kGunPrefab, BuildGun);
}

void BuildScene(ie::Node& root) {
    const float W = ie::kCanvasWidth;
    Backdrop(root);
    ie::Node* managerNode = root.CreateChild("DansManager");
    auto* m = managerNode->AddBehaviour<DansManager>();

    // The stage: curtain, floor, speakers, dancers and the player in the middle.
    ie::Node* stage = ui::Group(root, "Canvas", 0, 400, W, 470);
    stage->AddAnimator()->state = "";
    m->Canvas = stage;
    ui::Group(*stage, "Curtain", 150, 20, 420, 330)->SetWidget<ie::Image>(ie::Color{120, 20, 60, 200}, 30);
    ie::Node* floor = ui::Panel(*stage, "Floor", 20, 360, W - 40, 100, kStage, 40);
    floor->As<ie::Image>()->outline = kStageEdge;
    floor->As<ie::Image>()->outlineWidth = 4;
    Speaker(*stage, "BoxLeft", "kutualev", 12, &m->kutualev);
    Speaker(*stage, "BoxRight", "kutualev2", W - 142, &m->kutualev2);
    const float leftX = 136, rightX = W - 136 - kDancerW;
    Riser(*stage, "RiserLeft", leftX);
    Riser(*stage, "RiserRight", rightX);
    m->kiz1 = Dancer(*stage, "kiz1", "person-tipping-hand", leftX, false);
    m->kiz2 = Dancer(*stage, "kiz2", "person-raising-hand", rightX, false);
    m->kiz1dans2 = Dancer(*stage, "kiz1dans2", "woman-dancing", leftX, true);
    m->kiz2dans2 = Dancer(*stage, "kiz2dans2", "man-dancing", rightX, true);
    Character(*stage);

    Crowd(root, *m);
    m->_OdulBtc = GiftCard(root, "_OdulBtc", "coin", DiscoText::GiftBtc, ui::color::Btc);
    m->_OdulQr = GiftCard(root, "_OdulQr", "admission-tickets", DiscoText::GiftCoupons, ie::Color{200, 60, 140, 255});
    m->_OdulRp = GiftCard(root, "_OdulRp", "glowing-star", DiscoText::GiftReputation, ie::Color{60, 110, 220, 255});

    // Taps anywhere on the floor keep the dance going; the big button starts it.
    auto* floorTap = ui::Group(root, "DanceFloor", 0, 320, W, 780)->SetWidget<ie::Button>(kClear);
    floorTap->onClick = [m] { m->DansClick(); };
    ie::Button* dance = ui::TextButton(root, "DansButton", "", 190, 1100, 340, 130, [m] { m->DansClick(); }, kNeon,
                                       ui::text::Title);
    dance->cornerRadius = 65;
    dance->outline = ie::Color{255, 220, 250, 255};
    dance->outlineWidth = 5;
    ie::Label* danceText = Bound(ui::ButtonLabel(*dance->node), DiscoText::Dance);
    danceText->bold = true;
    danceText->node->SetRect(20, 8, 300, 80);
    ie::Label* price = ui::Text(*dance->node, "Price", "", 20, 80, 300, 40, ui::text::Small, ie::Color{255, 236, 250, 255});
    price->text = "$" + std::to_string(static_cast<long long>(Settings().tapPrice));
    price->bold = true;
    Animated(dance->node, "pulse", 1.2f);
    m->button = dance->node;

    Scoreboard(root);
    // The way back looks and is named as on every other screen that leads to the office; the
    // bottom is the dance floor's, so it stands at the top right, clear of the mirror ball.
    constexpr float kBackW = 288, kBackH = 70;
    ie::Button* back = ui::TextButton(root, "BackButton", "", W - kBackW - 16, 196, kBackW, kBackH, [m] { m->Diskocikis(); });
    ie::Label* backText = kit::BindText(ui::ButtonLabel(*back->node), [] { return NavString(NavText::Back); });
    backText->node->SetRect(16, 0, kBackW - 32, kBackH); // the words keep clear of the button's edge
    back->node->tag = "close"; // Escape leaves the club the same way
    Guides(root, *m);

    root.CreateChild("diskomuzik")->AddBehaviour<SoundManagerDisco>();
}

} // namespace disco
