#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform::persist {

// Log and event files stop here: past it the file becomes "<path>.1" (replacing an older one) and a new
// file starts, so at most about twice this stays on disk per file.
constexpr size_t kRotateBytes = 2u << 20;

// Appends text to the file at path, first rotating it when the text would take it past rotateAt bytes.
bool AppendToFile(const std::string& path, std::string_view text, std::string& error,
                  size_t rotateAt = kRotateBytes);

// Renames path to "<path>.1" when it holds rotateAt bytes or more. Returns whether it did.
bool RotateIfFull(const std::string& path, size_t rotateAt = kRotateBytes);

}  // namespace platform::persist
