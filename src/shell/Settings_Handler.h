#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UI.h"
#include "profile/ProfileKeys.h"

// The settings screen: four volumes on the mixer, a quality choice, two label-only choices and the
// driving control scheme. Every choice is stored in the profile and applied at once; all of them are
// loaded and applied again on the component's first frame.
class Settings_Handler : public platform::Component {
public:
    static Settings_Handler* instance;

    // Quietest level a volume reaches on the mixer: a slider at 0 would otherwise ask for -inf dB.
    static constexpr float kMinDecibels = -80.0f;
    static const platform::Color kSelectedTint;
    static const platform::Color kIdleTint;

    platform::Ref<platform::Slider> GeneralVol_Slider, MusicVol_Sider, DrivingVol_Slider, SfxVol_Sider;
    platform::Ref<platform::Text> GraphicsQuality_Text, Shadows_Text, Antialiacing_Text;
    int CurrentQuality = 0;
    int CurrentShadows = 0;
    int CurrentAliacing = 0;
    platform::Ref<platform::Image> arrows_img, steering_img, tilt_img;
    platform::Ref<platform::Image> arrows_imgAnim, steering_imgAnim, tilt_imgAnim;
    // The scheme buttons: the tilt choice is offered only while the machine has a tilt sensor.
    platform::Ref<platform::GameObject> arrows_btn, steering_btn, tilt_btn;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetVolume_General(float sliderValue);
    void SetVolume_Music(float sliderValue);
    void SetVolume_Driving(float sliderValue);
    void SetVolume_Sfx(float sliderValue);
    void SetQuality();
    void SetAntialiacing();
    void SetShadowSettings();
    void SetArrowControls();
    void SetSteeringControls();
    void SetTiltControls();
    void CheckAllSettings();

    // 20 x log10(value), floored at kMinDecibels (0, negatives and NaN give the floor).
    static float ToDecibels(float sliderValue);

private:
    struct Scheme {
        const char* flag;
        int mode;
        platform::Ref<platform::Image> img;
        platform::Ref<platform::Image> anim;
    };
    Scheme Arrows() const { return {ProfileKeys::Arrows, 0, arrows_img, arrows_imgAnim}; }
    Scheme SteeringWheel() const { return {ProfileKeys::Steering, 2, steering_img, steering_imgAnim}; }
    Scheme TiltScheme() const { return {ProfileKeys::Tilt, 1, tilt_img, tilt_imgAnim}; }

    void SetVolume(const char* key, float sliderValue);
    void SelectScheme(const Scheme& x, const Scheme& y, const Scheme& z);
    void ShowLoadedScheme(const Scheme& x, const Scheme& y, const Scheme& z);
    void ShowTiltChoice();
    void DropTiltWithoutSensor();
    bool ApplyQuality(int choice);
    void ApplyAntialiacing(int choice);
    static void SetLabel(const platform::Ref<platform::Text>& label, const char* text);
    static void PlayTween(const platform::Ref<platform::Image>& part, const char* id);
    static void Tint(const platform::Ref<platform::Image>& img, const platform::Color& c);
};
