/*
 * Builds the office's bottom navigation and the ways back to it, and holds the navigation texts in
 * four languages. A table gives each of the nine tiles its name, icon and BottomButtons method; a
 * tap calls that method on the one controller placed on the bar, which also receives the inbox
 * badge and the hook for the empty-inbox note. Captions are looked up by tile position in the
 * current language. The dim layer starts switched off with its shared flag cleared, and the inbox
 * arrows are created after it. Tiles are found again by child number, so the table's order matters
 * well beyond the drawing.
 */
#include "ui/bottom_bar_view.h"

#include <array>
#include <functional>
#include <vector>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "core/GameManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "platform/engine.h"
#include "platform/widgets.h"
#include "ui/AcmaDahada.h"
#include "ui/BottomButtons.h"
#include "ui/TopAreaText.h"

namespace {

// Rows follow the order of NavText: Back has the value 9 and so reads the tenth row, "Back to
// office". Too many rows do not compile and a missing one is caught by AllFilled, but two swapped
// rows go unnoticed, so a new text needs its enum value and its row at the same place.
constexpr std::array<TextRow, static_cast<size_t>(NavText::Count)> kTexts{{
    {"Mail", "Почта", "Posta", "Correo"},
    {"Team", "Найм", "Ekip", "Equipo"},
    {"Courses", "Курсы", "Kurslar", "Cursos"},
    {"Mining", "Ферма", "Maden", "Minería"}, // a mining farm: "Майнинг" is too wide for a tile
    {"Map", "Карта", "Harita", "Mapa"},
    {"Games", "Игры", "Oyunlar", "Juegos"},
    {"Gift", "Подарок", "Hediye", "Regalo"},
    {"Ranks", "Рейтинг", "Sıralama", "Ranking"},
    {"Shop", "Маркет", "Mağaza", "Tienda"}, // the shop's own title "Магазин" is too wide for a tile
    {"Back to office", "В офис", "Ofise dön", "Volver a la oficina"},
    {"OK", "ОК", "Tamam", "Vale"},
    {"Llama Gift", "Подарок ламы", "Lama Hediyesi", "Regalo de la llama"},
    {"New game", "Новая игра", "Yeni oyun", "Nuevo juego"},
    {"Next stop", "Следующая остановка", "Sonraki durak", "Próxima parada"},
    {"You are here", "Вы здесь", "Buradasın", "Estás aquí"},
    {"Game Studio", "Игровая студия", "Oyun Stüdyosu", "Estudio de juegos"},
    {"Freelancers", "Фрилансеры", "Freelancerlar", "Freelancers"},
    {"Investments", "Инвестиции", "Yatırımlar", "Inversiones"},
    {"Crypto Mining", "Криптомайнинг", "Kripto Madenciliği", "Minería cripto"},
    {"Black Market", "Чёрный рынок", "Karaborsa", "Mercado negro"},
    {"World Map", "Карта мира", "Dünya Haritası", "Mapa del mundo"},
    {"Balloon Trip", "Путешествие на шаре", "Balon Yolculuğu", "Viaje en globo"},
    {"Pick a platform, a category and a name, then build your own game with every tap.",
     "Выберите платформу, жанр и название — и создавайте свою игру каждым нажатием.",
     "Bir platform, kategori ve isim seç, sonra her dokunuşla kendi oyununu geliştir.",
     "Elige una plataforma, una categoría y un nombre, y crea tu propio juego con cada toque."},
    {"Your released games earn money every day. Follow their downloads, reviews and income here.",
     "Выпущенные игры приносят деньги каждый день. Здесь видны их загрузки, отзывы и доход.",
     "Yayınladığın oyunlar her gün para kazandırır. İndirmelerini, yorumlarını ve gelirlerini buradan takip et.",
     "Tus juegos publicados ganan dinero cada día. Sigue aquí sus descargas, reseñas e ingresos."},
    {"Hire freelancers and train them up: they earn money for you every few seconds.",
     "Нанимайте фрилансеров и повышайте их уровень — они приносят вам деньги каждые несколько секунд.",
     "Freelancer tut ve onları geliştir: birkaç saniyede bir senin için para kazanırlar.",
     "Contrata freelancers y mejóralos: ganan dinero para ti cada pocos segundos."},
    {"Put your money into the city's businesses and collect their earnings every day.",
     "Вкладывайте деньги в бизнес города и получайте прибыль каждый день.",
     "Paranı şehrin işletmelerine yatır, kazançlarını her gün topla.",
     "Invierte tu dinero en los negocios de la ciudad y cobra sus ganancias cada día."},
    {"Mining machines produce BTC every game day. Buy more and upgrade them to earn faster.",
     "Майнинг-установки добывают BTC каждый игровой день. Покупайте и улучшайте их, чтобы зарабатывать быстрее.",
     "Madencilik makineleri her oyun günü BTC üretir. Daha hızlı kazanmak için yenilerini al ve geliştir.",
     "Las máquinas de minería producen BTC cada día de juego. Compra más y mejóralas para ganar más rápido."},
    {"Programs, office items, clickers and time boosts to make your work faster.",
     "Программы, вещи для офиса, кликеры и ускорители времени — чтобы работать быстрее.",
     "İşini hızlandıracak programlar, ofis eşyaları, tıklayıcılar ve zaman hızlandırıcılar.",
     "Programas, objetos para la oficina, clickers y aceleradores de tiempo para trabajar más rápido."},
    {"Rare items and upgrades, paid only in BTC. Don't tell anyone you were here.",
     "Редкие предметы и улучшения только за BTC. Никому не говорите, что были здесь.",
     "Sadece BTC ile satılan nadir eşyalar ve geliştirmeler. Burada olduğunu kimseye söyleme.",
     "Objetos raros y mejoras que solo se pagan en BTC. No le digas a nadie que estuviste aquí."},
    {"Walk around your city: go home, visit the shop, invest your money or dance at the club.",
     "Прогуляйтесь по городу: загляните домой, в магазин, вложите деньги или потанцуйте в клубе.",
     "Şehrini gez: eve dön, mağazaya uğra, paranı yatır ya da kulüpte dans et.",
     "Recorre tu ciudad: vuelve a casa, pasa por la tienda, invierte tu dinero o baila en la discoteca."},
    {"Pack your bags: the balloon takes you to the next country, where a new start awaits.",
     "Собирайте вещи: воздушный шар отвезёт вас в новую страну, где всё начнётся заново.",
     "Bavulunu hazırla: balon seni yeni bir başlangıcın beklediği bir sonraki ülkeye götürecek.",
     "Haz las maletas: el globo te lleva al siguiente país, donde te espera un nuevo comienzo."},
    {"Start the whole game again from the very first day.", "Начните всю игру заново с самого первого дня.",
     "Tüm oyuna en baştan, ilk günden yeniden başla.", "Empieza toda la partida de nuevo desde el primer día."},
    {"Tap the llama to fill its bar and open a gift of money, reputation and coupons. A new gift comes every hour.",
     "Нажимайте на ламу, чтобы заполнить шкалу и открыть подарок: деньги, репутацию и купоны. Новый подарок — каждый час.",
     "Çubuğu doldurmak için lamaya dokun ve para, itibar ve kupon dolu hediyeni aç. Her saat yeni bir hediye gelir.",
     "Toca la llama para llenar su barra y abre un regalo con dinero, reputación y cupones. Cada hora llega uno nuevo."},
    {"No new mail yet", "Новых писем пока нет", "Henüz yeni posta yok", "Aún no hay correo nuevo"},
    {"Next", "Далее", "İleri", "Siguiente"},
}};

// Every row filled in all four languages (a missing row would be a null text).
constexpr bool AllFilled() {
    // The null test has to come first, because reading t[0] through a null pointer is not allowed
    // in a constant expression.
    for (const TextRow& r : kTexts)
        for (const char* t : r)
            if (t == nullptr || t[0] == '\0') return false;
    return true;
}
static_assert(AllFilled(), "every navigation text needs all four languages");


// The action is a pointer to a member function, so the table can exist before there is a
// controller; BuildBottomBar supplies the object when it wires the click.
struct BarButton {
    const char* name;
    const char* icon;
    ie::Color tile;
    void (BottomButtons::*action)();
};

// In the order the guides address them.
const std::array<BarButton, ui::kBarButtons> kButtons{{
    {"MailButton", "e-mail", {222, 236, 255, 255}, &BottomButtons::Emailinboxopen},
    {"FreelancersButton", "busts-in-silhouette", {226, 245, 230, 255}, &BottomButtons::HireCalisanPage},
    {"TrainingButton", "graduation-cap", {255, 241, 216, 255}, &BottomButtons::EgitimlerPage},
    {"MiningButton", "pick", {238, 234, 226, 255}, &BottomButtons::MiningPage},
    {"MapButton", "world-map", {222, 245, 244, 255}, &BottomButtons::Map},
    {"ShopButton", "shopping-cart", {255, 230, 236, 255}, &BottomButtons::ShopOpen},
    {"GamesButton", "video-game", {236, 230, 255, 255}, &BottomButtons::Statsapp},
    {"LlamaButton", "llama", {255, 238, 224, 255}, &BottomButtons::LamaGiftOpen},
    {"ScoresButton", "trophy", {255, 247, 210, 255}, &BottomButtons::LeaderBoardPage},
}};

// A short note over the mail button, for a tap on an empty inbox: shown, then gone again.
class InboxEmptyNote : public ie::Behaviour {
public:
    ie::Label* text = nullptr;
    // The text is fetched at each showing, so it follows a language change. The time is set before
    // the node is switched on, and a further tap while the note is visible starts the two seconds
    // again.
    void Show() {
        if (text) text->text = NavString(NavText::InboxEmpty);
        left_ = kShownFor;
        node()->SetActive(true);
    }
    void Update(float dt) override {
        // Counts down in seconds: with updates of 0.5 the fourth one brings 2.0 to 0 and hides the
        // note.
        left_ -= dt;
        if (left_ <= 0) node()->SetActive(false);
    }

private:
    static constexpr float kShownFor = 2.0f;
    float left_ = 0;
};

// Uses Lang::Get() as long as currentLang is null, so a caption can be asked for before a language
// was set there.
int CurrentLanguage() {
    const Lang* lang = Lang::currentLang ? Lang::currentLang : &Lang::Get();
    return lang->number();
}

} // namespace

