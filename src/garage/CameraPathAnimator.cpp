/*
 * Moves the target at constant speed round a closed path, with a segment from the last point back
 * to the first. Each Update adds to the distance travelled and turns it into a position.
 */
#include "garage/CameraPathAnimator.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

using namespace platform;

void CameraPathAnimator::OnEnable() {
    if (playOnStart) {
        isPlaying = true;
        travelled_ = 0;
    }
}

void CameraPathAnimator::Update() {
    if (!isPlaying || !target || points.size() < 2) return;
    travelled_ += speed * static_cast<float>(Time::deltaTime());
    // Walk the closed loop of segments to the point travelled_ metres along it.
    float total = 0;
    for (size_t i = 0; i < points.size(); ++i)
        total += math::Distance(points[i], points[(i + 1) % points.size()]);
    // Points that all coincide give a zero length, which fmod can't divide by.
    if (total <= 0) return;
    // On a 10 metre loop, 23 metres travelled gives 3.
    float d = std::fmod(travelled_, total);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& a = points[i];
        const Vec3& b = points[(i + 1) % points.size()];
        const float len = math::Distance(a, b);
        // The last segment takes whatever is left, so rounding in the sums can't skip the move.
        if (d <= len || i + 1 == points.size()) {
            const float t = len > 0 ? d / len : 0;
            target->transform().SetPosition(a + (b - a) * t);
            target->transform().LookAt(lookAt);
            return;
        }
        d -= len;
    }
}
