/*
 * Does the arithmetic on stored integer balances, reading and writing them through PlayerPrefs
 * under the caller's key. Nothing is cached, so each call works from the stored value.
 */
#include "profile/Balance.h"

#include <cstdint>
#include <limits>

#include "platform/PlayerPrefs.h"

using namespace platform;

int Balance::SaturatingAdd(int a, int b) {
    // The sum needs 64 bits: 2147483647 + 1 would overflow an int, but here it becomes 2147483648
    // and is clamped back to 2147483647.
    int64_t sum = int64_t{a} + int64_t{b};
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(sum);
}

int Balance::Add(const std::string& key, int amount) {
    int value = SaturatingAdd(PlayerPrefs::GetInt(key), amount);
    PlayerPrefs::SetInt(key, value);
    return value;
}

bool Balance::CanAfford(const std::string& key, int price) {
    // A negative price is refused, since subtracting it would raise the balance.
    return price >= 0 && PlayerPrefs::GetInt(key) >= price;
}

bool Balance::TrySpend(const std::string& key, int price) {
    if (!CanAfford(key, price)) return false;
    // CanAfford has ensured 0 <= price <= balance, so the result cannot drop below zero.
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key) - price);
    return true;
}

std::string Balance::Display(int value) {
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}
