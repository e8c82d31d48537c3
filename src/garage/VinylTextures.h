#pragma once
#include <string>
#include <vector>

#include "platform/Graphics.h"

// Vinyl artwork drawn in code at load time: a base colour with accent shapes of a named pattern.
struct VinylDesign {
    std::string name;
    std::string pattern;                  // one of VinylTextures::Patterns()
    std::vector<platform::Color> colors;  // base first, then accents (at least two in all)
    int count = 2;                        // stripes, squares, waves or dots across the texture
};

class VinylTextures {
public:
    static constexpr int kSize = 128;
    static const std::vector<std::string>& Patterns();
    static bool IsPattern(const std::string& pattern);
    // A kSize x kSize texture; an unknown pattern gives the plain base colour.
    static platform::TexturePtr Make(const VinylDesign& entry);
};
