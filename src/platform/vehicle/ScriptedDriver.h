#pragma once
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/vehicle/VehicleInput.h"

namespace platform {

// Drives the controller on its object from a script: a function of the physics-step index, or a list of
// records (a replay). The controller asks it at the start of each physics step, so step i applies
// exactly record i. After the list ends the car brakes, or holds the last record unless `stopAtEnd`.
class ScriptedDriver : public Component {
public:
    std::function<VehicleInput(int step)> script;
    std::vector<VehicleInput> records;
    bool stopAtEnd = true;

    int step() const { return step_; }
    VehicleInput Next();
    void OnEnable() override;
    void OnDisable() override;

private:
    int step_ = 0;
};

// Records the input record the controller on its object applies at each physics step.
class InputRecorder : public Component {
public:
    std::vector<VehicleInput> records;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
