#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/GameObject.h"
#include "platform/Graphics.h"

// A wheel model of the catalogue: a builder for the object tree copied onto each wheel of a car, with a
// run-time identity (what a save file writes for a referenced wheel).
class WheelModel {
public:
    WheelModel(std::string name, platform::Template build);

    // The rim's look, for the shop's picture of it.
    std::string style = "spoke";
    int spokes = 5;

    const std::string& name() const { return name_; }
    const platform::Template& build() const { return build_; }
    std::int32_t instanceID() const { return instanceID_; }
    // Combined renderer bounds of the model as built, at the origin. Measured once: the model never changes.
    const platform::Bounds& bounds() const;

private:
    std::string name_;
    platform::Template build_;
    std::int32_t instanceID_;
    mutable bool measured_ = false;
    mutable platform::Bounds bounds_;
};

using WheelModelPtr = std::shared_ptr<const WheelModel>;
