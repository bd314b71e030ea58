// The player's skills. The keys are the truth: whoever raises a skill reads its key, adds,
// writes the key and then sets the field to the new value.
#pragma once

class Player {
public:
    static int charspeed;        ///< character speed, adds to every kind of tap; "CharSpeed"
    static int GameDevSkill;     ///< "GameDevSkill"
    static int WebDesignSkill;   ///< "WebDesignSkill"
    static int ModellingSkill;   ///< 3D modelling; "ModellingSkill"
    static int HackSkill;        ///< network security; "HackSkill"
    static int DesignSkill;      ///< 2D design; "DesignSkill"
    static int ManagementSkill;  ///< "ManagementSkill"
    static int MarketinSkill;    ///< "MarketingSkill"
    static int AutoClickerSkill; ///< strength of the automatic clicker; "ktoMachines"
    static int SpamFilterSkill;  ///< spam filter strength; "Sm4ilsF1lt3r"

    static void ResetStatics();
};
