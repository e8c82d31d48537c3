/*
 * Polls F5 every frame and picks the new screen mode from the one it finds, so no state is kept
 * here.
 */
#include "shell/FullScreenOption.h"

#include "platform/Input.h"
#include "platform/Quality.h"

using namespace platform;

void FullScreenOption::Update() {
    if (!Input::GetKeyDown(KeyCode::F5)) return;
    if (!Screen::fullScreen()) {
        Resolution r = Screen::currentResolution();
        Screen::SetResolution(r.width, r.height, true);
    } else {
        Screen::SetResolution(1280, 720, false);
    }
}