// The enum value is the row index. NavText::Count is one past the last row and must not be passed.
const std::string& NavString(NavText id, int languageNumber) {
    return LocalText<kTexts>(static_cast<size_t>(id), languageNumber);
}

const std::string& NavString(NavText id) { return NavString(id, CurrentLanguage()); }

// Captions need their own list because the enum's order is not the bar's: position 5 is the shop
// tile, while the enum value 5 is CaptionGames. Whoever moves a row in kButtons must move the
// entry here too.
std::string BarCaption(int button) {
    static constexpr NavText kOwn[ui::kBarButtons] = {NavText::CaptionMail,   NavText::CaptionTeam,
                                                      NavText::CaptionCourses, NavText::CaptionMining,
                                                      NavText::CaptionMap,    NavText::CaptionShop,
                                                      NavText::CaptionGames,  NavText::CaptionGift,
                                                      NavText::CaptionRanks};
    // Positions outside 0 to 8 give an empty caption, and the test has to stand before the array
    // is indexed.
    if (button < 0 || button >= ui::kBarButtons) return "";
    int lang = CurrentLanguage();
    return NavString(kOwn[button], lang);
}

namespace ui {

BottomButtons* BuildBottomBar(ie::Node& scene) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    const float top = H - kBottomBarHeight;

