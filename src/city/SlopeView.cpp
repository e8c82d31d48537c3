/*
 * Gives its object a disabled camera at start, unless it already has one, which is left untouched.
 */
#include "city/SlopeView.h"

#include "platform/GameObject.h"
#include "platform/Graphics.h"

using namespace platform;

void SlopeView::Start() {
    if (gameObject()->GetComponent<Camera>()) return;
    auto* cam = gameObject()->AddComponent<Camera>();
    cam->farClipPlane = farClipPlane;
    cam->fieldOfView = 62;
    cam->SetEnabled(false);
}
