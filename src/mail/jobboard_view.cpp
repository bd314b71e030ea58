// The job board, drawn with the UI kit: a panel with a header, the count and a scrolling
// list of advert cards; and the office button that opens it.
#include "mail/jobboard_view.h"

#include <array>
#include <string>
#include <vector>

#include "base/Lang.h"
#include "base/local_texts.h"
#include "core/GameManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "kit/text_binder.h"
#include "kit/ui_kit.h"
#include "mail/ilanManager.h"
#include "mail/Tekil_ilan.h"
#include "platform/engine.h"

namespace {


constexpr TextRow kTexts[] = {
    /* Title */ {"Job Board", "Доска вакансий", "İş İlanları", "Bolsa de empleo"},
    /* Button */ {"Jobs", "Вакансии", "İlanlar", "Empleos"},
    /* CountPrefix */ {"Job applications : 3/", "Заявки на работу : 3/", "iş başvurusu : 3/", "Solicitudes de empleo : 3/"},
    /* Hint */
    {"You can keep up to three applications open.", "Открытыми могут быть не больше трёх заявок.",
     "Aynı anda en fazla üç başvurun açık olabilir.", "Puedes tener hasta tres solicitudes abiertas."},
    /* Apply */ {"Apply", "Откликнуться", "Başvur", "Postular"},
    /* Applied */ {"Applied", "Отправлено", "Başvuruldu", "Enviada"},
    /* LevelPrefix */ {"Level ", "Уровень ", "Seviye ", "Nivel "},
    /* DaysSuffix */ {" Days", " дн.", " Gün", " días"},
};
static_assert(std::size(kTexts) == static_cast<size_t>(JobBoardText::Count), "one row per job board text");

constexpr float kPanelW = 688;
constexpr float kListW = 656;
constexpr float kCardH = 120;

void BuildAdvert(ie::Node& root) {
    // The root is the card; its parts keep the child positions the controller expects
    // (0 title, 1 days, 2 level, 3 fee, 4 apply, 5 taken marker, 6 picture).
    root.SetRect(0, 0, kListW, kCardH);
    auto* card = root.SetWidget<ie::Image>(ui::color::Panel, ui::kRadius);
    card->outline = ui::color::Outline;
    card->outlineWidth = 2;

    ie::Label* title = ui::Text(root, "Baslik", "", 108, 10, 330, 48, 28, ui::color::Text, ie::Align::Left);
    title->bold = true;
    ui::Text(root, "Gunler", "", 108, 64, 150, 40, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    ui::Text(root, "Level", "", 262, 64, 176, 40, ui::text::Small, ui::color::TextMuted, ie::Align::Left);
    ie::Label* fee = ui::Text(root, "Parasi", "", 446, 10, 196, 46, 30, ui::color::Money, ie::Align::Right);
    fee->bold = true;
    ui::TextButton(root, "Kabulet", "", 446, 62, 196, 48, {}, ui::color::Accent, ui::text::Small);
    ie::Node* taken = ui::Group(root, "Taken", 446, 62, 196, 48);
    taken->SetWidget<ie::Image>(ui::color::Good, ui::kButtonRadius);
    ui::Icon(*taken, "Check", "check-mark-button", 10, 8, 32, 32);
    ie::Label* done = ui::Text(*taken, "Text", "", 46, 4, 144, 40, ui::text::Small, ui::color::TextOnDark);
    done->bold = true;
    kit::BindText(done, [] { return JobBoardString(JobBoardText::Applied); });
    ui::Icon(root, "Icon", "briefcase", 16, 20, 80, 80);
    root.AddBehaviour<Tekil_ilan>();
}

// Shows its button only while no other panel dims the office, so the button never floats
// above a panel's dimmed background.
class JobBoardButtonHolder : public ie::Behaviour {
public:
    ie::Node* button = nullptr;
    void Update(float) override {
        if (!button) return;
        const bool show = !BackgroundAktif::Aktif && !GameManager::Hacked; // not over a panel or the attack
        if (button->activeSelf() != show) button->SetActive(show);
    }
};

ie::Node* FindNode(const char* name);

// The board gives way when the bar opens another panel or the inbox over it (a change
// after the board opened: the inbox flag can stay set after a mail was accepted).
class JobBoardWatch : public ie::Behaviour {
public:
    void OnEnable() override {
        others_.clear();
        for (const char* name : {"Egitimler", "LeaderBoard", "Menu"})
            if (ie::Node* n = FindNode(name)) others_.push_back(n);
        inboxWas_ = GameManager::inboxopened;
    }
    void Update(float) override {
        bool covered = GameManager::inboxopened && !inboxWas_;
        inboxWas_ = GameManager::inboxopened;
        for (ie::Node* n : others_) covered = covered || n->activeSelf();
        if (covered) node()->SetActive(false);
    }

private:
    std::vector<ie::Node*> others_;
    bool inboxWas_ = false;
};

ie::Node* FindNode(const char* name) {
    ie::Engine* e = ie::Engine::CurrentOrNull();
    return e ? e->FindAny(name) : nullptr;
}

} // namespace

const std::string& JobBoardString(JobBoardText id, int language) {
    return LocalText<kTexts>(id, language);
}

const std::string& JobBoardString(JobBoardText id) { return LocalText<kTexts>(id); }

void RegisterJobBoardPrefabs(ie::Engine& engine) {
    if (!engine.HasPrefab("ilan/ilan")) engine.RegisterPrefab("ilan/ilan", BuildAdvert);
}

void OpenJobBoard() {
    ie::Node* board = FindNode("JobBoard");
    if (!board) return;
    for (const char* other : {"Egitimler", "LeaderBoard", "Menu"})
        if (ie::Node* n = FindNode(other)) n->SetActive(false);
    board->SetActive(true);
    BackgroundAktif::Aktif = true;
    SoundManager::Click();
}

void CloseJobBoard() {
    if (ie::Node* board = FindNode("JobBoard")) board->SetActive(false);
    BackgroundAktif::Aktif = false;
    SoundManager::Click();
}

ilanManager* BuildJobBoard(ie::Node& scene) {
    if (ie::Engine* e = ie::Engine::CurrentOrNull()) RegisterJobBoardPrefabs(*e);
    const float H = ui::kContentArea.h;
    ie::Node* panel = ui::Panel(scene, "JobBoard", ui::CentreX(ui::kContentArea, kPanelW, H));
    panel->As<ie::Image>()->raycastTarget = true; // taps on the panel stay on it

    ie::Label* title = ui::PanelHeader(*panel, "clipboard", kPanelW, "JobBoardClose", [] { CloseJobBoard(); }, 68);
    kit::BindText(title, [] { return JobBoardString(JobBoardText::Title); });

    // Under the header: the count, the hint, then the list.
    ui::Stack lines(ui::Inset(ui::Local(*panel), 24, 106));
    ie::Label* count = ui::Text(*panel, "BasvuruText", "", lines.Next(40), ui::text::Body, ui::color::Text, ie::Align::Left);
    count->bold = true;
    ie::Label* hint = ui::Text(*panel, "Hint", "", lines.Next(32), ui::text::Tiny, ui::color::TextMuted, ie::Align::Left);
    kit::BindText(hint, [] { return JobBoardString(JobBoardText::Hint); });

    const float listTop = 190;
    // The list runs on to the panel's edge: its scroll thumb sits in the margin beside the cards.
    const float listX = (kPanelW - kListW) / 2;
    ie::Node* listNode = ui::Group(*panel, "JobList", listX, listTop, kPanelW - listX, H - listTop - 16);
    auto* list = listNode->SetWidget<ie::ScrollList>();
    list->color = ie::Color{0, 0, 0, 0};
    listNode->clipChildren = true;
    ie::Node* content = ui::Group(*listNode, "ilanManager", 0, 0, kListW, 0);
    auto* manager = content->AddBehaviour<ilanManager>();
    manager->_rect = listNode;
    manager->yapilanbasvurutext = count;

    panel->AddBehaviour<JobBoardWatch>();
    panel->SetActive(false); // the office's job board button shows it
    return manager;
}

ie::Node* BuildJobBoardButton(ie::Node& parent, float x, float y) {
    ie::Node* holder = ui::Group(parent, "JobBoardButtonHolder", x, y, 112, 112);
    ie::Button* b = ui::IconButton(*holder, "JobBoardButton", "clipboard", "", 0, 0, 112, 112, [] { OpenJobBoard(); },
                                   ui::color::Panel);
    b->outline = ui::color::Outline;
    b->outlineWidth = 2;
    b->cornerRadius = 56;
    if (ie::Node* icon = b->node->FindChild("Icon")) icon->SetRect(26, 8, 60, 60);
    // The caption sits on a band across the lower part of the round button.
    ie::Node* band = ui::Group(*b->node, "CaptionBand", 4, 76, 104, 30);
    band->SetWidget<ie::Image>(ui::color::Header, 10);
    // The caption keeps clear of the band's round ends: a long word is drawn smaller.
    ie::Label* caption = ui::Text(*band, "Caption", "", 10, 1, 84, 28, ui::text::Tiny, ui::color::TextOnDark);
    caption->bold = true;
    kit::BindText(caption, [] { return JobBoardString(JobBoardText::Button); });
    holder->AddBehaviour<JobBoardButtonHolder>()->button = b->node;
    return b->node;
}
