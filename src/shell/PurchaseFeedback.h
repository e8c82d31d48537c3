#pragma once
#include <string>

// What the player sees when a purchase is refused or goes through: a toast, and for a refusal a shake of
// the balance that fell short. Every shop and upgrade button reports through here.
class PurchaseFeedback {
public:
    static constexpr const char* kNotEnoughCash = "Not enough cash";
    static constexpr const char* kNotEnoughDiamonds = "Not enough diamonds";

    // balanceKey is ProfileKeys::TotalCash or ProfileKeys::TotalDiamond.
    static void NotEnough(const std::string& balanceKey);
    static void Bought(const std::string& what);
};
