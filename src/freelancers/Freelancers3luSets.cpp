/*
 * Sizes the hire list from the stored count of revealed groups, at start and then roughly once a
 * second, so a raised count lengthens it: 2 gives 3 * 362 = 1086.
 */
#include "freelancers/Freelancers3luSets.h"

#include "freelancers/freelancer_keys.h"

IE_STATE_DEFINE(Freelancers3luSets, IE_FREELANCERS3LUSETS_FIELDS);

void Freelancers3luSets::Start() {
    AcilanToplamKilit = freelancers::key::kGroupsShown.Get();
    SetHeight();
}

void Freelancers3luSets::Update(float dt) {
    accumulated_ += dt;
    if (accumulated_ <= 1.0f) return;
    accumulated_ = 0;
    SetHeight();
}

void Freelancers3luSets::SetHeight() {
    ie::ScrollList* l = list ? list : node()->As<ie::ScrollList>();
    if (l) l->contentHeight = kGroupHeight * static_cast<float>(AcilanToplamKilit + 1);
}
