#pragma once
#include "missions/CourseData.h"
#include "platform/GameObject.h"

// Places a course's driving helpers under its root: the direction arrow, the slope-camera volumes,
// covered tunnels with their reverb zones and the one-shot checkpoints.
class CourseHelpersBuilder {
public:
    static void Build(platform::GameObject* root, const CourseHelpers& helpers);
};
