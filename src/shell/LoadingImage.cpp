#include "shell/LoadingImage.h"

using namespace platform;

void LoadingImage::Start() {
    for (auto& d : Dots)
        if (d) d->SetActive(false);
    // With no dots the cycle would never wait; there is nothing to animate.
    if (!Dots.empty()) StartRoutine(Animate());
}

Routine LoadingImage::Animate() {
    while (true) {
        for (auto& d : Dots) {
            if (d) d->SetActive(true);
            co_await WaitSeconds{0.5};
        }
        for (auto& d : Dots)
            if (d) d->SetActive(false);
    }
}
