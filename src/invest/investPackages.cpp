/*
 * Shows skyline pictures up to the built count, checking it each frame but walking the array only
 * when it differs from applied_.
 */
#include "invest/investPackages.h"

#include "core/GameManager.h"
#include "platform/node.h"

void investPackages::Update(float) {
    if (GameManager::AcilanToplamYatirim != applied_) CheckFalse();
}

void investPackages::CheckFalse() {
    applied_ = GameManager::AcilanToplamYatirim;
    for (size_t k = 0; k < invs.size(); ++k)
        if (invs[k] && applied_ >= static_cast<int>(k) + 1) invs[k]->SetActive(true);
}
