#include "garage/WheelModel.h"

#include "platform/Engine.h"

using namespace platform;

namespace {
std::int32_t NextInstanceID() {
    static std::int32_t next = 0;
    return ++next;
}
}  // namespace

WheelModel::WheelModel(std::string name, Template build)
    : name_(std::move(name)), build_(std::move(build)), instanceID_(NextInstanceID()) {}

const Bounds& WheelModel::bounds() const {
    if (measured_) return bounds_;
    measured_ = true;
    if (!build_ || !Engine::HasInstance()) return bounds_;
    // Built loose at the origin only to be measured; destroyed at the end of the frame, before drawing.
    GameObject* probe = GameObject::Instantiate(build_, Vec3(0, 0, 0), Quat(1, 0, 0, 0));
    if (!probe) return bounds_;
    bounds_ = CombinedRendererBounds(probe);
    GameObject::Destroy(probe);
    return bounds_;
}
