/*
 * Expands the game field list, passing "GameManager" as the name.
 */
#include "base/GameManagerState.h"

IE_STATE_DEFINE_AS(GameManagerState, "GameManager", IE_GAMEMANAGER_STATE_FIELDS);
