#include "garage/ColorLerp_WithTime.h"

#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

void ColorLerp_WithTime::Start() {
    started_ = true;
    StartRoutine(Cycle());
}

void ColorLerp_WithTime::OnEnable() {
    if (started_) StartRoutine(Cycle());
}

void ColorLerp_WithTime::Paint(const Color& c) {
    for (auto& t : ToChangeColors)
        if (t) t->color = c;
}

Routine ColorLerp_WithTime::Cycle() {
    co_await WaitSeconds{0.5};
    if (Colors.empty()) co_return;
    const int count = static_cast<int>(Colors.size());
    currentcolor = Colors[static_cast<size_t>(Random::Range(0, count))];
    Paint(currentcolor);
    bool distinct = false;
    for (const Color& c : Colors) distinct = distinct || !(c == Colors.front());
    // With no second colour to move to, keep the one there is instead of drawing forever.
    if (!distinct) co_return;
    while (true) {
        while (nextcolor == currentcolor) nextcolor = Colors[static_cast<size_t>(Random::Range(0, count))];
        for (float t = 0; t < lerpTime; t += static_cast<float>(Time::deltaTime())) {
            Paint(Color::Lerp(currentcolor, nextcolor, t / lerpTime));
            co_await NextFrame{};
        }
        if (lerpTime <= 0) {  // no blend time: jump, but still one colour per frame
            Paint(nextcolor);
            co_await NextFrame{};
        }
        currentcolor = nextcolor;
    }
}
