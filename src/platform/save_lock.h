// One running game per save: an exclusive flock on PATH + ".lock" and one on the save file
// itself, both held while the object lives (the kernel drops them when the process dies, so
// a crash never leaves a stale lock). The first guards the name while the file is made or
// moved; the second is tied to the file, so a symlink, a hard link or a deleted lock file
// cannot let a second game in.
#pragma once

#include <memory>
#include <string>

namespace ie {

class SaveLock {
public:
    // savePath is the resolved path; shownPath the one the player gave, for messages.
    // Null with *error set when another process (or another SaveLock) holds the save.
    static std::unique_ptr<SaveLock> Acquire(const std::string& savePath, const std::string& shownPath,
                                             std::string* error);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    // Locks the file now at savePath (after it was made, or replaced by a restore); the lock
    // on an earlier file there is let go. False with *error set when another game holds it.
    bool LockSaveFile(std::string* error);

    const std::string& lockPath() const { return lockPath_; }

private:
    SaveLock(int fd, std::string savePath, std::string shownPath, std::string lockPath)
        : nameFd_(fd), savePath_(std::move(savePath)), shownPath_(std::move(shownPath)), lockPath_(std::move(lockPath)) {}
    int nameFd_ = -1;
    int fileFd_ = -1;
    std::string savePath_, shownPath_, lockPath_;
};

} // namespace ie
