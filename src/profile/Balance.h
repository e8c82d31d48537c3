#pragma once
#include <string>

// Changes to the two balances ("TotalCash", "TotalDiamond") and their display text.
class Balance {
  public:
    // a + b clamped to the 32-bit range: a stored balance never wraps round to a negative value.
    static int SaturatingAdd(int a, int b);
    // Reads the balance under key, adds amount (saturating) and writes it back; returns the new balance.
    static int Add(const std::string& key, int amount);
    // Lowers the balance by price only when it covers the price; false (and no write) otherwise.
    static bool TrySpend(const std::string& key, int price);
    static bool CanAfford(const std::string& key, int price);
    // Decimal text, with a leading "0" below 10 (5 shows as "05", 10 as "10").
    static std::string Display(int value);
};
