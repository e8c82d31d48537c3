#include "shell/TestSplash.h"

#include "platform/Engine.h"

using namespace platform;

void TestSplash::Start() {
    if (mainMenu)
        SceneManager::LoadScene("MainMenu");
    else if (Gameplay)
        SceneManager::LoadScene("Gameplay_City");
    else if (Stunts)
        SceneManager::LoadScene("Gameplay_Stunts");
}
