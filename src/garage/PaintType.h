#pragma once
#include <array>
#include <string>

// The nine colours of the paint and rim-colour lists, in catalogue order.
enum class PaintType : int { Black = 0, White, Gray, Gold, Green, Red, Orange, Blue, Yellow };

namespace paint {
inline constexpr int kCount = 9;
inline const std::array<std::string, kCount>& Names() {
    static const std::array<std::string, kCount> names{"Black", "White",  "Gray", "Gold",  "Green",
                                                       "Red",   "Orange", "Blue", "Yellow"};
    return names;
}
// The colour number of an exact, case-sensitive name; -1 for anything else.
inline int NumberOf(const std::string& name) {
    for (int i = 0; i < kCount; ++i)
        if (Names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}
inline bool Valid(int number) {
    return number >= 0 && number < kCount;
}
}  // namespace paint
