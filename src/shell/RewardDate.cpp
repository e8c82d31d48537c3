/*
 * Converts between Unix seconds and the fixed 20-character UTC form. Parse checks its result by
 * passing it back through Format.
 */
#include "shell/RewardDate.h"

#include <cstdio>
#include <ctime>

namespace reward_date {

std::string Format(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // A time that cannot be broken down gives an empty string, which also makes Parse's comparison
    // fail.
    if (!gmtime_r(&t, &tm)) return "";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

std::optional<int64_t> Parse(const std::string& text) {
    if (text.size() != 20) return std::nullopt;
    int y, mo, d, h, mi, s;
    char tail = 0;
    // The widths are only upper limits and %d also accepts signs and leading spaces, so the round
    // trip below is what enforces the exact form.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 7 ||
        tail != 'Z')
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    const int64_t t = static_cast<int64_t>(timegm(&tm));
    // timegm normalises out-of-range fields (month 13, 31 February); a real date formats back unchanged.
    if (Format(t) != text) return std::nullopt;
    return t;
}

}  // namespace reward_date
