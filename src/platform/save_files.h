// The files around a save, handled by name only (no SQLite here): the real path behind a
// link, moving a damaged file aside exactly as it was found, and the backup generations.
//
//   save.db                    the save
//   save.db-wal, save.db-shm   SQLite's log and its index while the game runs
//   save.db.lock               taken by the running game
//   save.db.bak, .bak.2, .bak.3   backups, newest first, each a full copy of a checked save
//   save.db.damaged-<time>     a save found damaged (with its -wal and -shm when it had them)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ie {

bool PathExists(const std::string& path); ///< a link counts, even a dangling one

// The save's real place: links in the path are followed, so every name of one file leads
// to the same lock, log and backups. A file not made yet resolves through its folder.
std::string ResolveSavePath(const std::string& path);

bool MakeParentDirs(const std::string& path, std::string* why);

// rename() that never replaces an existing file. *err is the errno on failure.
bool RenameNoReplace(const std::string& from, const std::string& to, int* err);

// The log and its index as they were before SQLite opened the save: an open makes an empty
// log when there was none and rebuilds the index, so what is on disk afterwards is not
// what was found.
struct CompanionsAsFound {
    bool taken = false;              ///< false: the files on disk are still as found
    bool hadWal = false;
    std::optional<std::string> shm;  ///< the index's bytes, when there was one
    static CompanionsAsFound Take(const std::string& savePath);
};

// Moves path and its -wal, -shm and -journal to path + tag + "-YYYYMMDDTHHMMSSZ" (with a
// number added when that name is taken), never replacing anything; the companions are kept
// as found. Returns the new name of the main file (or of the log when only that was
// there), "" on failure with *why set.
std::string MoveAside(const std::string& path, const char* tag, const CompanionsAsFound& found, std::string* why);

// Removes path and its companion files: only for files the store itself made.
void RemoveWithCompanions(const std::string& path);

// The backup generations of a save, newest first.
constexpr int kBackupGenerations = 3;
std::vector<std::string> BackupNames(const std::string& savePath);

// Puts the finished copy newCopy in as the newest generation. The others move one place
// down to fill the first missing place; only when none is missing does the oldest go.
bool RotateBackups(const std::vector<std::string>& generations, const std::string& newCopy, std::string* why);

} // namespace ie
