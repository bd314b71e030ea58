/*
 * Sells training courses and supplies their prices, levels and translated names. A course is
 * identified by its skill key, which CourseIndex turns into a row number shared by the text tables
 * and the Player fields. When the panel is enabled, Wire connects each card's button to
 * EgitimTheme, which lets BuyCourse do the purchase and then handles panel, sound and
 * notification. The next level of each skill lives in the store, so cards and purchases read the
 * same number.
 */
#include "mail/EgitimSatilAl.h"

#include <iterator>
#include <string>

#include "base/Lang.h"
#include "base/Player.h"
#include "base/activity.h"
#include "base/arith.h"
#include "base/local_texts.h"
#include "base/stored_keys.h"
#include "base/wallet.h"
#include "core/GameManager.h"
#include "core/infoManager.h"
#include "kit/BackgroundAktif.h"
#include "kit/SoundManager.h"
#include "mail/ActiveSkillsText.h"
#include "mail/GameDevEgitimButton.h"
#include "platform/engine.h"

// The row order is shared with kSubjects, kNames and the cases in CourseSkillField. Moving a row
// here means moving it in all of them, or a course gets another one's name or raises another
// skill.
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

// Subject and course name of each course, in the order of kCourses.
constexpr TextRow kSubjects[] = {
    {"Game Develop", "Разработка игр", "Oyun Geliştirme", "Desarrollo de juegos"},
    {"Web Design", "Веб-дизайн", "Web Tasarım", "Diseño web"},
    {"3D Modelling", "3D-моделирование", "3D Modelleme", "Modelado 3D"},
    {"2D Design", "2D-дизайн", "2D Tasarım", "Diseño 2D"},
    {"Management", "Менеджмент", "Yönetim", "Gestión"},
    {"Marketing", "Маркетинг", "Pazarlama", "Marketing"},
    {"White Hack", "Этичный хакинг", "Etik Hackerlık", "Hacking ético"},
};
constexpr TextRow kNames[] = {
    {"Game Develop Class", "Курс разработки игр", "Oyun Geliştirme Dersi", "Clase de desarrollo de juegos"},
    {"Web Design Class", "Курс веб-дизайна", "Web Tasarım Dersi", "Clase de diseño web"},
    {"3D Modelling Class", "Курс 3D-моделирования", "3D Modelleme Dersi", "Clase de modelado 3D"},
    {"2D Design Class", "Курс 2D-дизайна", "2D Tasarım Dersi", "Clase de diseño 2D"},
    {"Management Class", "Курс менеджмента", "Yönetim Dersi", "Clase de gestión"},
    {"Marketing Class", "Курс маркетинга", "Pazarlama Dersi", "Clase de marketing"},
    {"White Hack Class", "Курс этичного хакинга", "Etik Hackerlık Dersi", "Clase de hacking ético"},
};
// This catches a missing or extra row, but not rows in the wrong order.
static_assert(std::size(kSubjects) == kCourseCount && std::size(kNames) == kCourseCount, "one row per course");

int CourseIndex(const std::string& skillKey) {
    for (int i = 0; i < kCourseCount; ++i)
        if (skillKey == kCourses[i].skillKey) return i;
    return -1;
}

void Play(const std::string& clip) { SoundManager::RandomizeSfx(SoundManager::Clip(clip)); }

} // namespace

int CoursePrice(int level) { return WrapMul(WrapMul(450, level), level); }

// Reading has a side effect: a card's refresh or a purchase, whichever comes first, writes the 1.
int NextCourseLevel(const std::string& skillKey) {
    const auto key = keys::CourseLevel(skillKey);
    int n = key.Get();
    if (n == 0) {
        key.Set(1);
        n = 1;
    }
    return n;
}

// The pointer leads to the live static field, so a write through it changes the player's skill at
// once; storing it is left to the caller.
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
    return i < 0 ? fallback : LocalText<kSubjects>(i, language);
}

