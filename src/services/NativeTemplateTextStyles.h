#pragma once
#include <cstdint>

#include "platform/Math.h"

// Style of the network's ready-made native templates; kept for the panel designers, unused by code.
enum class NativeTemplateFontStyle { Normal, Bold, Italic, Monospace };

struct NativeTemplateTextStyles {
    platform::Color BackgroundColor;
    platform::Color FontColor;
    int32_t FontSize = 0;
    NativeTemplateFontStyle Style = NativeTemplateFontStyle::Normal;
};
