#pragma once
#include "platform/Component.h"

// The full-screen "loading advert" cover. The ad manager only ever shows it, so it hides itself after
// a short while of real time (an advert may pause the game).
class AdLoadingOverlay : public platform::Component {
public:
    double showSeconds = 2.0;

    void OnEnable() override;
    void Update() override;

private:
    double shownAt_ = 0;
};
