#pragma once
#include <cstdint>
#include <vector>

#include "platform/Math.h"
#include "platform/vehicle/VehicleInput.h"

// Where the car was after one fixed step.
struct GhostPose {
    platform::Vec3 position{0, 0, 0};
    platform::Quat rotation{1, 0, 0, 0};
};

// One finished run of a course: the car's pose and the input it applied at every fixed step from the
// engine start to the finish, and the step at which each gate was passed. Runs are compared by their
// step count, so the fastest is the one with the fewest steps.
struct GhostRecord {
    enum class Mode : std::uint8_t { Stunts = 0, MegaRamps = 1 };
    Mode mode = Mode::Stunts;
    int course = 0;
    int car = 0;
    float stepSeconds = 0.02f;
    std::vector<GhostPose> poses;
    std::vector<platform::VehicleInput> inputs;  // one per pose
    std::vector<int> gateSteps;                  // per gate: the number of steps driven when it was passed

    int steps() const { return static_cast<int>(poses.size()); }
    double seconds() const { return steps() * static_cast<double>(stepSeconds); }
    bool SameRunAs(const GhostRecord& o) const {
        return mode == o.mode && course == o.course && car == o.car && stepSeconds == o.stepSeconds;
    }
};
