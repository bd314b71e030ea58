// The game clock: seconds into the current game day, the number of the day, the attack
// check that follows ten level-ups, and the BTC ceiling.
//
// One clock runs for the whole session on a node kept across scenes (made by the office,
// see clock_view.h). It runs in every scene of play and stands still in the boot, the jail
// and the travel screens; attacks start only in the office, where they are fought.
#pragma once

#include <string_view>

#include "base/state_table.h"
#include "core/scene_watch.h"
#include "platform/behaviour.h"

#define IE_GUNVESAAT_FIELDS(X)                                                                                \
    X(int, DailyGun, 0)               /* number of the game day; "KacinciGun" */                              \
    X(float, saat, 0.0f)              /* seconds into the day; "SaatKac" (whole seconds); 0 is a day start */ \
    X(int, saat_int, 0)               /* whole seconds of saat */                                             \
    X(float, maxSaat, 10.0f)          /* day length in seconds */                                             \
    X(int, hackday, 0)                /* level-ups since the last attack check; "HackDay" */                  \
    X(bool, MailBoosterActive, false) /* a mail booster from the shop runs */                                 \
    X(float, MailBoosterTime, 0.0f)   /* seconds it has run */                                                \
    X(int, MailBoosterSpeed, 0)       /* what it adds to each mail-job tap */

class GunveSaat : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_GUNVESAAT_FIELDS)

    static GunveSaat* instance;    ///< the kept clock, null before the office made one

    static constexpr int kCrystalCeiling = 1900000000;
    static constexpr int kCrystalWrapped = -1500000001; ///< at or below: an overflow wrapped round

    // Day length for the day-speed level GunUpgrade::Gunxnow: 140, 100, 80, 60, 40 s.
    static void GunHiziCheck();
    static float DayLength(int level);
    // One frame of the clock: time of day, new day, and the attack check when attacks
    // may start here.
    static void GunSaat(float dt, bool attacksHere = true);
    static void AttackCheck();
    static void ClampCrystal();
    // The shop's mail booster: while active it adds to each mail-job tap, and it ends after
    // its time (content/clock.json "mailBooster").
    static void MailBoosterStep(float dt);

    // Scenes in which the clock runs, and in which an attack may start.
    static bool RunsIn(std::string_view scene);
    static bool AttacksIn(std::string_view scene);
    // True while the kept clock stands still (boot, jail, travel). Controllers on the
    // clock's node skip their frame then. False when there is no kept clock.
    static bool Paused();
    // Whether a controller that rides on the clock's node (time stamps, saves, levels)
    // takes its frame: not while the clock stands still, and never on a leftover copy.
    static bool StepsFor(const ie::Behaviour& rider);

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    bool running() const { return running_; }

private:
    void OnSceneStart();

    SceneWatch watch_;
    bool running_ = true;
    bool attacksHere_ = true;
};
