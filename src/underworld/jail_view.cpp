// The jail, drawn with the UI kit: a brick wall, a cell with the player behind bars, the
// days counter and the sentence bar, the contract card and the give-up confirmation.
#include "underworld/jail_view.h"

#include <algorithm>
#include <array>
#include <random>
#include <string>

#include "base/Lang.h"
#include "base/Player.h"
#include "base/arith.h"
#include "base/local_texts.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "underworld/JailClicker.h"

namespace {


// Indexed by JailText, so rows must keep the enum's order, with one column per language. Adjacent
// literals without a comma between them join into one text; a stray comma would shift the later
// languages of that row. The %s in YouHave is returned as it stands, so each translation must keep
// exactly one.
constexpr TextRow kTexts[] = {
    /* Title */ {"Jail", "Тюрьма", "Hapishane", "Cárcel"},
    /* DaysLeft */ {"days left", "дней осталось", "gün kaldı", "días restantes"},
    /* Served */ {"Sentence served", "Отбыто срока", "Çekilen ceza", "Condena cumplida"},
    /* TapHint */
    {"Tap anywhere to shorten your sentence", "Нажимайте где угодно, чтобы сократить срок",
     "Cezanı kısaltmak için ekrana dokun", "Toca en cualquier parte para reducir tu condena"},
    /* SecondTerm */
    {"Second term: serve it and walk out clean", "Второй срок: отсидите его и выйдете с чистым досье",
     "İkinci dönem: cezanı çek, temiz sicille çık", "Segunda condena: cúmplela y sal sin antecedentes"},
    /* ContractTitle */ {"A way out", "Выход есть", "Bir çıkış yolu", "Una salida"},
    /* ContractBody */
    {"A man in a grey suit slides a contract through the bars: \"Sign, and you walk out today. We keep your file, "
     "of course.\"",
     "Человек в сером костюме просовывает контракт сквозь решётку: «Подпишите — и выйдете сегодня же. Ваше досье, "
     "конечно, останется у нас».",
     "Gri takım elbiseli bir adam parmaklıkların arasından bir sözleşme uzatıyor: \"İmzala, bugün çıkarsın. "
     "Dosyan tabii ki bizde kalır.\"",
     "Un hombre de traje gris desliza un contrato entre los barrotes: «Firma y sales hoy mismo. Tu expediente, "
     "claro, se queda con nosotros»."},
    /* SignNote */
    {"Sign: free at once, but your record stays", "Подписать: свобода сразу, но досье останется",
     "İmzala: hemen özgürsün ama sicilin kalır", "Firmar: libre ya, pero tu historial se queda"},
    /* RefuseNote */
    {"Refuse: serve the sentence again and leave with a clean record",
     "Отказаться: отсидеть срок ещё раз и выйти с чистым досье",
     "Reddet: cezayı yeniden çek ve temiz sicille çık",
     "Rechazar: cumple la condena otra vez y sal sin antecedentes"},
    /* Sign */ {"Sign", "Подписать", "İmzala", "Firmar"},
    /* Refuse */ {"Refuse", "Отказаться", "Reddet", "Rechazar"},
    /* GiveUp */ {"Give up", "Сдаться", "Pes et", "Rendirse"},
    /* GiveUpTitle */ {"Give up?", "Сдаться?", "Pes mi ediyorsun?", "¿Te rindes?"},
    /* GiveUpBody */
    {"Your story ends here. You will see how long you lasted, and you can pay to go on or start over from nothing.",
     "Здесь ваша история заканчивается. Вы увидите, сколько продержались, и сможете заплатить, чтобы продолжить, "
     "или начать всё с нуля.",
     "Hikâyen burada biter. Ne kadar dayandığını göreceksin; devam etmek için ödeyebilir ya da sıfırdan "
     "başlayabilirsin.",
     "Tu historia termina aquí. Verás cuánto aguantaste y podrás pagar para seguir o empezar de cero."},
    /* GiveUpBack */ {"Keep serving", "Остаться", "Devam et", "Seguir"},
    /* GameOverTitle */ {"Game Over", "Игра окончена", "Oyun Bitti", "Fin del juego"},
    /* PayAndGo */ {"Pay 500 Btc and go on", "Заплатить 500 Btc и продолжить", "500 Btc öde ve devam et",
                    "Paga 500 Btc y sigue"},
    /* YouHave */ {"You have %s Btc", "У вас %s Btc", "%s Btc'n var", "Tienes %s Btc"},
    /* StartOver */ {"Start over", "Начать заново", "Baştan başla", "Empezar de cero"},
    /* StartOverNote */
    {"Starting over deletes everything: money, levels, BTC and characters.",
     "Новая игра удалит всё: деньги, уровни, BTC и персонажей.",
     "Baştan başlamak her şeyi siler: para, seviyeler, BTC ve karakterler.",
     "Empezar de cero lo borra todo: dinero, niveles, BTC y personajes."},
};
// Compares the counts only. A row in the wrong place still compiles and puts the wrong words on a
// label.
static_assert(std::size(kTexts) == static_cast<size_t>(JailText::Count), "one row per jail text");

constexpr ie::Color kWall{52, 58, 72, 255};
constexpr ie::Color kBrick{64, 71, 88, 255};
constexpr ie::Color kFloor{38, 42, 53, 255};
constexpr ie::Color kCell{26, 29, 38, 255};
constexpr ie::Color kSteel{156, 164, 180, 255};
constexpr ie::Color kSteelDark{96, 104, 120, 255};
constexpr ie::Color kBand{24, 27, 36, 235};
constexpr ie::Color kSoft{204, 212, 226, 255};

// Shared by the cell and the JailClicker node, which lie on the same rectangle, so positions
// inside one match positions inside the other.
constexpr float kCellX = 110, kCellY = 280, kCellW = 500, kCellH = 500;

// The tap effect: "-25" and a hammer rising from a random spot of the cell, gone in 0.8 s.
class JailClickEffect : public ie::Behaviour {
public:
    // The part that moves and is seen; the effect's root stays where it is.
    ie::Node* content = nullptr;
    ie::Label* label = nullptr;
    float age = 0.0f;
    static constexpr float kLife = 0.8f;

