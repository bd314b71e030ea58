// Restore points: before every trip and every full restart the whole save is copied into a
// file beside it ("save.db.restore-<time>-trip<country>" or "...-restart"); the newest few are
// kept, and the player can go back to one from the settings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class RestorePointKind { Trip, Restart };

struct RestorePoint {
    std::string file;
    RestorePointKind kind = RestorePointKind::Trip;
    int toCountry = 0;    ///< the country the trip went on to
    int64_t unixTime = 0; ///< when it was made
};

// What a restore point holds, as its confirmation shows it.
struct RestorePointFacts {
    int country = 0;
    int level = 0;
    double money = 0;
};

// Copies the save now (after the frame's writes are on disk) and drops the oldest beyond the
// number content/travel.json keeps. False, with the game going on, when there is no save
// file or the copy cannot be written.
bool KeepRestorePoint(RestorePointKind kind, int toCountry);

// The restore points beside the save, newest first.
std::vector<RestorePoint> ListRestorePoints();

// False when the copy cannot be read (damaged, missing, not a save).
bool ReadRestorePoint(const RestorePoint& point, RestorePointFacts* facts);

// Puts the copy in place of the save as this frame's writes; false, with the save untouched,
// when the copy cannot be read.
bool PutBackRestorePoint(const RestorePoint& point);

// "2026-12-24 18:15" in local time.
std::string RestorePointDate(const RestorePoint& point);
