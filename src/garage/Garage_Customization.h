#pragma once
#include <cstdint>
#include <vector>

#include "garage/GarageData.h"
#include "platform/Audio.h"
#include "platform/AudioClip.h"
#include "platform/Component.h"
#include "platform/Graphics.h"
#include "platform/Object.h"
#include "platform/UI.h"

class CameraPathAnimator;

// The garage's shared controller: tick lists, price labels, sounds, tyre resources, the car panel's
// icon and class star, the menu's camera fly-throughs and a per-frame copy of both balances.
class Garage_Customization : public platform::Component {
public:
    static Garage_Customization* instance;

    GarageDataPtr garageData;
    platform::Color CustomizationBtn_ImgEnabledColor{1, 1, 1, 1};
    platform::Color CustomizationBtn_ImgDisabledColor{1, 1, 1, 0.35f};
    platform::Color CustomizationBtn_TxtEnabledColor{1, 1, 1, 1};
    platform::Color CustomizationBtn_TxtDisabledColor{0.6f, 0.6f, 0.6f, 1};
    std::vector<platform::Ref<CameraPathAnimator>> AnimationPaths;
    std::int32_t currentAnimIndex = 0;
    std::int32_t previousAnimIndex = 0;
    using Ticks = std::vector<platform::Ref<platform::Image>>;
    Ticks AllVisualsBtn_Tick, AllColorBtn_Tick, AllRimColorBtn_Tick, AllRimsBtn_Tick, AllTiresBtn_Tick,
        AllSpoilerBtn_Tick, AllSkooperBtn_Tick;
    std::vector<platform::Ref<platform::GameObject>> VehicleButtonTicks;
    std::vector<platform::Ref<platform::GameObject>> TireWidthSelections;
    platform::Ref<platform::Image> VehicleIcon, StarIcon;
    std::vector<platform::SpritePtr> Stars;  // 0 class C, 1 class B, 2 class A
    platform::Ref<platform::Slider> TireWidthSlider;
    platform::Ref<platform::Text> ShowColorsPrice_Txt, ShowVinylsPrice_Txt, ShowRimsPrice_Txt,
        ShowTirePrice_Txt, ShowSpoilersPrice_Txt, ShowSkoopersPrice_Txt;
    platform::Ref<platform::AudioSource> BtnClick_ASouce;
    platform::AudioClipPtr BtnClick_Clip, BtnClickBack_Clip;
    platform::Ref<platform::AudioSource> SaveDataAudio;  // played after every record save
    platform::Ref<platform::AudioSource> NotEnoughCashAudio;
    std::int32_t TotalCash = 0;
    std::int32_t TotalDiamond = 0;
    bool WheelIsChanged = false;
    bool WidthIsChanged = false;
    platform::MaterialPtr tireMaterial;  // shared by all cars
    std::vector<platform::TexturePtr> TireTextures;
    std::vector<platform::TexturePtr> TireNormalMap;

    void PaintPanel_ApplyPaint(const std::string& value);
    void RimsPanel_ApplyRimPaint(const std::string& value);

    void ApplyColorTickImage(int index) { ShowOnly(AllColorBtn_Tick, index); }
    void ApplyRimColorTickImage(int index) { ShowOnly(AllRimColorBtn_Tick, index); }
    void ApplyVisualsTickImage(int index) { ShowOnly(AllVisualsBtn_Tick, index); }
    void ApplyRimsTickImage(int index) { ShowOnly(AllRimsBtn_Tick, index); }
    void ApplyTiresTickImage(int index) { ShowOnly(AllTiresBtn_Tick, index); }
    void ApplySpoilerTickImage(int index) { ShowOnly(AllSpoilerBtn_Tick, index); }
    void ApplySkooperTickImage(int index) { ShowOnly(AllSkooperBtn_Tick, index); }

    void CheckColorTick();
    void CheckRimColorTick();
    void CheckVisualsTick();
    void CheckRimsTick();
    void CheckTiresTick();
    void CheckSpoilerTick();
    void CheckSkooperTick();
    void CheckTireWidthSelection();

    void DiableAllVehicleButtonTicks();
    void ApplyDefaultVehicleButtonTick();
    void ApplyVehicleButtonTick(int index);

    void PlayCamAnimation();
    void StopCamAnimation();

    // The garage click (item buttons) and the back click.
    void PlayClick();
    void PlayBackClick();

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Hides every tick of the list, then shows tick index (none when index is outside the list).
    static void ShowOnly(const Ticks& ticks, int index);
    static void HideAll(const Ticks& ticks);
};
