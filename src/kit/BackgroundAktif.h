// The dimmed background behind an open panel. Whoever opens a panel sets Aktif, whoever
// closes one clears it; the overlay follows the flag in the next frame.
#pragma once

#include "platform/behaviour.h"

namespace ie {
class Node;
}

class BackgroundAktif : public ie::Behaviour {
public:
    static bool Aktif; ///< the dimmed background is up

    ie::Node* overlay = nullptr; ///< shown while Aktif is set (the dim image)

    void Start() override;
    void Update(float dt) override;

    // Puts every static above back to its program-start value.
    static void ResetStatics();

private:
    void Apply();
    bool shown_ = false;
};
