/*
 * Loads the main menu scene directly when the button calls it.
 */
#include "scenery/demoscene_Test.h"

#include "platform/Engine.h"
#include "scenes/GameScenes.h"

void demoscene_Test::Next_Scene() {
    platform::SceneManager::LoadScene(scenes::kMainMenu);
}
