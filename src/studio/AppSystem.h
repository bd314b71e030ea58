// One released game's revenue simulator: it sets up the game's record once, draws the
// growth rate a second after it starts, adds the game's offline share, and at the start
// of every game day grows the figures and pays the day's income.
#pragma once

#include <string>

#include "platform/behaviour.h"
#include "studio/app_rules.h"

class AppSystem : public ie::Behaviour {
public:
    int appid = 0;
    double Online = 0, indiren = 0, Reviews = 0, gelir = 0; ///< O, D, R, I
    double reklamgucu = 0;                                  ///< A
    double gunlukgelir = 0;                                 ///< the latest daily income
    int BuyumeOrani = 0;                                    ///< g
    int randomize = 0;                                      ///< the latest r1
    int randomgeliridaresi = 0;                             ///< the latest r3
    bool kapatici = false;                                  ///< today's step is done
    double offlineShare = 0;                                ///< what the start added

    void Start() override;
    void Update(float dt) override;

private:
    ie::Routine GrowthDraw();
    void Load();
    studio::Figures Figures() const;
    void Take(const studio::Figures& f);
    studio::Reach Reach() const;
    bool loadedToday_ = false; ///< the figures were read at today's step
};
