#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::persist {

// Files larger than this are not read: no save or content file comes near it.
constexpr size_t kMaxReadBytes = 8u << 20;

// Writes bytes to a temporary file of its own beside path (a name no other writer, thread or copy of
// the game uses), syncs it to the disk, renames it over path and syncs the folder. A crash or a power
// cut leaves either the old file or the whole new one, and once this returns true the new one survives
// a power cut. On failure the old file is untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error);

// Reads a whole regular file (at most kMaxReadBytes). A folder, a pipe or a device in its place is
// refused without blocking on it, with the reason in error. *missing (when given) says whether it
// failed because nothing is there.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error, bool* missing = nullptr);

// Removes the temporary files that WriteFileAtomic leaves behind when the process is killed between
// creating and renaming one, in folder and the folders under it. Call it only while holding the
// folder's lock: then no other writer can be using them. Returns how many were removed.
int RemoveStaleTemps(const std::string& folder);

// Syncs the folder holding path, so a rename or a new file in it survives a power cut.
bool SyncFolderOf(const std::string& path);

}  // namespace platform::persist
