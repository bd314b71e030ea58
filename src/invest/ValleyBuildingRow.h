// One valley building on the valley screen: its price until it is bought, then its day's
// pay with the Silicon upgrade.
#pragma once

#include "platform/behaviour.h"
#include "platform/widgets.h"

class ValleyBuildingRow : public ie::Behaviour {
public:
    void Start() override;
    void Update(float dt) override;
    void Buy(); ///< the buy button: needs at least the price

    int index = 0; ///< i, 0 to 12
    int price = 0;
    int daily = 0; ///< the content's pay; what is stored at purchase is what pays

    ie::Label* payLabel = nullptr;
    ie::Label* stateLabel = nullptr;
    ie::Button* buyButton = nullptr;
    ie::Node* ownedMark = nullptr;
    ie::Node* buyBurst = nullptr;

    bool Owned() const;
    int StoredDaily() const; ///< the pay stored for it once bought, else the content's

private:
    void Refresh();
    int shownLevel_ = -1;
    bool shownOwned_ = false;
};
