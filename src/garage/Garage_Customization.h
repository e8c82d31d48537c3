#pragma once
#include <vector>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The garage's shared controller. Here: the pieces a car's switch-on and a save use (width slider, save
// sound, tyre resources).
class Garage_Customization : public platform::Component {
public:
    static Garage_Customization* instance;

    platform::Ref<platform::Slider> TireWidthSlider;
    platform::Ref<platform::AudioSource> SaveDataAudio;  // played after every record save
    platform::MaterialPtr tireMaterial;                  // shared by all cars
    std::vector<platform::TexturePtr> TireTextures;
    std::vector<platform::TexturePtr> TireNormalMap;

    void OnEnable() override;
    void OnDestroy() override;
};
