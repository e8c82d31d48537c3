#pragma once
#include "platform/Component.h"

// Keeps its object alive across every later scene change.
class DontDestroy : public platform::Component {
public:
    void Start() override;
};
