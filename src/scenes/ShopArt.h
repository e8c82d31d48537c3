#pragma once
#include <string>

#include "platform/Graphics.h"

// Pictures on the shop's item buttons, drawn in code: a rim face by style and spoke count, a tyre with
// its tread, and side views of each spoiler and scoop size.
namespace shop_art {

platform::SpritePtr Rim(const std::string& style, int spokes);
platform::SpritePtr Tyre(const platform::TexturePtr& tread);
platform::SpritePtr Spoiler(int level);
platform::SpritePtr Scoop(int level);

}  // namespace shop_art
