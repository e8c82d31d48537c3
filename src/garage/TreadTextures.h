#pragma once
#include <string>
#include <vector>

#include "platform/Graphics.h"

// Tyre tread artwork drawn in code: a height pattern becomes the rubber's main texture and its normal map.
struct TreadDesign {
    std::string name;
    std::string pattern;  // one of TreadTextures::Patterns()
    int grooves = 4;      // grooves or blocks across the tread
};

class TreadTextures {
public:
    static constexpr int kSize = 64;
    static const std::vector<std::string>& Patterns();
    static bool IsPattern(const std::string& pattern);
    // Tread height, 0 in a groove and 1 on the rubber, at u across and v around the tyre.
    static float Height(const TreadDesign& entry, float u, float v);
    static platform::TexturePtr MakeAlbedo(const TreadDesign& entry);
    // Tangent-space normal map of the height pattern (flat is 128, 128, 255).
    static platform::TexturePtr MakeNormalMap(const TreadDesign& entry);
};
