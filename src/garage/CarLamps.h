#pragma once
#include "platform/Component.h"
#include "platform/Graphics.h"

// The car's head and tail lamps: each car has its own lamp materials, so switching one car's lights
// on makes only its lamps glow.
class CarLamps : public platform::Component {
public:
    platform::MaterialPtr headLamps;
    platform::MaterialPtr tailLamps;

    void SetLit(bool lit);
    bool lit() const { return lit_; }

private:
    bool lit_ = false;
};
