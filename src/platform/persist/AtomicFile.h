#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::persist {

// Files larger than this are not read: no save or content file comes near it.
constexpr size_t kMaxReadBytes = 8u << 20;

// Writes bytes to a temporary file beside path, closes it and renames it over path, so a crash leaves
// either the old file or the new one, never half of one. On failure the old file is untouched.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string& error);

// Reads a whole file (at most kMaxReadBytes).
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

}  // namespace platform::persist
