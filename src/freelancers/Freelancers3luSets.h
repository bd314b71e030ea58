// The hire list's height follows the groups revealed: 362 layout units per group.
#pragma once

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/widgets.h"

#define IE_FREELANCERS3LUSETS_FIELDS(X) \
    X(int, AcilanToplamKilit, 0) /* groups revealed beyond the first; "AcilanToplamFreelancerKilidi" */

class Freelancers3luSets : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_FREELANCERS3LUSETS_FIELDS)
    static constexpr float kGroupHeight = 362;

    void Start() override;
    void Update(float dt) override;
    ie::ScrollList* list = nullptr; ///< the scrolling list (this node's widget when unset)

private:
    void SetHeight();
    float accumulated_ = 0;
};
