// The lock file is left in place on release: removing it would race with a second game
// that has just opened it.
#include "platform/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ie {

std::unique_ptr<SaveLock> SaveLock::Acquire(const std::string& savePath, std::string* error) {
    std::string lockPath = savePath + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        if (error) *error = "Cannot lock the save " + savePath + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        ::close(fd);
        if (error) {
            *error = err == EWOULDBLOCK ? "Another Inbox Empire is already using this save: " + savePath
                                        : "Cannot lock the save " + savePath + ": " + std::strerror(err);
        }
        return nullptr;
    }
    return std::unique_ptr<SaveLock>(new SaveLock(fd, std::move(lockPath)));
}

SaveLock::~SaveLock() {
    if (fd_ >= 0) ::close(fd_); // closing drops the flock
}

} // namespace ie
