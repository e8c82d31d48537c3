#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The daily reward's stored dates: UTC as "YYYY-MM-DDTHH:MM:SSZ".
namespace reward_date {
std::string Format(int64_t unixSeconds);
// Empty for any text that is not exactly a valid date in that form.
std::optional<int64_t> Parse(const std::string& text);
}  // namespace reward_date
