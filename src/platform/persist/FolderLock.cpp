/*
 * Holds a folder by an flock on its ".lock" file, which lasts as long as the descriptor in fd_
 * stays open.
 */
#include "platform/persist/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace platform::persist {

FolderLock::~FolderLock() {
    Release();
}

bool FolderLock::Acquire(const std::string& folder, std::string& error, bool& inUse) {
    // Drops any lock already held, even if the new attempt then fails. Without this, locking the
    // same folder again would conflict with our own older descriptor.
    Release();
    inUse = false;
    const std::string path = folder + "/.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        inUse = errno == EWOULDBLOCK;
        error = inUse ? "the data folder " + folder + " is in use by another copy of the game"
                      : "cannot lock " + path + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

// Closing the descriptor ends the lock; the ".lock" file stays. Setting -1 makes a repeated call
// harmless.
void FolderLock::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace platform::persist
