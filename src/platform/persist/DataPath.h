#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform::persist {

// A name that may form one folder or file name under the data folder: not empty, at most 100 bytes,
// not "." or "..", no slash, backslash, colon or control character. Anything else could leave the folder.
bool IsSafePathName(std::string_view name);

// root + "/" + each name in turn. Fails (with the reason in error) when root is empty or a name is unsafe.
bool JoinDataPath(const std::string& root, std::initializer_list<std::string_view> names, std::string& path,
                  std::string& error);

bool FolderExists(const std::string& path);
bool FileExists(const std::string& path);
// Creates the folder and any missing parent.
bool EnsureFolder(const std::string& path, std::string& error);

}  // namespace platform::persist
