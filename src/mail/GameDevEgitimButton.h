// One course card of the courses panel: its title with the course level, the gain and the
// price, refreshed whenever the card shows.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "platform/widgets.h"

class GameDevEgitimButton : public ie::Behaviour {
public:
    std::string SkillName = "GameDevSkill"; ///< the skill key of the course
    std::string Baslik = "Game Develop";    ///< the subject, shown in English when the key is unknown
    ie::Label* Tittle = nullptr;            ///< "Game Develop Class 1"
    ie::Label* Skill = nullptr;             ///< "+2 Game Develop"
    ie::Label* Price = nullptr;             ///< "$450", plain digits
    ie::Image* PriceBack = nullptr;         ///< the price's pill: green when affordable
    int price = 0;
    int bop = 2; ///< the gain shown

    void Start() override;
    void OnEnable() override;
    void Update(float dt) override;

    void Refresh(); ///< reads the course level (writing 1 the first time) and fills the labels

private:
    int shownAffordable_ = -1;
};
