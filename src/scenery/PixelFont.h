#pragma once
#include <string>

#include "platform/Graphics.h"

// A 5 by 7 block font for lettering painted into textures (adverts, signs). Upper-case letters, digits
// and a few marks; anything else is a space.
namespace pixel_font {
// Paints text with its bottom-left corner at (x, y), each font pixel `scale` texels square.
void Draw(platform::Texture& tex, const std::string& text, int x, int y, int scale, const platform::Color& c);
// Width in texels of the text at a scale.
int Width(const std::string& text, int scale);
// Paints text centred on (cx, y).
void DrawCentred(platform::Texture& tex, const std::string& text, int cx, int y, int scale,
                 const platform::Color& c);
}  // namespace pixel_font
