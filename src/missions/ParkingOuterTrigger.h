#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/physics/Collider.h"

// The bay. The car counts as in it once every wheel stands inside the bay's box, and as out again as soon
// as one wheel leaves it or the car's last collider does: the gauge runs only for a car wholly parked.
// Needs a trigger BoxCollider on the same object.
class ParkingOuterTrigger : public platform::Component {
public:
    bool carInside() const { return parked_; }
    // Whether a world point lies inside the bay's box.
    bool Contains(const platform::Vec3& world) const;

    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

private:
    bool WhollyInside(platform::Collider& other) const;
    void Check(platform::Collider& other);
    void Entering();
    void Leaving();
    void Touch(platform::Collider& other, bool on);
    std::vector<platform::Ref<platform::Collider>> touching_;  // the car's colliders overlapping the bay
    bool parked_ = false;
};
