// The dimmed background behind an open panel. Whoever opens a panel sets Aktif, whoever
// closes one clears it; the overlay follows the flag in the next frame.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"

namespace ie {
class Node;
}

#define IE_BACKGROUNDAKTIF_FIELDS(X)                        \
    X(bool, Aktif, false) /* the dimmed background is up */

class BackgroundAktif : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_BACKGROUNDAKTIF_FIELDS)

    ie::Node* overlay = nullptr; ///< shown while Aktif is set (the dim image)

    void Start() override;
    void Update(float dt) override;

private:
    void Apply();
    bool shown_ = false;
};
