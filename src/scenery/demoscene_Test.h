#pragma once
#include "platform/Component.h"

// The showcase's next button: straight back to the main menu, without the loading screen.
class demoscene_Test : public platform::Component {
public:
    void Next_Scene();
};
