/*
 * Hands the button's call straight on to the application's quit.
 */
#include "scenery/closedemo.h"

#include "platform/Engine.h"

void closedemo::CloseDemo() {
    platform::Application::Quit();
}
