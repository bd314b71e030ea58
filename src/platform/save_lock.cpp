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

// Opens file and takes an exclusive flock on it: the descriptor, or -1 with *error set.
int OpenLocked(const std::string& file, int flags, const std::string& shownPath, std::string* error) {
    int fd = ::open(file.c_str(), flags | O_CLOEXEC, 0644);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        int rc;
        do {
            rc = ::flock(fd, LOCK_EX | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        err = rc == 0 ? 0 : errno;
    }
    if (err == 0) return fd;
    if (fd >= 0) ::close(fd);
    if (error) {
        *error = err == EWOULDBLOCK ? "Another Inbox Empire is already using this save: " + shownPath
                                    : "Cannot lock the save " + shownPath + ": " + std::strerror(err);
    }
    return -1;
}

} // namespace

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, const std::string& shownPath,
                                            std::string* error) {
    std::string lockPath = savePath + ".lock";
    int fd = OpenLocked(lockPath, O_RDWR | O_CREAT, shownPath, error);
    if (fd < 0) return nullptr;
    return std::unique_ptr<SaveLock>(new SaveLock(fd, savePath, shownPath, std::move(lockPath)));
}

bool SaveLock::LockSaveFile(std::string* error) {
    // Read-only is enough for flock, and a save the player made read-only still opens.
    int fd = OpenLocked(savePath_, O_RDONLY | O_NOFOLLOW, shownPath_, error);
    if (fd < 0) return false;
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = fd;
    return true;
}

SaveLock::~SaveLock() {
    if (fileFd_ >= 0) ::close(fileFd_); // closing drops the flock
    if (nameFd_ >= 0) ::close(nameFd_);
}

} // namespace ie
