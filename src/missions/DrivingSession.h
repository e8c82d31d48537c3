#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Object.h"
#include "platform/Routine.h"
#include "platform/Tween.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleController.h"

// What the controllers of the three driving scenes (the city, the stunt and the parking levels) do alike:
// the pause screen, leaving through the loading screen, the result screen's exit with its advert, the
// opening cinematic view and the engine-start button. Each controller keeps its own buttons' names and
// events and calls these in its own order.
class DrivingSession {
public:
    // Freezes game time and sound under the pause screen, with the driving controls hidden; and back.
    static void Pause(platform::GameObject* pauseScreen, platform::GameObject* controls);
    static void Resume(platform::GameObject* pauseScreen, platform::GameObject* controls);

    // The scene change through the loading screen; a scene without one changes at once, unfrozen.
    static void LoadThroughLoadingScreen(const std::string& scene);
    // Leaving the level for another scene: the loading screen, with the sound unpaused.
    static void LeaveFor(const std::string& scene);
    static void ShowInterstitial();
    // Off the result screen: the celebration put away, its sounds stopped, the level's music back on,
    // then an interstitial.
    static void LeaveResultScreen(platform::GameObject* victoryEffects,
                                  std::initializer_list<platform::AudioSource*> sounds,
                                  platform::AudioSource* gameplayMusic);

    // The spawned car's controller, or null (with an error) when the car has none.
    static platform::VehicleController* ControllerOf(platform::GameObject* car);
    // The opening cinematic view; occlusion culling goes off after `seconds`.
    static platform::Routine CinematicView(platform::Ref<platform::VehicleCamera> camera, float seconds);
    // The engine-start button: driving controls on, the button gone, the engine on and the camera back
    // from the cinematic view.
    static void StartEngine(platform::GameObject* controls, platform::GameObject* engineButton,
                            platform::VehicleController* car, platform::VehicleCamera* camera);

    // Restarts every tween under parent, gathered into the controller's own list for the while.
    static void RestartTweens(platform::GameObject* parent,
                              std::vector<platform::Ref<platform::Tween>>& list);
};
