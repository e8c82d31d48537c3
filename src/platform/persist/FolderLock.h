#pragma once
#include <string>

namespace platform::persist {

// An exclusive lock on a data folder for as long as the object lives (a ".lock" file in it, held with
// flock, so it goes with the process however it ends). Two copies of the game on one folder would each
// save over the other's progress.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False, with the reason in error, when another process holds the folder or the lock file cannot
    // be made. inUse says which of the two.
    bool Acquire(const std::string& folder, std::string& error, bool& inUse);
    void Release();

private:
    int fd_ = -1;
};

}  // namespace platform::persist
