/*
 * Polls the key each frame and acts on release, not press.
 */
#include "shell/ExitScript.h"

#include "platform/Engine.h"
#include "platform/Input.h"

using namespace platform;

void ExitScript::Update() {
    if (Input::GetKeyUp(KeyCode::Escape)) Application::Quit();
}
