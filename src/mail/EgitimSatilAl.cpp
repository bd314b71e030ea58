#include "mail/EgitimSatilAl.h"

#include <string>

#include "core/EncryptedPlayerPrefs.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "core/arith.h"
#include "core/game_state.h"
#include "core/infoManager.h"
#include "mail/ActiveSkillsText.h"
#include "mail/GameDevEgitimButton.h"
#include "platform/engine.h"
#include "ui/BackgroundAktif.h"
#include "ui/Lang.h"
#include "ui/SoundManager.h"

using EPP = EncryptedPlayerPrefs;

const std::array<Course, kCourseCount> kCourses = {{
    {"GameDevSkill", "Game Develop", "video-game"},
    {"WebDesignSkill", "Web Design", "globe-with-meridians"},
    {"ModellingSkill", "3D Modelling", "package"},
    {"DesignSkill", "2D Design", "artist-palette"},
    {"ManagementSkill", "Management", "briefcase"},
    {"MarketingSkill", "Marketing", "megaphone"},
    {"HackSkill", "White Hack", "laptop"},
}};

namespace {

// Subject and course name per language, in the order of kCourses.
struct CourseTexts {
    const char* subject;
    const char* name;
};

constexpr CourseTexts kEnglish[kCourseCount] = {
    {"Game Develop", "Game Develop Class"},   {"Web Design", "Web Design Class"},
    {"3D Modelling", "3D Modelling Class"},   {"2D Design", "2D Design Class"},
    {"Management", "Management Class"},       {"Marketing", "Marketing Class"},
    {"White Hack", "White Hack Class"},
};
constexpr CourseTexts kRussian[kCourseCount] = {
    {"Разработка игр", "Курс разработки игр"},     {"Веб-дизайн", "Курс веб-дизайна"},
    {"3D-моделирование", "Курс 3D-моделирования"}, {"2D-дизайн", "Курс 2D-дизайна"},
    {"Менеджмент", "Курс менеджмента"},            {"Маркетинг", "Курс маркетинга"},
    {"Этичный хакинг", "Курс этичного хакинга"},
};
constexpr CourseTexts kTurkish[kCourseCount] = {
    {"Oyun Geliştirme", "Oyun Geliştirme Dersi"}, {"Web Tasarım", "Web Tasarım Dersi"},
    {"3D Modelleme", "3D Modelleme Dersi"},       {"2D Tasarım", "2D Tasarım Dersi"},
    {"Yönetim", "Yönetim Dersi"},                 {"Pazarlama", "Pazarlama Dersi"},
    {"Etik Hackerlık", "Etik Hackerlık Dersi"},
};
constexpr CourseTexts kSpanish[kCourseCount] = {
    {"Desarrollo de juegos", "Clase de desarrollo de juegos"}, {"Diseño web", "Clase de diseño web"},
    {"Modelado 3D", "Clase de modelado 3D"},                   {"Diseño 2D", "Clase de diseño 2D"},
    {"Gestión", "Clase de gestión"},                           {"Marketing", "Clase de marketing"},
    {"Hacking ético", "Clase de hacking ético"},
};

int CourseIndex(const std::string& skillKey) {
    for (int i = 0; i < kCourseCount; ++i)
        if (skillKey == kCourses[i].skillKey) return i;
    return -1;
}

const CourseTexts* TableOf(int language) {
    switch (language) {
    case 2: return kRussian;
    case 3: return kTurkish;
    case 4: return kSpanish;
    default: return kEnglish;
    }
}

void Play(const std::string& clip) { SoundManager::RandomizeSfx(SoundManager::Clip(clip)); }

} // namespace

int CoursePrice(int level) { return WrapMul(WrapMul(450, level), level); }

int NextCourseLevel(const std::string& skillKey) {
    const std::string key = skillKey + "EgitimNumarasi";
    int n = EPP::GetInt(key);
    if (n == 0) {
        EPP::SetInt(key, 1);
        n = 1;
    }
    return n;
}

int* CourseSkillField(const std::string& skillKey) {
    switch (CourseIndex(skillKey)) {
    case 0: return &Player::GameDevSkill;
    case 1: return &Player::WebDesignSkill;
    case 2: return &Player::ModellingSkill;
    case 3: return &Player::DesignSkill;
    case 4: return &Player::ManagementSkill;
    case 5: return &Player::MarketinSkill;
    case 6: return &Player::HackSkill;
    default: return nullptr;
    }
}

std::string CourseSubject(const std::string& skillKey, int language, const std::string& fallback) {
    const int i = CourseIndex(skillKey);
    return i < 0 ? fallback : TableOf(language)[i].subject;
}

std::string CourseName(const std::string& skillKey, int language, const std::string& fallback) {
    const int i = CourseIndex(skillKey);
    return i < 0 ? fallback + " Class" : TableOf(language)[i].name;
}

bool EgitimSatilAl::BuyCourse(const std::string& skillKey, const std::string& name) {
    if (GameManager::isAlindimi) return false;
    const int n = NextCourseLevel(skillKey);
    const int price = CoursePrice(n);
    if (!(GameManager::_Para > price)) return false; // equal money is not enough

    EPP::SetString("EgitimTipi", skillKey);
    EPP::SetInt("EgitimNumarasi", n);
    GameManager::_Para -= price;
    WriteMoney("YeniPara", GameManager::_Para);
    EPP::SetInt(skillKey + "EgitimNumarasi", WrapAdd(n, 1));
    EPP::SetInt("SonEgitimFiyati", price);
    GameManager::isAlindimi = true;
    GameManager::EgitimYapiliyor = true;
    EPP::SetString("SonBaslik", name + " " + std::to_string(n));
    EPP::SetInt("isAlindimi", 1);
    EPP::SetInt("EgitimYapiliyor", 1);
    return true;
}

void EgitimSatilAl::EgitimTheme(const std::string& egitimtipi, int /*egitimnumarasi*/, const std::string& ismi) {
    if (!GameManager::isAlindimi) {
        if (BuyCourse(egitimtipi, ismi)) {
            if (EgitimlerFull) EgitimlerFull->SetActive(false);
            BackgroundAktif::Aktif = false;
            Play(_harcama);
        } else {
            Play(_warning);
            infoManager::information(7);
        }
    }
    // Pressed while another task runs: the panel is still open.
    if (GameManager::isAlindimi && EgitimlerFull && EgitimlerFull->activeSelf()) {
        Play(_warning);
        infoManager::information(19);
    }
}

void EgitimSatilAl::Close() {
    if (EgitimlerFull) EgitimlerFull->SetActive(false);
    BackgroundAktif::Aktif = false;
    SoundManager::RandomizeSfx(SoundManager::Clip("music/click"));
}

void EgitimSatilAl::OnEnable() {
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    ie::Node* panel = engine ? engine->FindAny("Egitimler") : nullptr;
    EgitimlerFull = panel ? panel : node();
    Wire();
    if (_active) _active->Refresh();
}

void EgitimSatilAl::Wire() {
    for (int i = 0; i < kCourseCount; ++i) {
        ie::Node* child = EgitimlerFull ? EgitimlerFull->child(static_cast<size_t>(i)) : nullptr;
        GameDevEgitimButton* course = child ? child->GetBehaviour<GameDevEgitimButton>() : nullptr;
        buttons[static_cast<size_t>(i)] = course;
        if (!course) continue;
        if (auto* b = child->As<ie::Button>()) {
            b->onClick = [this, course] {
                EgitimTheme(course->SkillName, 0, CourseName(course->SkillName, Lang::Get().number(), course->Baslik));
            };
        }
    }
}
