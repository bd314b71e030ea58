// The "new" marker on the shop button: shown until the shop was opened once
// ("shoptiklandi" reads 1).
#pragma once

#include "platform/behaviour.h"

class AcmaDahada : public ie::Behaviour {
public:
    ie::Node* marker = nullptr; ///< the marker; its own node when not set

    void Start() override;
    void Update(float dt) override;

    static bool ShopSeen(); ///< "shoptiklandi" reads 1

private:
    void Apply();
    float timer_ = 0;
};
