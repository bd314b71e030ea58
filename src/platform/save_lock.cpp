// The lock file is left in place on release: removing it would race with a second game
// that has just opened it. The save file's own descriptor is never closed while SQLite may
// hold POSIX locks on it, since closing any descriptor of a file drops them all: the store
// closes its connection before it lets this go.
#include "platform/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ie {
namespace {

// 0 when locked, else the errno.
int LockExclusive(int fd) {
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

std::string LockError(int err, const std::string& shownPath) {
    return err == EWOULDBLOCK ? "Another Inbox Empire is already using this save: " + shownPath
                              : "Cannot lock the save " + shownPath + ": " + std::strerror(err);
}

} // namespace

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, const std::string& shownPath,
                                            std::string* error) {
    std::string lockPath = savePath + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "Cannot lock the save " + shownPath + ": " + std::strerror(errno);
        return nullptr;
    }
    if (int err = LockExclusive(fd)) {
        ::close(fd);
        if (error) *error = LockError(err, shownPath);
        return nullptr;
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd, savePath, shownPath, std::move(lockPath)));
}

bool SaveLock::LockSaveFile(std::string* error) {
    // Read-only is enough for flock, and a save the player made read-only still opens.
    int fd = ::open(savePath_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (error) *error = "Cannot lock the save " + shownPath_ + ": " + std::strerror(errno);
        return false;
    }
    if (int err = LockExclusive(fd)) {
        ::close(fd);
        if (error) *error = LockError(err, shownPath_);
        return false;
    }
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = fd;
    return true;
}

SaveLock::~SaveLock() {
    if (fileFd_ >= 0) ::close(fileFd_); // closing drops the flock
    if (nameFd_ >= 0) ::close(nameFd_);
}

} // namespace ie
