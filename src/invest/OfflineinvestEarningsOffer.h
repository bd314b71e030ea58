// The office's welcome-back offer: once per run, the first time the office loads, it
// measures the time since the game was last seen running, offers what the businesses
// earned meanwhile (at most six hours) and moves the day counter on by the days that
// passed. The offer is paid only by its collect button; leaving the card forfeits it.
#pragma once

#include <optional>

#include "base/OfflineinvestEarnings.h"
#include "base/state_table.h"
#include "invest/offline_rules.h"
#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/widgets.h"

#define IE_OFFLINEOFFER_FIELDS(X)                                      \
    X(double, offered, 0.0) /* the offer made in this run (scripts, tests) */ \
    X(int, daysPassed, 0)   /* the game days it moved the counter on */

class OfflineinvestEarningsOffer : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_OFFLINEOFFER_FIELDS)

    void Start() override;

    void Checkinvests(); ///< the day's and the cycle's totals that the earners registered
    void Craft();        ///< the card's content and the pause
    void Collectit();    ///< the collect button
    void CreateJobEarned();

    std::optional<ie::DateTime> startTime; ///< "timesaved" as it was when the office loaded
    double currentTime = 0;                ///< the pause in seconds
    int TimeSeconds = 0;
    double hesaplama = 0;  ///< the days' part
    double hesaplama2 = 0; ///< the freelancers' part
    double ToplamKazanc = 0;
    int gecengun = 0;
    offline::Report report;
    bool computed = false; ///< the offer is made (whether or not it shows)

    ie::Node* _collectarea = nullptr; ///< the card; its layer is shown with the offer
    ie::Label* _parasi = nullptr;
    ie::Button* _Collectbtn = nullptr;
    ie::Node* _gamemanager = nullptr; ///< where the collect effect plays

private:
    ie::Routine Cashle();
    void ShowReport();
    void ShowPanel(bool on);
};
