/*
 * Clears the once-per-run flags too, so loading and offer can run again.
 */
#include "mining/mining.h"

#include "mining/MiningManager.h"
#include "mining/OfflineBtcEarnings.h"

void ResetMiningStatics() {
    MiningManager::ResetStatics();
    OfflineBtcEarnings::ResetStatics();
}
