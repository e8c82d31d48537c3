#pragma once
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"

class LoadingManager;

// The game's scenes by name, each assembled by its builder.
namespace scenes {

inline const char* const kSplash = "Splash";
inline const char* const kMainMenu = "MainMenu";
inline const char* const kStunts = "Gameplay_Stunts";
inline const char* const kParking = "Gameplay_Parking";
inline const char* const kCity = "Gameplay_City";
// The scenery showcase, opened from the menu's welcome panel.
inline const char* const kDemo = "DemoScene";

void RegisterGameScenes(platform::Engine& engine);

void BuildSplashScene();
void BuildMainMenuScene();
void BuildStuntsScene();
void BuildParkingScene();
void BuildCityScene();
void BuildDemoScene();

// The loading screen every menu and gameplay scene carries: a full-screen panel (hidden) with the bar,
// the dots and the manager. Built on its own canvas drawn above the scene's other screens.
LoadingManager* BuildLoadingScreen();

// The run-long car catalogue, built on first use. False when the content does not load: the bad file and
// field are logged, an error screen is built in its place, and the caller must not build its scene.
bool EnsureCatalogue();

// Objects that live for the whole run (ad manager and other services, the catalogue holder). Later calls
// do nothing.
void BuildKeptObjects();
// The same without the catalogue, which is left to the first scene that needs it: what the splash builds.
void BuildKeptServices();

}  // namespace scenes
