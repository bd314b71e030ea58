// One city investment row: building it, upgrades (a tap makes one, holding repeats), the
// milestone every 100 levels with its stars, the labels and the day bar.
#pragma once

#include <cstdint>
#include <string>

#include "kit/level_card.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

class YatirimSatinAlUpgEt : public kit::LevelCard {
public:
    YatirimSatinAlUpgEt();
    void Start() override;
    void Update(float dt) override;

    void TextCek() override;
    void SiraKontrolu(); ///< a built row opens the next row's cover; row 1 opens its own

    // Configuration, set when the screen is composed.
    int64_t ilkkazandirdigipara = 0; ///< E0
    std::string BuildaWhat;

    // Derived at start.
    int reqLevel = 0;

    // Screen elements.
    ie::Label* _isim1 = nullptr; ///< name in the build area
    ie::Label* _isim2 = nullptr; ///< name in the upgrade area

private:
    bool BuyOpen() const override;
    double FirstEarning() const override { return static_cast<double>(ilkkazandirdigipara); }
    double EarningStep() const override;
    void PriceFormula() override;
    void Bought() override;

    void ShowBuilt();
    int seenPayouts_ = -1;
};
