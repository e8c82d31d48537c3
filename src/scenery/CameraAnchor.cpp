/*
 * Copies the main camera's x and z onto the object after each frame's updates, keeping its own
 * height.
 */
#include "scenery/CameraAnchor.h"

#include "platform/GameObject.h"
#include "platform/Graphics.h"

using namespace platform;

void CameraAnchor::LateUpdate() {
    if (Camera* cam = Camera::main()) {
        const Vec3 p = cam->transform().position();
        transform().SetPosition(Vec3(p.x, transform().position().y, p.z));
    }
}
