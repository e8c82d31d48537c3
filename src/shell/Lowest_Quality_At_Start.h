#pragma once
#include "platform/Component.h"

// Puts the graphics to the lowest level on enable, with the level-of-detail limits of the three
// lowest levels set on the way down.
class Lowest_Quality_At_Start : public platform::Component {
public:
    // Levels 2, 1, 0 get level-of-detail limits 0, 1, 2; the game is left at level 0.
    static void SetUpLevelsOfDetail();
    void OnEnable() override;
};
