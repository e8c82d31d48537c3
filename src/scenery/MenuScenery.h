#pragma once
#include "platform/GameObject.h"

// The main menu's backdrop behind the showroom: a turning billboard of the game's adverts, a sign, a
// crane and wind turbines in the dark beyond. Stored as a packaged environment and loaded when the
// menu starts.
class MenuScenery {
public:
    static const char* const kEnvironmentPath;
    // Places the loader of the backdrop in the scene (storing the environment on first use).
    static platform::GameObject* Place();
    static platform::GameObject* BuildBackdrop();
};
