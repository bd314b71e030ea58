/*
 * Shows one course for sale and recolours its price as the player's money changes. Refresh takes
 * the level from the store and derives price and texts from it; Update then compares that price
 * with the money each frame.
 */
#include "mail/GameDevEgitimButton.h"

#include <string>

#include "base/Lang.h"
#include "core/GameManager.h"
#include "kit/ui_kit.h"
#include "mail/EgitimSatilAl.h"

void GameDevEgitimButton::Start() { Refresh(); }

void GameDevEgitimButton::OnEnable() { Refresh(); }

void GameDevEgitimButton::Refresh() {
    const int n = NextCourseLevel(SkillName);
    price = CoursePrice(n);
    const int language = Lang::Get().number();
    if (Tittle) Tittle->text = CourseName(SkillName, language, Baslik) + " " + std::to_string(n);
    if (Skill) Skill->text = "+" + std::to_string(bop) + " " + CourseSubject(SkillName, language, Baslik);
    if (Price) Price->text = "$" + std::to_string(price);
    // Matches neither 0 nor 1, so the next Update sets the colour again for the new price.
    shownAffordable_ = -1;
}

void GameDevEgitimButton::Update(float) {
    // The price pill tells at a glance whether the money is enough (strictly more is needed).
    const int affordable = GameManager::_Para > price ? 1 : 0;
    // The colour is written only when the answer changes, not every frame.
    if (affordable == shownAffordable_ || !PriceBack) return;
    shownAffordable_ = affordable;
    PriceBack->color = affordable ? ui::color::Good : ui::color::TextMuted;
}
