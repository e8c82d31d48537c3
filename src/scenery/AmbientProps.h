#pragma once
#include <string>

#include "platform/AudioClip.h"
#include "platform/GameObject.h"

class City_Optimisation;
class PlayAudio;

// The scenery's moving props, each a few shared meshes: cranes, wind turbines, the drifting clouds, a blimp,
// a sign that turns with the car, a spinning advert cube, sound zones and zones that show a block only while
// the car is near.
class AmbientProps {
public:
    static platform::GameObject* Crane(platform::GameObject* parent, const platform::Vec3& at, float yaw,
                                       float speed);
    // The rotor faces along the turbine's x axis.
    static platform::GameObject* WindTurbine(platform::GameObject* parent, const platform::Vec3& at,
                                             float yaw);
    // The sky whose clouds drift round, turning at speed degrees a second.
    static platform::GameObject* DriftingSky(platform::GameObject* parent, float speed);
    static platform::GameObject* Blimp(platform::GameObject* parent, const platform::Vec3& at,
                                       const platform::Vec3& drift);
    static platform::GameObject* TurningSign(platform::GameObject* parent, const platform::Vec3& at);
    static platform::GameObject* AdvertCube(platform::GameObject* parent, const platform::Vec3& at,
                                            int advert);
    static PlayAudio* SoundZone(platform::GameObject* parent, const std::string& name,
                                const platform::Vec3& at, const platform::Vec3& size,
                                platform::AudioClipPtr clip);
    // A zone round `block`: the block is hidden until the player's car drives in.
    static City_Optimisation* ShowNear(platform::GameObject* parent, platform::GameObject* block,
                                       const platform::Vec3& at, const platform::Vec3& size);
};
