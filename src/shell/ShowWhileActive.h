#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// Keeps `target` shown exactly while `source` is active: the garage's own BACK gives way to the BACK of
// whichever sub-screen is open, so a screen never offers two.
class ShowWhileActive : public platform::Component {
public:
    platform::Ref<platform::GameObject> target, source;
    // Screens with a BACK of their own: while any is open, target stays hidden.
    std::vector<platform::Ref<platform::GameObject>> unless;

    void LateUpdate() override;
};
