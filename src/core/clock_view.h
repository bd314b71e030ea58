// The office's clock pieces: the clock controller kept across scenes (with the time stamps,
// the periodic save and the level controller), the day clock widget with its day-speed
// button, and the day-speed panel.
//
// Where the clock runs: one clock for the whole session, made on the first office visit and
// kept across scenes. It counts in every scene of play (office, freelancers, investments,
// mining, shops, map, disco...), so the daily payouts and the level-ups go on there too; it
// stands still in "Loading", "Hapishane", "BaloonReset" and "StartOver". A hacker attack
// starts only in the office ("Sahne"), where it is fought; elsewhere the check waits.
#pragma once

namespace ie {
class Engine;
class Node;
} // namespace ie

class GunUpgrade;

// Prefabs and content of the clock and the notifications. Called once per engine; a bad
// content/clock.json stops the game with a message naming the file and the field.
void RegisterClockParts(ie::Engine& engine);

// The kept clock node "GunveSaat" (GunveSaat, TimeSave, ExpandTimeSave, Experience) unless
// one is kept already.
void AddGameClock(ie::Node& scene);

// Slot "clock and levels": the kept clock and the day clock widget "DayClock".
void BuildClock(ie::Node& scene);

// Slot "panels": the day-speed panel "DaySpeedPanel" (hidden) and its controller node
// "GunUpgrade". The widget's speed button opens it.
GunUpgrade* BuildDaySpeedPanel(ie::Node& scene);
