/*
 * Moves a game's figures between memory and its stored record. Loading reads five and saving
 * writes four, so a day's save cannot overwrite a newer ad power.
 */
#include "studio/app_keys.h"

namespace studio {

Figures LoadFigures(int n) {
    Figures f;
    f.reklamgucu = keys::ReklamGucuApp(n).Get();
    f.gelir = keys::GelirlerApp(n).Get();
    f.Online = keys::OnlinelarApp(n).Get();
    f.indiren = keys::indirenlerApp(n).Get();
    f.Reviews = keys::ReviewsApp(n).Get();
    return f;
}

void SaveDayFigures(int n, const Figures& f) {
    keys::GelirlerApp(n).Set(f.gelir);
    keys::OnlinelarApp(n).Set(f.Online);
    keys::indirenlerApp(n).Set(f.indiren);
    keys::ReviewsApp(n).Set(f.Reviews);
}

} // namespace studio
