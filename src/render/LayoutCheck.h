#pragma once
#include <string>
#include <vector>

#include "render/AdPainter.h"
#include "render/UiPainter.h"

namespace render {

// What a player would trip over in the interface drawn this frame: a button they must press under a
// banner, a text that does not fit its box, a screen with more than one BACK. One line per fault.
std::vector<std::string> FindLayoutProblems(const UiPainter& painter, const AdLayout& ads);

}  // namespace render
