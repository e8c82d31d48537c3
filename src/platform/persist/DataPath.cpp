/*
 * Builds paths under a data root from checked names, and tests for or creates folders.
 * JoinDataPath works on text alone and never touches the disk, so the folders it names need not
 * exist yet.
 */
#include "platform/persist/DataPath.h"

#include <filesystem>
#include <system_error>

namespace platform::persist {

bool IsSafePathName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name == "." || name == "..") return false;
    for (char ch : name) {
        // Unsigned, so that UTF-8 bytes from 0x80 up are not taken for negative values below 0x20
        // and refused.
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || ch == '/' || ch == '\\' || ch == ':') return false;
    }
    return true;
}

bool JoinDataPath(const std::string& root, std::initializer_list<std::string_view> names, std::string& path,
                  std::string& error) {
    if (root.empty()) {
        error = "no data folder is set";
        return false;
    }
    // Built in a local, so path is unchanged when a later name is refused. Root "data" with "a"
    // and "b" gives "data/a/b".
    std::string out = root;
    for (std::string_view n : names) {
        if (!IsSafePathName(n)) {
            error = "refused name \"" + std::string(n) + "\": it could leave the data folder";
            return false;
        }
        out += '/';
        out += n;
    }
    path = std::move(out);
    return true;
}

bool FolderExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    // Anything at the path counts, a folder included; an error reads as false.
    return std::filesystem::exists(path, ec);
}

bool EnsureFolder(const std::string& path, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return true;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        error = "cannot create folder " + path + ": " + (ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

}  // namespace platform::persist
