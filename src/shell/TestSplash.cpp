/*
 * On start loads one scene: mainMenu wins over Gameplay, Gameplay over Stunts; no flag loads
 * nothing.
 */
#include "shell/TestSplash.h"

#include "platform/Engine.h"
#include "scenes/GameScenes.h"

using namespace platform;

void TestSplash::Start() {
    if (mainMenu)
        SceneManager::LoadScene(scenes::kMainMenu);
    else if (Gameplay)
        SceneManager::LoadScene(scenes::kCity);
    else if (Stunts)
        SceneManager::LoadScene(scenes::kStunts);
}
