#pragma once
#include <string>

namespace sdk::ads {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen, Native };

// "Banner", "MRec", "Interstitial", "Rewarded", "AppOpen", "Native": the keys of the settings file.
const char* FormatKey(AdFormat format);

// Where a house advert is drawn.
enum class AdSlot { BottomCenter, TopLeft, FullScreen };

struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace sdk::ads
