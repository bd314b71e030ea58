// The player's skills. The keys are the truth: whoever raises a skill reads its key, adds,
// writes the key and then sets the field to the new value.
#pragma once

#include "base/state_table.h"

#define IE_PLAYER_FIELDS(X)                                                                   \
    X(int, charspeed, 0)        /* character speed, adds to every kind of tap; "CharSpeed" */ \
    X(int, GameDevSkill, 0)     /* "GameDevSkill" */                                          \
    X(int, WebDesignSkill, 0)   /* "WebDesignSkill" */                                        \
    X(int, ModellingSkill, 0)   /* 3D modelling; "ModellingSkill" */                          \
    X(int, HackSkill, 0)        /* network security; "HackSkill" */                           \
    X(int, DesignSkill, 0)      /* 2D design; "DesignSkill" */                                \
    X(int, ManagementSkill, 0)  /* "ManagementSkill" */                                       \
    X(int, MarketinSkill, 0)    /* "MarketingSkill" */                                        \
    X(int, AutoClickerSkill, 0) /* strength of the automatic clicker; "ktoMachines" */        \
    X(int, SpamFilterSkill, 0)  /* spam filter strength; "Sm4ilsF1lt3r" */

class Player {
public:
    IE_STATE_FIELDS(IE_PLAYER_FIELDS)
};