    // Picks the spot from the parent's size, or the cell's size without a parent. In a 500 by 500
    // parent, x falls between 40 and 300 and y between 80 and 380, so the 160 wide content starts
    // fully inside. The max calls keep the upper bound above the lower one in a small parent, as
    // the distribution requires.
    void Start() override {
        // Static, so successive effects continue one sequence. A fresh generator with this fixed
        // seed would put each effect on the same spot.
        static std::minstd_rand cosmetic(20240611); // looks only; never the game's random
        ie::Node* parent = node()->parent();
        const float w = parent ? parent->size.x : kCellW, h = parent ? parent->size.y : kCellH;
        std::uniform_real_distribution<float> dx(40.0f, std::max(41.0f, w - 200.0f));
        std::uniform_real_distribution<float> dy(80.0f, std::max(81.0f, h - 120.0f));
        if (content) content->pos = {dx(cosmetic), dy(cosmetic)};
        // Computed when the effect starts, so a later change of charspeed does not alter a number
        // already rising.
        if (label) label->text = "-" + std::to_string(WrapAdd(Player::charspeed, JailClicker::kTapBonus));
    }
    // Moves up by 110 units a second, about 88 over the whole life, and fades in step with age: at
    // 0.2 s a quarter of the life is gone and alpha is 191.
    void Update(float dt) override {
        age += dt;
        if (content) content->pos.y -= 110.0f * dt;
        // A long frame can push age past kLife. The clamp holds the factor at zero, because a
        // negative float must not be cast to unsigned char.
        if (label) label->color.a = static_cast<unsigned char>(255.0f * std::max(0.0f, 1.0f - age / kLife));
        // Kept as the last step, since it destroys the node this behaviour belongs to.
        if (age >= kLife) ie::Engine::Current().Destroy(node());
    }
};

// Builder behind the "Effect/JailClickEffect" prefab. It hands content and label to the behaviour,
// which must have them before Start, or the effect would get neither a spot nor a number.
void BuildJailClickEffect(ie::Node& root) {
    // An empty rectangle at the parent's origin, so the position Start gives to content is
    // directly a position in the parent.
    root.SetRect(0, 0, 0, 0);
    ie::Node* content = ui::Group(root, "Content", 0, 0, 160, 56);
    ui::Icon(*content, "Hammer", "hammer", 0, 4, 48, 48);
    ie::Label* l = ui::Text(*content, "Amount", "", 52, 0, 108, 56, 34, ui::color::Gold, ie::Align::Left);
    l->bold = true;
    auto* fx = root.AddBehaviour<JailClickEffect>();
    fx->content = content;
    fx->label = l;
}

// Shakes the bars for a moment after each tap.
class BarsShake : public ie::Behaviour {
public:
    // Seconds of shaking left; zero or less means the bars are at rest.
    float left = 0.0f;
    // Sets the time instead of adding to it, so quick taps keep the bars shaking until 0.15 s
    // after the last one and do not pile up.
    void Kick() {
        left = 0.15f;
        if (ie::Animator* a = node()->animator()) a->state = "shake";
    }
    // Clears the animator's state once, on the frame the time runs out. After that the early
    // return leaves the animator alone.
    void Update(float dt) override {
        if (left <= 0.0f) return;
        left -= dt;
        if (left <= 0.0f)
            if (ie::Animator* a = node()->animator()) a->state.clear();
    }
};

void BuildWall(ie::Node& scene) {
    ie::Node* wall = ui::Group(scene, "Background", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    wall->SetWidget<ie::Image>(kWall);
    // Bricks in staggered rows, a little lighter than the mortar.
    const float bw = 136, bh = 46, gap = 8;
    for (int row = 0; row < 26; ++row) {
        const float y = row * (bh + gap);
        // Odd rows move left by half a brick and gap, 72 units. Six columns at a step of 144 still
        // carry such a row to x 784.
        const float shift = row % 2 == 0 ? 0.0f : -(bw + gap) / 2;
        for (int col = 0; col < 6; ++col) {
            const float x = shift + col * (bw + gap);
            ie::Node* brick = ui::Group(*wall, "Brick", x, y, bw, bh);
            brick->SetWidget<ie::Image>(kBrick, 6);
        }
    }
    // Added after the bricks so that it covers the rows running on below 1150.
    ui::Group(*wall, "Floor", 0, 1150, ie::kCanvasWidth, 130)->SetWidget<ie::Image>(kFloor);
}

// Later siblings are drawn over earlier ones, so the order here is the depth of the picture:
// window, bunk, player, then bars. It also gives the player's node and animator to the controller,
// which is why the JailClicker has to exist first.
void BuildCell(ie::Node& scene, JailClicker& jail) {
    ie::Node* cell = ui::Panel(scene, "Cell", kCellX, kCellY, kCellW, kCellH, kCell, 16);
    cell->As<ie::Image>()->outline = kSteelDark;
    cell->As<ie::Image>()->outlineWidth = 6;
    // A small barred window high up and the bunk below it.
    ie::Node* window = ui::Panel(*cell, "Window", 330, 40, 120, 80, ie::Color{70, 110, 170, 255}, 8);
    window->As<ie::Image>()->outline = kSteelDark;
    for (int i = 0; i < 3; ++i) ui::Group(*window, "WindowBar", 24 + i * 30.0f, 0, 8, 80)->SetWidget<ie::Image>(kSteel);
    ui::Icon(*cell, "Bunk", "bed", 24, 350, 150, 120);

    ie::Node* player = ui::Group(*cell, "JailPlayer", 140, 150, 240, 240);
    // The figure is a child of the animated group, so it follows whatever the animator does to
    // that group.
    ui::Icon(*player, "Figure", "person-facepalming", 0, 0, 240, 240);
    jail._player = player;
    jail._anim = player->AddAnimator();

    // The bars go over the player.
    ie::Node* bars = ui::Group(*cell, "Bars", 0, 0, kCellW, kCellH);
    bars->AddAnimator();
    bars->AddBehaviour<BarsShake>();
    // Eight uprights at a step of 62 run from x 26 to 476, leaving nearly equal margins in the 500
    // wide cell.
    for (int i = 0; i < 8; ++i) {
        ie::Node* bar = ui::Group(*bars, "Bar", 26 + i * 62.0f, 0, 16, kCellH);
        auto* img = bar->SetWidget<ie::Image>(kSteel, 8);
        img->outline = kSteelDark;
        img->outlineWidth = 2;
    }
    // The crossbars sit at 34 and 450; being 16 thick, they keep the same 34 units from the top
    // and bottom edges.
    for (float y : {34.0f, kCellH - 50}) {
        ie::Node* cross = ui::Group(*bars, "CrossBar", 0, y, kCellW, 16);
        auto* img = cross->SetWidget<ie::Image>(kSteel, 6);
        img->outline = kSteelDark;
        img->outlineWidth = 2;
    }
    ui::Icon(*bars, "Lock", "locked", kCellW - 86, kCellH / 2 - 40, 64, 64);
}

// Reads the text once, in the language passed in. These labels are not bound to anything here, so
// showing another language means building the scene again.
ie::Label* Line(ie::Node& parent, const std::string& name, JailText id, int lang, float x, float y, float w, float h,
                float size, ie::Color c, ie::Align align = ie::Align::Centre) {
    return ui::Text(parent, name, JailString(id, lang), x, y, w, h, size, c, align);
}

// Makes a dimming backdrop and the card as two siblings, so the controller receives both and has
// to show and hide them together. Neither is switched off here.
void BuildContract(ie::Node& scene, JailClicker& jail, int lang) {
    ie::Node* back = ui::Group(scene, "ContractBack", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    // Takes the taps that miss the card; without it they could reach the jail's tap area
    // underneath.
    back->SetWidget<ie::Image>(ui::color::Dim)->raycastTarget = true;
    const float W = 620, H = 780;
    ie::Node* card = ui::Panel(scene, "Contract", (ie::kCanvasWidth - W) / 2, 250, W, H, ie::Color{252, 248, 236, 255});
    ui::Icon(*card, "Icon", "page-with-curl", ui::CentredAcross(*card, 22, 120, 120));
    Line(*card, "Title", JailText::ContractTitle, lang, 30, 146, W - 60, 56, ui::text::Title, ui::color::Text)->bold = true;
    Line(*card, "Body", JailText::ContractBody, lang, 40, 206, W - 80, 190, ui::text::Body, ui::color::Text);

    // The two notes under the text, then the two answers side by side.
    ui::Stack rows(ui::Inset(ui::Local(*card), 30, 410), 12);
    ie::Node* sign = ui::Panel(*card, "SignNote", rows.Next(104), ui::color::PanelAlt, 14);
    ui::Icon(*sign, "Icon", "fountain-pen", ui::LeadingIcon(*sign, 14, 64));
    // The note is W - 60 wide; text starting at 92 and 108 narrower than the note clears the icon
    // and leaves 16 on the right.
    Line(*sign, "Text", JailText::SignNote, lang, 92, 6, W - 60 - 108, 92, ui::text::Small, ui::color::Text, ie::Align::Left);
    ie::Node* refuse = ui::Panel(*card, "RefuseNote", rows.Next(104), ui::color::PanelAlt, 14);
    ui::Icon(*refuse, "Icon", "balance-scale", ui::LeadingIcon(*refuse, 14, 64));
    Line(*refuse, "Text", JailText::RefuseNote, lang, 92, 6, W - 60 - 108, 92, ui::text::Small, ui::color::Text,
         ie::Align::Left);

    rows.Skip(24);
    const ui::Grid answers{rows.Next(84), 2, 20};
    // The capture refers to the JailClicker itself, not to this function's parameter, so it stays
    // valid after the return as long as the controller lives.
    ui::TextButton(*card, "ContractSign", JailString(JailText::Sign, lang), answers.Cell(0), [&jail] { jail.Accept(); },
                   ui::color::Good);
    ui::TextButton(*card, "ContractRefuse", JailString(JailText::Refuse, lang), answers.Cell(1),
                   [&jail] { jail.Disaggre(); }, ui::color::Bad);
    jail._back = back;
    jail._contract = card;
}

void BuildGiveUp(ie::Node& scene, JailClicker& jail, int lang) {
    const float W = 580, H = 560;
    ie::Node* card = ui::Modal(scene, "GiveUpPanel", W, H);
    ui::Icon(*card, "Icon", "weary-face", ui::CentredAcross(*card, 24, 110, 110));
    Line(*card, "Title", JailText::GiveUpTitle, lang, 30, 140, W - 60, 56, ui::text::Title, ui::color::Text)->bold = true;
    Line(*card, "Body", JailText::GiveUpBody, lang, 40, 204, W - 80, 220, ui::text::Body, ui::color::TextMuted);
    // Two answers of 250 with a gap of 20 fill the 520 wide row, which ends 30 above the card's
    // lower edge.
    const ui::Grid answers{{30, 450, W - 60, 80}, 2, 20};
    ui::TextButton(*card, "GiveUpConfirm", JailString(JailText::GiveUp, lang), answers.Cell(0), [&jail] { jail.GiveUp(); },
                   ui::color::Bad);
    ui::TextButton(*card, "GiveUpBack", JailString(JailText::GiveUpBack, lang), answers.Cell(1),
                   [&jail] { jail.CloseGiveUp(); })
        ->node->tag = "close"; // Escape backs out of giving up (never out of the contract: that choice counts)
    // Stores the card's parent, so that switching _giveup takes the whole modal and not just the
    // card.
    jail._giveup = card->parent();
}

} // namespace

// The way to the table from outside, since kTexts is local to this source.
const std::string& JailString(JailText id, int language) {
    return LocalText<kTexts>(id, language);
}

// Checks for the name first, because BuildJail calls this each time the scene is built.
void RegisterJailPrefabs(ie::Engine& engine) {
    if (!engine.HasPrefab("Effect/JailClickEffect")) engine.RegisterPrefab("Effect/JailClickEffect", BuildJailClickEffect);
}

// Builds from back to front, as later siblings cover earlier ones. The returned controller belongs
// to its node in the scene, so the caller must not delete it.
JailClicker* BuildJail(ie::Node& scene) {
    // Without a current engine the scene is still built; only the tap effect's prefab goes
    // unregistered.
    if (ie::Engine* e = ie::Engine::CurrentOrNull()) RegisterJailPrefabs(*e);
    const int lang = Lang::Get().number();
    const float W = ie::kCanvasWidth;

    BuildWall(scene);
    // A tap anywhere below the cards counts.
    ie::Node* area = ui::Group(scene, "JailTapArea", 0, 0, W, ie::kCanvasHeight);
    // Fully transparent: it adds nothing to the picture and exists to receive taps.
    auto* tap = area->SetWidget<ie::Button>(ie::Color{0, 0, 0, 0});

    // The corner radius of 38 is half the height of 76, which makes the band's ends round.
    ie::Node* band = ui::Panel(scene, "TitleBand", 40, 186, W - 80, 76, kBand, 38);
    band->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*band, "Icon", "police-car-light", ui::LeadingIcon(*band, 22, 60));
    // Leaves 96 units on each side, so the title is centred between the two lamps.
    Line(*band, "Title", JailText::Title, lang, 96, 6, W - 80 - 192, 64, ui::text::Title, ui::color::TextOnDark)->bold = true;
    ui::Icon(*band, "Icon2", "police-car-light", W - 80 - 82, 8, 60, 60);

    // Created before the cell because BuildCell needs the controller to fill in its fields.
    ie::Node* controllerNode = ui::Group(scene, "JailClicker", kCellX, kCellY, kCellW, kCellH);
    auto* jail = controllerNode->AddBehaviour<JailClicker>();
    // The game's part of the tap comes first and does not depend on the shake. The bars are looked
    // up at each tap, and if they are not found only the shake is left out.
    tap->onClick = [jail] {
        jail->JailClick();
        if (ie::Node* bars = ie::Engine::Current().FindAny("Bars"))
            if (auto* shake = bars->GetBehaviour<BarsShake>()) shake->Kick();
    };
    // The cell is drawn under the controller so the tap effects rise over the bars.
    BuildCell(scene, *jail);
    // Last only among the nodes made so far. The counter, the contract and the give-up card are
    // created later and still lie over the tap effects.
    controllerNode->SetAsLastSibling();

    ie::Label* days = ui::Text(scene, "Days", "0", 60, 796, W - 120, 116, 96, ui::color::Gold);
    days->bold = true;
    days->wrap = false;
    jail->Days = days;
    Line(scene, "DaysCaption", JailText::DaysLeft, lang, 60, 906, W - 120, 40, ui::text::Body, kSoft);

    Line(scene, "ServedCaption", JailText::Served, lang, 80, 956, W - 160, 34, ui::text::Small, kSoft, ie::Align::Left);
    ie::Slider* bar = ui::Bar(scene, "JailSlider", 80, 994, W - 160, 40, ui::color::Warn, kBand);
    jail->JailSlider = bar;
    // The words are fixed, so the controller gets just the node, enough to show or hide the line.
    ie::Label* note = Line(scene, "SecondTerm", JailText::SecondTerm, lang, 60, 1042, W - 120, 36, ui::text::Small,
                           ui::color::Gold);
    jail->secondTermNote = note->node;

    ie::Node* hint = ui::Panel(scene, "TapHint", 80, 1088, W - 160, 64, kBand, 32);
    hint->As<ie::Image>()->outlineWidth = 0;
    ui::Icon(*hint, "Hand", "backhand-index-pointing-up", 16, 8, 48, 48);
    Line(*hint, "Text", JailText::TapHint, lang, 72, 4, W - 160 - 88, 56, ui::text::Small, ui::color::TextOnDark);

    ie::Button* giveUp = ui::TextButton(scene, "JailGiveUp", JailString(JailText::GiveUp, lang), W - 20 - 210, 1176, 210,
                                        80, [jail] { jail->OpenGiveUp(); }, ie::Color{70, 76, 92, 255}, ui::text::Small);
    ui::Icon(*giveUp->node, "Icon", "weary-face", 12, 16, 48, 48);
    // Moves the caption to x 64, clear of the icon that ends at 60, and leaves 10 units on the
    // right.
    if (ie::Label* l = ui::ButtonLabel(*giveUp->node)) l->node->SetRect(64, 4, 210 - 74, 72);

    // The dialogs come last so that they cover the rest of the scene, with the give-up card over
    // the contract.
    BuildContract(scene, *jail, lang);
    BuildGiveUp(scene, *jail, lang);
    return jail;
}
