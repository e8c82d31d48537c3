#pragma once
#include <vector>

#include "city/CityData.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"

namespace platform {
class LaneGraph;
}

// The city's moving people and cars, each drawn by one cheap merged mesh: traffic car templates in a
// few colours, pedestrians who shout and can be knocked down, police cars that wait for the chase,
// and what the player's car needs in the city (headlights, the slope camera).
class CityActors {
public:
    static std::vector<platform::Template> TrafficTemplates();
    // Men and women in turn, each with its shout and knock-down volume.
    static platform::Template PedestrianTemplate();
    static platform::Template RagdollTemplate();
    static platform::GameObject* PoliceCar(platform::GameObject* parent, const CityPlace& at,
                                           platform::LaneGraph* roads, int index);
    static std::vector<platform::AudioClipPtr> Shouts(bool female);
    // Headlights (off until the light button) and the slope camera on the spawned car.
    static void FitPlayerCar(platform::GameObject* car);
};
