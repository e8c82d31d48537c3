#pragma once
#include <cstdint>

// TestAds makes every direct-network controller ask for the network's published test units.
enum class AdsType : int32_t { TestAds = 0, LiveAds = 1 };
