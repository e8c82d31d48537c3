#pragma once
#include "platform/Graphics.h"

// Paints the billboard adverts: a car of the garage in its colour with its name, or a game mode with
// its picture. Painted when first shown.
class AdvertPainter {
public:
    static constexpr int kWidth = 256, kHeight = 128;
    static constexpr int kCars = 8;
    // 0..7 the cars, 8 stunts, 9 mega ramps, 10 parking, 11 city.
    static platform::TexturePtr Make(int index);
    static platform::TexturePtr Sign();
};
