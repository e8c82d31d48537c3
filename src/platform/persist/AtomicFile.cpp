/*
 * Replaces and reads files as a whole. A save writes a sibling file under a name from TempName,
 * syncs it and renames it over the target. If the process dies before the rename, that sibling
 * remains, and RemoveStaleTemps later finds it by the same name pattern. The reader checks the
 * opened descriptor and hands over its result only once it is complete.
 */
#include "platform/persist/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform::persist {
namespace {

// Reads errno, so call it right after the failing call, before a close or unlink can overwrite it.
std::string Describe(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A write may take only part of the bytes, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Unique per process and per call: two threads or two copies of the game never share a temporary file.
std::string TempName(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    // For "a.json" in process 4321 the first call gives "a.json.tmp-4321-1". Staying in the
    // target's folder keeps the later rename on one file system.
    return path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

// "<name>.tmp-<pid>-<n>", as TempName makes them.
bool IsTempName(const std::string& name) {
    // For "a.tmp-42-7" the scan starts at 6, counts two digits, meets the dash, resets digits and
    // counts one more, so it matches. "a.tmp-42-" ends with no digits and is refused, as is a name
    // with nothing before ".tmp-".
    size_t at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return false;
    size_t i = at + 5, digits = 0, dashes = 0;
    for (; i < name.size(); ++i) {
        if (name[i] == '-' && digits > 0) {
            ++dashes;
            digits = 0;
        } else if (name[i] >= '0' && name[i] <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return dashes == 1 && digits > 0;
}

}  // namespace

int RemoveStaleTemps(const std::string& folder) {
    namespace fs = std::filesystem;
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec, so the loop is skipped and the result is 0.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // Entries directly in folder have depth 0, so files up to three folders down are
        // considered and deeper ones are left alone.
        if (it.depth() > 3) {
            it.disable_recursion_pending();
            continue;
        }
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !IsTempName(it->path().filename().string())) continue;
        // Kept apart from ec, so that one file that cannot be removed does not end the walk.
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool SyncFolderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    // "saves/a.json" gives "saves", "a.json" gives "." and "/a.json" gives "/".
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error) {
    const std::string temp = TempName(path);
    // O_EXCL makes the create fail if the name already exists, rather than writing into a leftover
    // file.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Describe("cannot create", temp);
        return false;
    }
    // The data reaches the disk before the rename and the rename before we return: without both syncs a
    // power cut can leave the new name on an empty file, or the old file after a save that reported done.
    bool ok = WriteAll(fd, bytes);
    if (!ok) error = Describe("cannot write", temp);
    if (ok && ::fdatasync(fd) != 0) {
        error = Describe("cannot sync", temp);
        ok = false;
    }
    // The descriptor is closed even after a failure, but a close error is reported only when no
    // earlier step failed, so error keeps the first cause.
    if (::close(fd) != 0 && ok) {
        error = Describe("cannot close", temp);
        ok = false;
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Describe("cannot replace", path);
        ok = false;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolderOf(path);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error, bool* missing) {
    if (missing) *missing = false;
    // Non-blocking, so a pipe in place of the file cannot hang the open; checked to be a regular file
    // before anything is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (missing) *missing = errno == ENOENT;
        error = Describe("cannot open", path);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "not a regular file: " + path;
        ::close(fd);
        return false;
    }
    // A file of exactly 8388608 bytes is still read. The check comes before the resize, so the
    // size on disk cannot force a larger allocation.
    if (static_cast<unsigned long long>(st.st_size) > kMaxReadBytes) {
        error = "file too large: " + path;
        ::close(fd);
        return false;
    }
    std::string out;
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = Describe("cannot read", path);
            ::close(fd);
            return false;
        }
        // End of file before st_size bytes means the file shrank after fstat; the size check below
        // reports it as a short read.
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got != out.size()) {
        error = "short read: " + path;
        return false;
    }
    // The caller's bytes change only here, so a failed read leaves them as they were.
    bytes = std::move(out);
    return true;
}

}  // namespace platform::persist