    // The bar's card: a soft shadow, then a white sheet whose lower corners run off the canvas.
    Group(scene, "BottomBarShadow", 0, top - 10, W, 40)->SetWidget<ie::Image>(ie::Color{20, 30, 60, 28}, 22);
    // The sheet ends at top - 4 + kBottomBarHeight + 40 = H + 36, which is further below the
    // canvas than its corner radius of 26, so only the upper corners show.
    ie::Node* sheet = Panel(scene, "BottomBar", 0, top - 4, W, kBottomBarHeight + 40, color::Panel, 26);
    sheet->As<ie::Image>()->outlineWidth = 0;

    // The tiles get a node of their own, apart from the shadow and the sheet, so that their child
    // numbers equal their positions in kButtons.
    ie::Node* bar = Group(scene, "BottomButtons", 0, top, W, kBottomBarHeight);
    auto* controller = bar->AddBehaviour<BottomButtons>();

    // Tiles as wide as nine fit, so the longer captions ("Подарок", "Sıralama") stay readable.
    constexpr float kSlot = 79, kButtonW = 76, kButtonH = 122;
    // Nine slots of 79 take 711 px and are centred; the added 1.5 is half the 3 px gap, which
    // centres each tile in its slot. The row is then 708 px wide, exactly nine tiles of 76 and
    // eight gaps of 3.
    const float x0 = (W - kSlot * kBarButtons) / 2 + (kSlot - kButtonW) / 2;
    Row slots({x0, 10, W - 2 * x0, kButtonH}, kSlot - kButtonW);
    for (int i = 0; i < kBarButtons; ++i) {
        const BarButton& def = kButtons[static_cast<size_t>(i)];
        ie::Node* n = Group(*bar, def.name, slots.Next(kButtonW));
        auto* b = n->SetWidget<ie::Button>(def.tile, kButtonRadius);
        auto action = def.action;
        // The handler keeps a plain pointer to the controller and its own copy of the method
        // pointer. The controller sits on the bar, the parent of these tiles, so it must not be
        // removed while they remain.
        b->onClick = [controller, action] { (controller->*action)(); };
        Icon(*n, "Icon", def.icon, CentredAcross(*n, 12, 54, 54));
        ie::Label* caption = Text(*n, "Caption", "", 1, 74, kButtonW - 2, 38, 16, color::Text);
        // The position is captured by value because the binding outlives the loop variable.
        kit::BindText(caption, [i] { return BarCaption(i); });
        caption->bold = true;
        caption->wrap = false;
    }

