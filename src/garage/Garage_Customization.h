#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/UI.h"

// The garage's shared controller. Here: the pieces a car's switch-on uses (width slider, tyre resources).
class Garage_Customization : public platform::Component {
public:
    static Garage_Customization* instance;

    platform::Ref<platform::Slider> TireWidthSlider;
    platform::MaterialPtr tireMaterial;  // shared by all cars
    std::vector<platform::TexturePtr> TireTextures;
    std::vector<platform::TexturePtr> TireNormalMap;

    void OnEnable() override;
    void OnDestroy() override;
};
