/*
 * Defines the offline-earnings statics and keeps the first "timesaved" text read, so later writes
 * to that key don't change the answer.
 */
#include "base/OfflineinvestEarnings.h"

#include "base/stored_keys.h"

IE_STATE_DEFINE(OfflineinvestEarnings, IE_OFFLINEINVESTEARNINGS_FIELDS);

std::optional<ie::DateTime> OfflineinvestEarnings::PreviousRunSaved() {
    if (!previousTimesavedRead) {
        previousTimesaved = keys::timesaved.Get();
        previousTimesavedRead = true;
    }
    return ie::ParseDateTime(previousTimesaved);
}