    // The inbox count on the mail button.
    ie::Node* mail = bar->child(0);
    // The badge spans 46 to 80 across a tile 76 wide, so it sticks out 4 px to the right and 6 px
    // above. Its radius of 17 is half its size, which makes it a circle.
    ie::Node* badge = Group(*mail, "InboxBadge", kButtonW - 30, -6, 34, 34);
    auto* disc = badge->SetWidget<ie::Image>(color::Bad, 17);
    disc->outline = {255, 255, 255, 255};
    disc->outlineWidth = 3;
    ie::Label* count = Text(*badge, "Count", "0", 2, 2, 30, 30, 18, color::TextOnDark);
    count->bold = true;
    count->wrap = false;
    // The "0" is only a starting text; this function hands over the label and the badge and does
    // not touch the count again.
    controller->inboxkactext = count;
    controller->inboxBadge = badge;

    // The note for a tap on an empty inbox, above the mail button.
    ie::Node* note = Panel(scene, "InboxEmptyNote", 8, top - 74, 340, 60, color::Header, 30);
    note->As<ie::Image>()->outlineWidth = 0;
    Icon(*note, "Icon", "e-mail", LeadingIcon(*note, 14, 44));
    ie::Label* noteText = Text(*note, "Text", "", 68, 4, 258, 52, text::Small, color::TextOnDark, ie::Align::Left);
    noteText->bold = true;
    noteText->wrap = false;
    auto* noteShow = note->AddBehaviour<InboxEmptyNote>();
    noteShow->text = noteText;
    note->SetActive(false);
    // The note starts hidden and comes up only through this hook. Its label is assigned before
    // that, since Show leaves the text alone when the pointer is null.
    controller->onEmptyInbox = [noteShow] { noteShow->Show(); };

    // The shop's marker until the shop was opened once.
    ie::Node* shop = bar->child(5);
    // Child 5 is the shop tile only because kButtons lists it sixth, just as child 0 is the mail
    // tile. Reordering the table without changing these numbers would put the marker or the badge
    // on another tile.
    ie::Node* marker = Icon(*shop, "ShopNew", "new-button", kButtonW - 32, -8, 38, 38)->node;
    marker->AddAnimator()->state = "pulse";
    shop->AddBehaviour<AcmaDahada>()->marker = marker;
    return controller;
}

