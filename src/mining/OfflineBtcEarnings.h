// The start-up offer of offline BTC: once per run the office asks the web time service
// for the time, compares it with the last time the game was seen running and offers part
// of a day's mining. No network, no answer or an unreadable one offers nothing.
#pragma once

#include <optional>
#include <string>

#include "base/state_table.h"
#include "platform/behaviour.h"
#include "platform/routine.h"
#include "platform/services.h"
#include "platform/widgets.h"

#define IE_OFFLINEBTCEARNINGS_FIELDS(X)                                      \
    X(int, OfflineEarningsBtc, 0) /* the daily yield the offer is made from */ \
    X(bool, acildi, false)        /* the offer was prepared in this run */      \
    X(bool, collectedCash, false) /* the offer was taken in this run */

class OfflineBtcEarnings : public ie::Behaviour {
public:
    IE_STATE_FIELDS(IE_OFFLINEBTCEARNINGS_FIELDS)

    std::optional<ie::DateTime> _phptimeConverted; ///< the service's time, once answered
    bool answered = false;     ///< the request ended (well or not)
    int hesaplama = 0;         ///< the BTC offered
    ie::Node* _collectarea = nullptr;
    ie::Label* _parasi = nullptr;
    float answerWait = 3.0f;   ///< longest wait for the service after the 0.4 s step

    // BTC offered for a saved time and the service's time: a twenty-second of a day's
    // yield per three minutes of the minutes part of their difference (0 to 59).
    static int Offer(int dailyYield, const std::optional<ie::DateTime>& saved,
                     const std::optional<ie::DateTime>& service);
    // "https://" + the time service host of the settings + "/time.php".
    static std::string ServiceUrl();

    void Start() override;
    void Checkinvests();
    void Cashle();
    void Collectit();

private:
    ie::Routine GetData();
    ie::Routine Steps();
};
