#pragma once
#include "render/Font.h"
#include "render/UiDrawList.h"

namespace render {

// Draws the toast on screen, if any: a dark pill with white text near the top or bottom edge,
// fading out over its last quarter second.
void PaintToast(UiDrawList& list, Font& font, int width, int height);

}  // namespace render
