#pragma once
#include "platform/Component.h"

// A level or the city being driven pauses when the game goes to the background (the window loses focus), so
// the player comes back to the pause screen rather than to a crash.
class PauseOnFocusLoss : public platform::Component {
public:
    void OnApplicationFocus(bool focused) override;
};
