/*
 * Holds the part's two end rotations, its sounds and the state of the current swing.
 */
#pragma once
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Object.h"

// One hinged part (door, bonnet, boot) that a garage button swings open and shut.
class Door : public platform::Component {
public:
    platform::Ref<platform::GameObject> door;
    // Changes only on arrival, so a second press in mid-swing does not reverse the part.
    bool isOpened = false;
    platform::AudioClipPtr doorOpen, doorClose;
    platform::Ref<platform::AudioSource> doorSound;
    bool isButtonPressed = false;
    bool RotateOnAngleX = false, RotateOnAngleY = true, RotateOnAngleZ = false;
    // In degrees. All three angles enter the target rotation; the RotateOn flags only choose which
    // axis is tested for arrival.
    float initialAngleX = 0, initialAngleY = 0, initialAngleZ = 0;
    float rotationAngleX = 0, rotationAngleY = 45, rotationAngleZ = 0;

    void OpenDoor();
    void Update() override;

private:
    bool Arrived() const;
};
