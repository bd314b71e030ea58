// The leaderboard panel and its ranking row, drawn like a ranking: rank (crowned on top),
// head, name with the full score under it, and the short score on the right.
#include "leaderboard/LeaderboardPanel.h"

#include "base/Lang.h"
#include "base/local_texts.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "leaderboard/HSController.h"
#include "leaderboard/Scrolllist.h"
#include "platform/engine.h"
#include "platform/widgets.h"

namespace {

// Head pictures by character number: the basic office workers, the Halloween (3) and
// Christmas (4) characters, then the shop's characters.
constexpr const char* kHeads[] = {
    "man-technologist",    // 0 basic
    "woman-technologist",  // 1
    "man-office-worker",   // 2
    "person-vampire",      // 3 Halloween
    "santa-claus",         // 4 Christmas
    "woman-office-worker", // 5
    "man-artist",          // 6
    "woman-scientist",     // 7
    "man-astronaut",       // 8
    "woman-superhero",     // 9
    "person-with-crown",   // 10
};
// Used for sprite names that do not parse and for numbers past the end of kHeads, and as the
// picture of a fresh row until Rebuild sets one.
constexpr const char* kUnknownHead = "bust-in-silhouette";

// The panel's own texts, which the game's text table does not hold.
enum PanelText : size_t { Loading, NoConnection, NoConnectionHint, Unreachable, UnreachableHint, Retry, You };
// Rows stand in the order of PanelText, whose values select them, so a new text needs its
// enumerator and its row at the same place. The columns are English, Russian, Turkish and Spanish.
constexpr TextRow kTexts[] = {
    {"Loading...", "Загрузка...", "Yükleniyor...", "Cargando..."},
    {"No internet connection", "Нет подключения к интернету", "İnternet bağlantısı yok", "Sin conexión a internet"},
    {"Connect to the internet and open the leaderboard again.",
     "Подключитесь к интернету и снова откройте таблицу лидеров.", "İnternete bağlanıp liderlik tablosunu yeniden aç.",
     "Conéctate a internet y vuelve a abrir la clasificación."},
    {"The leaderboard is not answering", "Таблица лидеров не отвечает", "Liderlik tablosu yanıt vermiyor",
     "La clasificación no responde"},
    {"Your score is safe. Try again in a moment.", "Ваш счёт сохранён. Попробуйте чуть позже.",
     "Puanın güvende. Birazdan yeniden dene.", "Tu puntuación está a salvo. Inténtalo de nuevo en un momento."},
    {"Try again", "Повторить", "Yeniden dene", "Reintentar"},
    {"YOU", "ВЫ", "SEN", "TÚ"},
};

const std::string& PanelString(PanelText id) { return LocalText<kTexts>(id); }

// Binds label to the panel's own text id.
void BindPanelText(ie::Label* label, PanelText id) {
    // The id is captured by value because the lambda can outlive this call.
    kit::BindText(label, [id] { return PanelString(id); });
}

// Scrolllist::Rebuild reaches the first five children by position and only the badge by its name
// "You". Inserting or reordering parts here therefore puts texts into the wrong places unless
// Rebuild changes with it.
void BuildScoreEntry(ie::Node& root) {
    root.size = {584, Scrolllist::kEntryHeight}; // room for the list's scroll bar
    root.SetWidget<ie::Image>(ui::color::Panel, ui::kButtonRadius);

    // 0: rank, with the crown as its second child.
    ie::Node* rank = ui::Group(root, "Rank", 8, 0, 74, Scrolllist::kEntryHeight);
    // Created before the crown, which Rebuild expects as child 1 of this group.
    auto* pos = ui::Text(*rank, "ScorePosition", "", 0, 30, 74, 60, ui::text::Heading, ui::color::Text);
    pos->bold = true;
    // Hidden by default; Rebuild shows it only for rank 1.
    ui::Icon(*rank, "Crown", "crown", 17, 2, 40, 34)->node->SetActive(false);

    // 1: head.
    ie::Node* head = ui::Group(root, "Head", 88, 12, 80, 80);
    // Rebuild looks this picture up by the name "icon" and replaces the sprite.
    ui::Icon(*head, "icon", kUnknownHead, 0, 0, 80, 80);

    // 2: name.
    ie::Node* name = ui::Group(root, "Name", 182, 12, 236, 46);
    auto* nameLabel = ui::Text(*name, "ScoreText", "", 0, 0, 236, 46, ui::text::Body, ui::color::Text, ie::Align::Left);
    nameLabel->bold = true;
    nameLabel->wrap = false;

    // 3: the short score.
    ie::Node* score = ui::Group(root, "Score", 420, 0, 150, Scrolllist::kEntryHeight);
    auto* kac = ui::Text(*score, "ScoreKac", "", 0, 0, 150, Scrolllist::kEntryHeight, ui::text::Body, ui::color::AccentDark, ie::Align::Right);
    kac->bold = true;
    kac->wrap = false; // "12.34 Million" shrinks to fit rather than break

    // 4: the second text, under the name.
    auto* detail = ui::Text(root, "Detail", "", 182, 60, 236, 32, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    detail->wrap = false;

    // 5: the badge of the player's own row, over the head's corner.
    ie::Node* you = ui::Panel(root, "You", 92, 70, 72, 30, ui::color::Bad, 15); // under the head, clear of the score
    you->As<ie::Image>()->outlineWidth = 0;
    auto* youText = ui::Text(*you, "Text", "", 0, 0, 72, 30, ui::text::Tiny, ui::color::TextOnDark);
    youText->bold = true;
    youText->wrap = false;
    // Shown by Rebuild only on a row it takes for the player's own.
    you->SetActive(false);
}

} // namespace

// Parses the number after the prefix by hand and turns every malformed name into the silhouette.
// "Kafalar/kafa3" gives "person-vampire"; "Kafalar/kafa11" is well formed but one past the last
// entry, so it gives the silhouette, and "Kafalar/kafa-1" fails at the minus sign.
std::string HeadIcon(const std::string& headSprite) {
    static const std::string prefix = "Kafalar/kafa";
    if (headSprite.rfind(prefix, 0) != 0) return kUnknownHead;
    const std::string number = headSprite.substr(prefix.size());
    // At most three digits keeps n at 999 or below, so the sum cannot overflow however long the
    // text is.
    if (number.empty() || number.size() > 3) return kUnknownHead;
    size_t n = 0;
    for (char c : number) {
        if (c < '0' || c > '9') return kUnknownHead;
        n = n * 10 + static_cast<size_t>(c - '0');
    }
    return n < std::size(kHeads) ? kHeads[n] : kUnknownHead;
}

void RegisterLeaderboardPrefabs(ie::Engine& engine) { engine.RegisterPrefab(Scrolllist::kEntryPrefab, BuildScoreEntry); }

ie::Node* BuildLeaderboardPanel(ie::Node& parent) {
    ie::Node* root = ui::Group(parent, "LeaderBoard", 0, 0, ie::kCanvasWidth, ie::kCanvasHeight);
    // Hidden before the behaviour is attached further down, so its fields are filled in by the
    // time the panel is shown and OnEnable uses them.
    root->SetActive(false);
    // Between the head-up display and the bottom bar, like every other panel.
    constexpr float kCardH = ui::kContentBottom - ui::kContentTop;
    // The 240 is the 220 above the list plus a margin of 20 below it, so the list grows and
    // shrinks with the card.
    constexpr float kListH = kCardH - 240;
    ie::Node* card = ui::Panel(*root, "Card", ui::CentreX(ui::kContentArea, 660, kCardH));

    ie::Node* header = ui::Panel(*card, "Header", 0, 0, 660, 116, ui::color::Header);
    ui::Icon(*header, "Trophy", "trophy", 24, 22, 72, 72);
    auto* title = ui::Text(*header, "Title", "", 110, 0, 440, 116, ui::text::Title, ui::color::TextOnDark, ie::Align::Left);
    kit::BindText(title, [] { return Lang::Get().BestFreelancers(); });
    title->bold = true;
    title->wrap = false; // one line, shrunk if a language needs it
    auto* close = ui::IconButton(*header, "Close", "cross-mark", "", 572, 24, 68, 68, nullptr, ui::color::Panel);

    kit::BindText(ui::Text(*card, "Intro", "", 30, 126, 600, 84, ui::text::Small, ui::color::TextMuted),
                  [] { return Lang::Get().Guide7(); });

    ie::Node* frame = ui::Panel(*card, "ListFrame", 20, 220, 620, kListH, ui::color::PanelAlt);
    // Inset by 10 on each side of the frame: 620 wide becomes 600, and the height loses 20.
    ie::Node* listNode = ui::Group(*frame, "List", 10, 10, 600, kListH - 20);
    auto* scroll = listNode->SetWidget<ie::ScrollList>();
    scroll->color = {0, 0, 0, 0};
    // Rows beyond the visible height would otherwise be drawn over the rest of the card.
    listNode->clipChildren = true;
    // A child of the frame and not of the list, because Rebuild destroys everything inside the
    // list. Starting 30 above the middle centres its height of 60.
    ie::Label* loading = ui::Text(*frame, "LoadingText", "", 0, kListH / 2 - 30, 620, 60, ui::text::Heading, ui::color::TextMuted);
    BindPanelText(loading, Loading);

    // Takes the same rectangle as the list frame and is added after it, so it covers the list
    // while active.
    ie::Node* offline = ui::Panel(*card, "NoConnection", 20, 220, 620, kListH, ui::color::PanelAlt);
    // The block from icon to button is 464 high, so it starts 260 above the middle and ends 204
    // below it.
    const float offTop = kListH / 2 - 260;
    // Two reasons, one look: no network on the device, or the service not answering.
    ie::Node* noNetwork = ui::Group(*offline, "NoNetwork", 0, 0, 620, kListH);
    ie::Node* unreachable = ui::Group(*offline, "Unreachable", 0, 0, 620, kListH);
    const struct {
        ie::Node* part;
        const char* icon;
        PanelText title, hint;
    } reasons[] = {{noNetwork, "mobile-phone-off", NoConnection, NoConnectionHint},
                   {unreachable, "satellite-antenna", Unreachable, UnreachableHint}};
    for (const auto& r : reasons) {
        ui::Icon(*r.part, "Icon", r.icon, 230, offTop, 160, 160);
        auto* t = ui::Text(*r.part, "Title", "", 20, offTop + 190, 580, 60, ui::text::Heading, ui::color::Text);
        t->bold = true;
        BindPanelText(t, r.title);
        BindPanelText(ui::Text(*r.part, "Hint", "", 40, offTop + 260, 540, 90, ui::text::Body, ui::color::TextMuted),
                      r.hint);
    }
    // Belongs to the common parent, so the same button serves both reasons.
    ie::Button* retry = ui::TextButton(*offline, "Retry", "", 170, offTop + 380, 280, 84, nullptr);
    BindPanelText(ui::ButtonLabel(*retry->node), Retry);
    offline->SetActive(false);

    // Sits on the frame, outside the container whose children it destroys.
    auto* list = frame->AddBehaviour<Scrolllist>();
    list->ScrollContain = listNode;
    list->LoadingText = loading->node;

    auto* panel = root->AddBehaviour<LeaderboardPanel>();
    panel->noConnection = offline;
    panel->noNetwork = noNetwork;
    panel->unreachable = unreachable;
    panel->list = list;
    // The buttons were made without a handler because the panel behaviour they call did not exist
    // yet.
    retry->onClick = [panel] { panel->Retry(); };
    close->onClick = [panel] { panel->Close(); };
    return root;
}

// Binding happens on every showing, which also starts a new network check and new requests.
void LeaderboardPanel::OnEnable() { HSController::Ensure()->PanelShown(noConnection, list); }

void LeaderboardPanel::Update(float) {
    // Anything other than NoNetwork selects the unreachable texts, even None. That does not show,
    // because the parent holding both parts is hidden unless there is a reason.
    const bool noNet = HSController::instance && HSController::instance->offline == HSController::Offline::NoNetwork;
    if (noNetwork && noNetwork->activeSelf() != noNet) noNetwork->SetActive(noNet);
    // The two parts are opposites: activeSelf equal to noNet means this one is in the wrong state.
    // Comparing first avoids setting the state again in each frame.
    if (unreachable && unreachable->activeSelf() == noNet) unreachable->SetActive(!noNet);
}

void LeaderboardPanel::Retry() {
    SoundManager::Click();
    // Calls Opening and not PanelShown, since the panel is still bound from OnEnable.
    HSController::Ensure()->Opening();
}

const std::string& LeaderboardPanel::YouText() { return PanelString(You); }

void LeaderboardPanel::OnDisable() {
    // Uses the instance directly, because Ensure would create a controller just to unbind from it.
    if (HSController::instance) HSController::instance->PanelGone(list);
}

void LeaderboardPanel::OnDestroy() {
    // Repeats the unbinding so the controller keeps no pointer into a destroyed panel; if
    // OnDisable already did it, PanelGone ignores the call.
    if (HSController::instance) HSController::instance->PanelGone(list);
}

void LeaderboardPanel::Close() {
    node()->SetActive(false);
    // The dimming flag is separate from the panel's own state, so hiding the panel alone would
    // leave it set.
    BackgroundAktif::Aktif = false;
}
