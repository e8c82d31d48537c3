/*
 * Swings a hinged part between its closed and open rotations, one limited step per Update.
 * OpenDoor starts the swing and wakes the Update hook; Update turns the part until it arrives,
 * flips isOpened and then idles the hook again.
 */
#include "garage/Door.h"

#include "platform/Engine.h"

using namespace platform;

void Door::OpenDoor() {
    isButtonPressed = true;
    SetHooksIdle(kUpdateHook, false);
    if (doorSound) {
        // isOpened still names the state being left, so an open part plays the closing clip.
        const AudioClipPtr& clip = isOpened ? doorClose : doorOpen;
        if (clip) doorSound->PlayOneShot(clip);
    }
}

namespace {
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    // Opposite quaternions describe the same rotation, hence the absolute value; the clamp keeps
    // rounding from pushing acos out of its domain.
    const float d = glm::clamp(std::fabs(glm::dot(from, to)), 0.0f, 1.0f);
    const float angle = 2.0f * std::acos(d) * math::kRad2Deg;
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    // With 45 degrees to go and a step of 6, this turns 6/45 of the way.
    return glm::slerp(from, to, maxDegrees / angle);
}
}  // namespace

bool Door::Arrived() const {
    const Vec3 e = door->transform().localEulerAngles();
    const float angles[3] = {e.x, e.y, e.z};
    const bool flags[3] = {RotateOnAngleX, RotateOnAngleY, RotateOnAngleZ};
    const float closed[3] = {initialAngleX, initialAngleY, initialAngleZ};
    const float open[3] = {rotationAngleX, rotationAngleY, rotationAngleZ};
    for (int i = 0; i < 3; ++i) {
        if (!flags[i]) continue;
        // Adding 360 to both sides rounds away tiny differences near zero. Only the first flagged
        // axis is compared.
        if (isOpened) return angles[i] + 360.0f == closed[i] + 360.0f;
        if (open[i] >= 0) return angles[i] + 360.0f == open[i] + 360.0f;
        // Angles read back as 0 to 360, so an open angle of -45 is met at 315.
        return angles[i] == open[i] + 360.0f;
    }
    return false;
}

void Door::Update() {
    if (!isButtonPressed) {
        SetHooksIdle(kUpdateHook, true);  // shut or open, at rest until the next press
        return;
    }
    if (!door) return;
    Transform& t = door->transform();
    const float dt = static_cast<float>(Time::deltaTime());
    const Quat target = isOpened ? math::Euler(initialAngleX, initialAngleY, initialAngleZ)
                                 : math::Euler(rotationAngleX, rotationAngleY, rotationAngleZ);
    t.SetLocalRotation(RotateTowards(t.localRotation(), target, (isOpened ? 250.0f : 300.0f) * dt));
    // Euler angles read back from a rotation are rarely bit-exact, so reaching the target rotation counts
    // too.
    if (Arrived() || t.localRotation() == target) {
        isButtonPressed = false;
        isOpened = !isOpened;
    }
}
