#pragma once
#include <set>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Object.h"

// Stops drawing the many small movers of the city (traffic, pedestrians) beyond a distance from the
// camera. It only turns back on what it turned off itself, so a renderer another component hid (a
// broken prop) stays hidden.
class DistanceCuller : public platform::Component {
public:
    struct Group {
        platform::Ref<platform::GameObject> root;
        float distance = 150;
    };
    std::vector<Group> groups;
    float interval = 0.25f;  // seconds of real time between passes

    int culledCount() const { return static_cast<int>(culled_.size()); }
    void Pass();
    void LateUpdate() override;

private:
    std::set<const platform::MeshRenderer*> culled_;
    double nextPass_ = 0;
};
