#pragma once
#include "platform/Component.h"

// The showcase's close button: quits the game.
class closedemo : public platform::Component {
public:
    void CloseDemo();
};
