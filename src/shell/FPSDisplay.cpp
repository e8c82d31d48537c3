#include "shell/FPSDisplay.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

void FPSDisplay::Start() {
    display_Text = gameObject()->GetComponent<Text>();
}

void FPSDisplay::Update() {
    double seconds = Time::realtimeSinceStartup();
    // Before any real time has passed there is no rate yet (and the division would not be a number).
    double rate = seconds > 0 ? double(Time::frameCount()) / seconds : 0.0;
    rate = std::min(rate, double(std::numeric_limits<int>::max()));
    avgFrameRate = static_cast<int>(std::floor(rate));
    if (Text* t = display_Text.get()) t->text = std::to_string(avgFrameRate) + " FPS";
}
