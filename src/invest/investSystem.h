// The named investments' day: at each day start every bought investment adds its daily
// amount times its multiplier to its uncollected sum, and the bought valley buildings pay.
// One kept controller for the whole session, so the day starts of every scene count.
#pragma once

#include <array>

#include "base/state_table.h"
#include "platform/behaviour.h"

#define IE_INVEST_ROW_(X, k, daily)                                 \
    X(int, invest##k##cash, 0)      /* uncollected since the start */ \
    X(int, invest##k##Daily, daily) /* fixed daily amount */          \
    X(bool, invest##k##bool, false) /* bought */

#define IE_INVESTSYSTEM_FIELDS(X)                                                          \
    IE_INVEST_ROW_(X, 1, 1200)                                                             \
    IE_INVEST_ROW_(X, 2, 1100)                                                             \
    IE_INVEST_ROW_(X, 3, 3400)                                                             \
    IE_INVEST_ROW_(X, 4, 8900)                                                             \
    IE_INVEST_ROW_(X, 5, 15400)                                                            \
    IE_INVEST_ROW_(X, 6, 400)                                                              \
    IE_INVEST_ROW_(X, 7, 148400)                                                           \
    IE_INVEST_ROW_(X, 8, 18400)                                                            \
    IE_INVEST_ROW_(X, 9, 24900)                                                            \
    IE_INVEST_ROW_(X, 10, 65900)                                                           \
    IE_INVEST_ROW_(X, 11, 500)                                                             \
    X(int, lastcollected, 0)    /* the last sum collected, for its toast */                \
    X(int, bubbleackapa, 0)     /* the investment whose bubble or upgrade page is open */  \
    X(int, parainfo, 0)         /* the valley's pay since its last toast */                \
    X(bool, valleyPaid, false)  /* a valley building paid in this run: toast each day */

class investSystem : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_INVESTSYSTEM_FIELDS)

    static investSystem* instance;

    // Investment k = 1 to 11; null outside.
    static int* Cash(int k);
    static bool* Bought(int k);
    static int DailyOf(int k);

    // Reads the bought flags, the multipliers, the valley buildings and the sums left
    // uncollected before this start (so the first day start adds to them instead of starting
    // over from 0). The day start then works from memory: only its sums are written.
    static void LoadOwned();
    static int MultiplierOf(int k);
    static void SetMultiplier(int k, int U); ///< the key and the day start's copy
    static void AddValley(int i, int daily); ///< a valley building bought: its keys and copy
    // One day start: the sums of the bought investments, then the valley buildings.
    static void DayStart();
    static void PayValley();
    static bool OwnsAny(); ///< a bought investment or valley building

    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    static inline std::array<int, 12> multipliers_{}; ///< U by k, 1 to 11
    static inline std::array<int, 13> valleyDaily_{}; ///< D of each bought valley building, 0 if none
    bool armed_ = true; ///< cleared at a day start until the day moves on: one accrual per day
};

namespace portfolio {
constexpr const char* kSystemName = "investSystem";
investSystem* KeepSystem(); ///< under the persistent layer, made once
} // namespace portfolio
