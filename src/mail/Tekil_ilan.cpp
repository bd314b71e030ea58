/*
 * Runs one advert card from its making to its replacement. Awake finds the widgets by child
 * position, Start rolls the values, and ShowTexts writes them again whenever the card is enabled.
 * Until Apply sets taken, Update keeps the button in step with the stored number of open
 * applications. After that it only waits out kReplaceAfter, then destroys the card and has the
 * board make another.
 */
#include "mail/Tekil_ilan.h"

#include <array>
#include <string>

#include "base/Lang.h"
#include "base/arith.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"
#include "core/GameManager.h"
#include "kit/SoundManager.h"
#include "mail/ilanManager.h"
#include "mail/jobboard_view.h"
#include "platform/engine.h"

namespace {

struct Job {
    std::array<const char*, 4> title; // English, Russian, Turkish, Spanish
    const char* icon;
};

// Title number n is row n - 1. A new row also needs the upper limit raised in Title, Icon and the
// roll in Start.
constexpr Job kJobs[8] = {
    {{"PHP Developer", "PHP-разработчик", "PHP Geliştirici", "Desarrollador PHP"}, "laptop"},
    {{"Need Designer", "Нужен дизайнер", "Tasarımcı Aranıyor", "Se busca diseñador"}, "artist-palette"},
    {{"Need UX Manager", "Нужен UX-менеджер", "UX Yöneticisi Aranıyor", "Se busca gerente de UX"}, "busts-in-silhouette"},
    {{"Python Developer", "Python-разработчик", "Python Geliştirici", "Desarrollador Python"}, "desktop-computer"},
    {{"HTML/CSS", "HTML/CSS", "HTML/CSS", "HTML/CSS"}, "globe-with-meridians"},
    {{"Game Developer", "Разработчик игр", "Oyun Geliştirici", "Desarrollador de juegos"}, "video-game"},
    {{"3D Modeller", "3D-моделлер", "3D Modelci", "Modelador 3D"}, "package"},
    {{"2D Designer", "2D-дизайнер", "2D Tasarımcı", "Diseñador 2D"}, "paintbrush"},
};

// Without a random service each roll gives its lowest value: luck 1, title 1 and 1 day.
int Roll(int lo, int hi) {
    ie::IRandom* random = ie::services().random;
    return random ? random->Range(lo, hi) : lo;
}

// A missing child or one with another widget gives null, which is why the parts are tested before
// use.
template <class W> W* PartAt(ie::Node* n, size_t i) {
    ie::Node* c = n ? n->child(i) : nullptr;
    return c ? c->As<W>() : nullptr;
}

} // namespace

int Tekil_ilan::Fee(int level, int luck) {
    // Multiplies before dividing to keep precision: level 5 gives 500 / 3 = 166, not 100. With
    // luck 50 the second part is 50 x 5 x 2 = 500, a fee of 666.
    return WrapAdd(WrapDiv(WrapMul(level, 100), 3), WrapMul(WrapMul(luck, level), 2));
}

std::string Tekil_ilan::Title(int b, int language) {
    // Covers the 0 that baslik holds before Start has rolled.
    if (b < 1 || b > 8) return "";
    return kJobs[b - 1].title[LanguageColumn(language)];
}

const char* Tekil_ilan::Icon(int b) { return b >= 1 && b <= 8 ? kJobs[b - 1].icon : "briefcase"; }

void Tekil_ilan::Awake() {
    ie::Node* n = node();
    _baslik = PartAt<ie::Label>(n, 0);
    _gunler = PartAt<ie::Label>(n, 1);
    _level = PartAt<ie::Label>(n, 2);
    _parasi = PartAt<ie::Label>(n, 3);
    _kabulet = PartAt<ie::Button>(n, 4);
    _takenObject = n->child(5);
    _icon = PartAt<ie::Image>(n, 6);
}

void Tekil_ilan::Start() {
    sanspayi = Roll(1, 99);
    level = GameManager::_Level;
    parasi = Fee(level, sanspayi);
    baslik = Roll(1, 8);
    // Luck adds 0 to 4 days: 19 adds none, 99 adds 4, so the longest advert is 6 + 4 = 10.
    gunler = WrapAdd(Roll(1, 6), sanspayi / 20);
    if (_takenObject) _takenObject->SetActive(false);
    if (_kabulet) _kabulet->onClick = [this] { Apply(); };
    if (_icon) _icon->sprite = Icon(baslik);
    ShowTexts();
}

void Tekil_ilan::OnEnable() {
    // Before Start the values are still zero, and Start writes the texts itself.
    if (started()) ShowTexts();
}

void Tekil_ilan::ShowTexts() {
    const int language = Lang::Get().number();
    if (_baslik) _baslik->text = Title(baslik, language);
    if (_gunler) _gunler->text = std::to_string(gunler) + JobBoardString(JobBoardText::DaysSuffix, language);
    if (_level) _level->text = JobBoardString(JobBoardText::LevelPrefix, language) + std::to_string(level);
    if (_parasi) _parasi->text = "$" + std::to_string(parasi);
    if (_kabulet) {
        if (ie::Node* t = _kabulet->node->FindChild("Text"))
            if (auto* l = t->As<ie::Label>()) l->text = JobBoardString(JobBoardText::Apply, language);
    }
}

void Tekil_ilan::Update(float) {
    if (!taken) {
        // Read each frame because accepted mails and other adverts write the same key. A count of
        // 2 still allows the third application.
        if (_kabulet) _kabulet->interactable = keys::YapilanAnlikBasvuru.Get() <= ilanManager::kOpenLimit;
        return;
    }
    if (ie::Engine::Current().timeExact() - takenAt < kReplaceAfter) return;
    // The board gets a fresh advert in place of this one.
    ie::Node* board = node()->parent();
    // Destroyed before CreateAdvert, whose Relayout passes over destroyed nodes and so closes this
    // row's gap.
    ie::Engine::Current().Destroy(node());
    if (ilanManager* manager = board ? board->GetBehaviour<ilanManager>() : nullptr) manager->CreateAdvert();
}

void Tekil_ilan::Apply() {
    if (taken || keys::YapilanAnlikBasvuru.Get() > ilanManager::kOpenLimit) return;
    taken = true;
    takenAt = ie::Engine::Current().timeExact();
    ilanManager::yapilanbasvuru = WrapAdd(ilanManager::yapilanbasvuru, 1);
    GameManager::_Basvurulan_is = WrapAdd(keys::YapilanToplamBasvuru.Get(), 1);
    keys::YapilanAnlikBasvuru.Set(ilanManager::yapilanbasvuru);
    keys::YapilanToplamBasvuru.Set(GameManager::_Basvurulan_is);
    // Update leaves the button alone once taken is set, so it has to be switched off here.
    if (_kabulet) _kabulet->interactable = false;
    if (_takenObject) _takenObject->SetActive(true);
    SoundManager::Click();
}
