/*
 * Ties each scene name to the function that builds it, so the engine can start a scene by its
 * name.
 */
#include "scenes/GameScenes.h"

namespace scenes {

void RegisterGameScenes(platform::Engine& engine) {
    engine.RegisterScene(kSplash, BuildSplashScene);
    engine.RegisterScene(kMainMenu, BuildMainMenuScene);
    engine.RegisterScene(kStunts, BuildStuntsScene);
    engine.RegisterScene(kParking, BuildParkingScene);
    engine.RegisterScene(kCity, BuildCityScene);
    engine.RegisterScene(kDemo, BuildDemoScene);
}

}  // namespace scenes
