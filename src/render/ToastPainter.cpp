/*
 * Lays out and draws the current toast in window pixels: it sizes a box around the measured text,
 * sets it near the chosen edge, then draws the box and the text over it.
 */
#include "render/ToastPainter.h"

#include <algorithm>

#include "platform/Toast.h"
#include "render/UiPainter.h"

using namespace platform;

namespace render {

void PaintToast(UiDrawList& list, Font& font, int width, int height) {
    std::optional<ToastView> t = Toast::Current();
    if (!t || t->text.empty() || !font.loaded()) return;
    CanvasScaler s = CanvasScaler::ForWindow(width, height);
    // Full opacity until 0.25 s remain, then a linear fade: 0.1 s left gives 0.4. Box and text
    // share it, so they vanish together.
    float alpha = float(std::clamp(t->secondsLeft / 0.25, 0.0, 1.0));
    float size = 30 * s.scale, padX = 28 * s.scale, padY = 14 * s.scale;
    // One line when it fits in 80 % of the window; longer texts wrap inside that width.
    float maxW = width * 0.8f;
    float lineW = font.MeasureLine(t->text, size);
    bool wrap = lineW > maxW;
    float textW = wrap ? maxW : lineW;
    int lines = wrap ? int(font.WrapLines(t->text, size, maxW, true).size()) : 1;
    float boxW = textW + 2 * padX, boxH = font.LineHeight(size) * lines + 2 * padY;
    float cx = width * 0.5f;
    float margin = 60 * s.scale;
    // Pixel y grows upwards from the bottom, so a top toast subtracts its own height.
    float y0 = t->position == ToastPosition::Top ? height - margin - boxH : margin;
    Rect box{{cx - boxW / 2, y0}, {cx + boxW / 2, y0 + boxH}};
    list.Quad(box, {0.05f, 0.05f, 0.07f, 0.82f * alpha});
    font.Draw(list, t->text, size, {{box.min.x + padX, box.min.y}, {box.max.x - padX, box.max.y}},
              TextAnchor::MiddleCenter, {1, 1, 1, alpha}, wrap);
}

}  // namespace render
