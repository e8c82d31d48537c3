#pragma once
#include <vector>

#include "garage/WheelModel.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

class VehicleDataManager;
namespace platform {
class VehicleController;
}

// Puts copies of a wheel model on every wheel of a car, the way the saved look is applied: the old
// visuals are hidden, right-hand copies mirrored, the physics radius follows the model, and each rim is
// scaled to the given width level.
namespace wheel_fitting {

void Fit(platform::VehicleController& car, const WheelModel& model, VehicleDataManager& manager,
         int widthLevel);
// Shows the width level's tyre and rim scale on every copy (a level outside 0 to 3 leaves the scale).
void ShowWidth(VehicleDataManager& manager, int widthLevel);

}  // namespace wheel_fitting
