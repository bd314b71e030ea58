// Training courses: the seven courses, their prices and names, and the purchase made on the
// courses panel "Egitimler". The office loop (GameManager) works a bought course off and
// raises its skill by 2 when the bar is full.
#pragma once

#include <array>
#include <string>

#include "platform/asset_names.h"
#include "platform/behaviour.h"

class ActiveSkillsText;
class GameDevEgitimButton;

// One course per skill; the position is the course button's child position in "Egitimler".
struct Course {
    const char* skillKey; ///< the stored skill value, also the course type in "EgitimTipi"
    const char* baslik;   ///< the subject in English ("Game Develop")
    const char* icon;     ///< picture of the course card
};
inline constexpr int kCourseCount = 7;
extern const std::array<Course, kCourseCount> kCourses;

// 450 x n x n in 32-bit arithmetic: 450, 1800, 4050, 7200, 11250...
int CoursePrice(int level);

// The level of the next course of a skill (skill key + "EgitimNumarasi"); a level never
// written reads 0 and is written as 1 here.
int NextCourseLevel(const std::string& skillKey);

// The Player field of a course's skill key; null for any other text.
int* CourseSkillField(const std::string& skillKey);

// Shown texts in a language ("Dilimiz" 1 to 4): the subject ("Game Develop") and the course
// name ("Game Develop Class"). An unknown key falls back to the English form of fallback.
std::string CourseSubject(const std::string& skillKey, int language, const std::string& fallback = "");
std::string CourseName(const std::string& skillKey, int language, const std::string& fallback = "");

class EgitimSatilAl : public ie::Behaviour {
public:
    ActiveSkillsText* _active = nullptr;                ///< the skills panel, refreshed on opening
    std::array<GameDevEgitimButton*, kCourseCount> buttons{}; ///< children 0 to 6 of "Egitimler"
    ie::Node* EgitimlerFull = nullptr;                  ///< the courses panel
    std::string _harcama{ie::assets::kBuy};                 ///< a purchase
    std::string _warning{ie::assets::kWarning};             ///< a refusal

    void OnEnable() override; ///< finds the panel, wires the course buttons, refreshes the skills

    // Buys the next course of skill egitimtipi with the shown name ismi; egitimnumarasi is
    // not used (the level comes from the store). Refusals raise notification 7 or 19.
    void EgitimTheme(const std::string& egitimtipi, int egitimnumarasi, const std::string& ismi);

    // Closes the panel and its dimmed background.
    void Close();

    // The purchase itself, without the panel: true when the course was bought.
    static bool BuyCourse(const std::string& skillKey, const std::string& name);

private:
    void Wire();
};
