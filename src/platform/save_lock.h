// One running game per save: an exclusive flock on PATH + ".lock", held while the object
// lives (the kernel drops it when the process dies, so a crash never leaves a stale lock).
#pragma once

#include <memory>
#include <string>

namespace ie {

class SaveLock {
public:
    // Null with *error set when another process (or another SaveLock) holds the save.
    static std::unique_ptr<SaveLock> Acquire(const std::string& savePath, std::string* error);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    const std::string& lockPath() const { return lockPath_; }

private:
    SaveLock(int fd, std::string lockPath) : fd_(fd), lockPath_(std::move(lockPath)) {}
    int fd_ = -1;
    std::string lockPath_;
};

} // namespace ie