// For an unknown key, " Class" is added to the fallback whatever the language, while CourseSubject
// returns the fallback unchanged.
std::string CourseName(const std::string& skillKey, int language, const std::string& fallback) {
    const int i = CourseIndex(skillKey);
    return i < 0 ? fallback + " Class" : LocalText<kNames>(i, language);
}

bool EgitimSatilAl::BuyCourse(const std::string& skillKey, const std::string& name) {
    // Checked first, so a refusal here leaves the store untouched.
    if (activity::Running()) return false;
    const int n = NextCourseLevel(skillKey);
    const int price = CoursePrice(n);
    // Equal money is not enough.
    if (!wallet::CanAffordMoney(price, wallet::Afford::MoreThan)) return false;

    // The course being taken is recorded as n, while the skill's own counter moves on to n + 1. A
    // first purchase costs 450, stores number 1 and is titled with 1; the next card then shows
    // level 2 at 1800.
    keys::EgitimTipi.Set(skillKey);
    keys::EgitimNumarasi.Set(n);
    // The same strict rule as in the check above, so both agree on whether the money is enough.
    wallet::SpendMoney(price, wallet::Afford::MoreThan);
    // The level advances on purchase, not when the course is finished.
    keys::CourseLevel(skillKey).Set(WrapAdd(n, 1));
    keys::SonEgitimFiyati.Set(price);
    return activity::StartCourse(name + " " + std::to_string(n));
}

void EgitimSatilAl::EgitimTheme(const std::string& egitimtipi, int /*egitimnumarasi*/, const std::string& ismi) {
    if (!GameManager::isAlindimi) {
        if (BuyCourse(egitimtipi, ismi)) {
            // Hiding the panel also keeps the check at the end of this method from adding a
            // warning to a successful purchase, since it needs the panel to be open.
            if (EgitimlerFull) EgitimlerFull->SetActive(false);
            BackgroundAktif::Aktif = false;
            Play(_harcama);
        } else {
            Play(_warning);
            infoManager::information(kit::Notice::NeedMoney);
        }
    }
    // Pressed while another task runs: the panel is still open.
    if (GameManager::isAlindimi && EgitimlerFull && EgitimlerFull->activeSelf()) {
        Play(_warning);
        infoManager::information(kit::Notice::ActiveJobFirst);
    }
}

void EgitimSatilAl::Close() {
    if (EgitimlerFull) EgitimlerFull->SetActive(false);
    BackgroundAktif::Aktif = false;
    SoundManager::Click();
}

void EgitimSatilAl::OnEnable() {
    ie::Engine* engine = ie::Engine::CurrentOrNull();
    ie::Node* panel = engine ? engine->FindAny("Egitimler") : nullptr;
    // Without an engine or a node of that name, this behaviour's own node serves as the panel. It
    // must be set before Wire, which looks for the cards among its children.
    EgitimlerFull = panel ? panel : node();
    Wire();
    if (_active) _active->Refresh();
}

void EgitimSatilAl::Wire() {
    for (int i = 0; i < kCourseCount; ++i) {
        ie::Node* child = EgitimlerFull ? EgitimlerFull->child(static_cast<size_t>(i)) : nullptr;
        GameDevEgitimButton* course = child ? child->GetBehaviour<GameDevEgitimButton>() : nullptr;
        // Stored even when null, so a missing card does not leave an old pointer behind.
        buttons[static_cast<size_t>(i)] = course;
        if (!course) continue;
        if (auto* b = child->As<ie::Button>()) {
            // Key, fallback and language are read at the click, so a language change after wiring
            // still gives the right name. The handler holds plain pointers to this object and the
            // card, so both must live as long as the button can be pressed.
            b->onClick = [this, course] {
                EgitimTheme(course->SkillName, 0, CourseName(course->SkillName, Lang::Get().number(), course->Baslik));
            };
        }
    }
}