ie::Node* BuildDimLayer(ie::Node& scene) {
    const float W = ie::kCanvasWidth, H = ie::kCanvasHeight;
    // The flag is static and keeps its value across scene loads, so a screen left with a panel
    // open would otherwise start the office dimmed.
    BackgroundAktif::Aktif = false; // a new office has no panel open yet

    ie::Node* layer = Group(scene, "BackgroundAktif", 0, 0, W, H);
    ie::Node* overlay = Group(*layer, "Overlay", 0, 0, W, H);
    auto* dim = overlay->SetWidget<ie::Image>(color::Dim);
    dim->raycastTarget = true; // taps meant for what lies below stop here
    overlay->SetActive(false);
    // The behaviour sits on the layer, which stays active here, and not on the overlay, which
    // starts switched off.
    layer->AddBehaviour<BackgroundAktif>()->overlay = overlay;

    // The open mail lies above the dimming.
    if (ie::Node* email = scene.FindChild("Email")) email->SetAsLastSibling();

    // The inbox arrows: slim tabs on the canvas edges, over the mail's side margins only.
    constexpr float kTabW = 46, kTabH = 104;
    // Created after the mail was moved to the end, so the arrows come later among the siblings and
    // lie over it; built earlier, they would end up beneath the mail.
    ie::Node* arrows = Group(scene, "EmailSagSol", 0, 0, W, H);
    auto arrow = [&](const char* name, const char* icon, float x, void (BottomButtons::*action)()) {
        ie::Node* n = Group(*arrows, name, x, 590, kTabW, kTabH);
        auto* b = n->SetWidget<ie::Button>(ie::Color{255, 255, 255, 250}, kTabW / 2);
        b->outline = color::Accent;
        b->outlineWidth = 3;
        b->onClick = [action] {
            // The bar is looked up at the moment of the tap, as this function is not given the
            // controller. Without a bar the tap does nothing.
            if (BottomButtons* bar = BottomButtons::Find()) (bar->*action)();
        };
        // The icon is centred in the tab: (46 - 34) / 2 = 6 across and (104 - 34) / 2 = 35 down.
        Icon(*n, "Icon", icon, 6, (kTabH - 34) / 2, 34, 34);
    };
    arrow("Sol", "left-arrow", 0, &BottomButtons::EmailSol);
    arrow("Sag", "right-arrow", W - kTabW, &BottomButtons::EmailSag);
    arrows->SetActive(false);

    return layer;
}

// Does nothing when the scene has no "TopArea", and a repeated call adds no second behaviour.
void AttachTopAreaText(ie::Node& scene) {
    ie::Node* top = scene.FindDescendant("TopArea");
    if (top && !top->GetBehaviour<TopAreaText>()) top->AddBehaviour<TopAreaText>();
}

ie::Button* BackToOfficeButton(ie::Node& root, const Rect& at, ie::Color c) {
    ie::Button* back = TextButton(root, "BackButton", "", at, [] {
        SoundManager::Click();
        ie::Engine::Current().LoadScene("Sahne");
    }, c);
    // The button is made with an empty caption and bound here, so the text comes from NavString in
    // the current language.
    kit::BindText(ButtonLabel(*back->node), [] { return NavString(NavText::Back); });
    back->node->tag = "close"; // Escape goes back to the office
    return back;
}

// No title text is passed on, so the caller fills the returned label.
ie::Label* BackToOfficeHeader(ie::Node& card, const std::string& sprite, float w) {
    ie::Label* title = PanelHeader(card, sprite, w, "BackButton", [] {
        SoundManager::Click();
        ie::Engine::Current().LoadScene("Sahne");
    });
    // PanelHeader returns the title and not its close button, so the button is found by the name
    // given above; the tag lets Escape press it.
    if (ie::Node* close = card.FindDescendant("BackButton")) close->tag = "close";
    return title;
}

} // namespace ui
