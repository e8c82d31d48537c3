#pragma once
#include "platform/Component.h"

// Developer shortcut: jumps straight into the first flagged scene.
class TestSplash : public platform::Component {
public:
    bool mainMenu = false;
    bool Gameplay = false;
    bool Stunts = false;

    void Start() override;
};
