#pragma once
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"

// Plays one background track, picked at random once per scene start.
class Music_Handler : public platform::Component {
public:
    platform::Ref<platform::AudioSource> Music;
    std::vector<platform::AudioClipPtr> Music_Clips;

    void Start() override;
};
