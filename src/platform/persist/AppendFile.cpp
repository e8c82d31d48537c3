/*
 * Appends text to a file in place, bounding its growth by renaming a full file to a ".1" sibling
 * first.
 */
#include "platform/persist/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform::persist {

// A file of exactly rotateAt bytes is renamed here, while AppendToFile still fills one up to that
// size. False also covers a missing path and a failed rename.
bool RotateIfFull(const std::string& path, size_t rotateAt) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<unsigned long long>(st.st_size) < rotateAt) return false;
    return std::rename(path.c_str(), (path + ".1").c_str()) == 0;
}

bool AppendToFile(const std::string& path, std::string_view text, std::string& error, size_t rotateAt) {
    struct stat st {};
    // With the default limit of 2097152, a file of 2097100 bytes takes 52 more and stays, but 53
    // more rotate it.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<unsigned long long>(st.st_size) + text.size() > rotateAt)
        std::rename(path.c_str(), (path + ".1").c_str());
    // O_NONBLOCK makes opening a pipe that has no reader fail instead of hanging.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    // Checks the opened descriptor itself, since the path may have changed after the stat above.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "not a regular file: " + path;
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    return true;
}

}  // namespace platform::persist
