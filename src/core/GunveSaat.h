// The game clock: seconds into the current game day and the number of the day.
#pragma once

#include "platform/behaviour.h"

class GunveSaat : public ie::Behaviour {
public:
    static int DailyGun;           ///< number of the game day; "KacinciGun"
    static float saat;             ///< seconds into the day; "SaatKac" (whole seconds). A day starts where it is exactly 0
    static int saat_int;           ///< whole seconds of saat
    static float maxSaat;          ///< day length in seconds
    static int hackday;            ///< level-ups since the last attack check; "HackDay"
    static bool MailBoosterActive; ///< a mail booster from the shop runs
    static float MailBoosterTime;  ///< its remaining time
    static int MailBoosterSpeed;   ///< what it adds to each mail-job tap

    // Puts every static above back to its program-start value.
    static void ResetStatics();
};
