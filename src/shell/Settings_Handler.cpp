/*
 * Turns the player's settings into stored profile values and live engine state. On a first run
 * Start seeds the profile, then CheckAllSettings reads the stored choices back and applies them.
 * Afterwards the slider and button handlers store each new choice under its key and update the
 * engine, the labels or both. The three control schemes share SelectScheme, which leaves exactly
 * one of their flags set, while Update reacts to a tilt sensor coming or going.
 */
#include "shell/Settings_Handler.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "profile/ProfileKeys.h"
#include "shell/MenuServices.h"

using namespace platform;

Settings_Handler* Settings_Handler::instance = nullptr;
const Color Settings_Handler::kSelectedTint{0, 1, 0, 1};
const Color Settings_Handler::kIdleTint{1, 1, 1, 1};

namespace {
const char* const kScale = "Scale";
const char* const kScaleIn = "ScaleIn";
const char* const kScaleOut = "ScaleOut";
// The next choice of a cycle of n; a stored value outside the cycle starts it again from 0.
int NextChoice(int current, int n) {
    // With n = 3, choice 1 leads to 2, 2 wraps to 0, and a stray 7 also gives 0.
    return current >= 0 && current < n ? (current + 1) % n : 0;
}
}  // namespace

float Settings_Handler::ToDecibels(float sliderValue) {
    // Written as a negated test so that NaN lands here too, along with zero and negatives, for
    // which the logarithm has no finite value.
    if (!(sliderValue > 0)) return kMinDecibels;
    // Converts linear amplitude to decibels: 1 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    // Very small values are held at kMinDecibels.
    const float db = 20.0f * std::log10(sliderValue);
    return db < kMinDecibels ? kMinDecibels : db;
}

void Settings_Handler::Update() {
    // A sensor can come and go while the game runs (a tablet docked, a pad with a gyro plugged in).
    if (!tilt_btn || tilt_btn->activeSelf() == Input::tiltSensorPresent()) return;
    ShowTiltChoice();
    // Losing the sensor while tilt is selected would leave the car without steering, so arrows
    // take over at once and the tilt flag is cleared.
    if (!Input::tiltSensorPresent() && PlayerPrefs::GetInt(ProfileKeys::Tilt) == 1) SetArrowControls();
}

void Settings_Handler::Start() {
    instance = this;
    ShowTiltChoice();
    // VolumeSet marks a profile that already has volumes. On a first run the sliders' initial
    // positions become the stored values, and this must come before CheckAllSettings, which reads
    // them back.
    if (!PlayerPrefs::HasKey(ProfileKeys::VolumeSet)) {
        const std::pair<const char*, Ref<Slider>> sliders[] = {{ProfileKeys::GeneralVol, GeneralVol_Slider},
                                                               {ProfileKeys::MusicVol, MusicVol_Sider},
                                                               {ProfileKeys::DrivingVol, DrivingVol_Slider},
                                                               {ProfileKeys::SfxVol, SfxVol_Sider}};
        for (const auto& [key, slider] : sliders)
            if (slider) PlayerPrefs::SetFloat(key, slider->value());
        PlayerPrefs::SetInt(ProfileKeys::VolumeSet, 1);
        // Gives a new profile its one selected scheme; CheckAllSettings then finds that flag set.
        SetArrowControls();
    }
    CheckAllSettings();
}

void Settings_Handler::OnDestroy() {
    // A later settings screen may already have replaced the pointer, so it is cleared only if it
    // is still ours.
    if (instance == this) instance = nullptr;
}

void Settings_Handler::SetVolume(const char* key, float sliderValue) {
    // The profile keeps the linear slider position, not decibels, so that CheckAllSettings can put
    // it straight back on the slider. The same key also names the mixer parameter, so renaming one
    // side breaks the other.
    PlayerPrefs::SetFloat(key, sliderValue);
    menu_services::SetMixerDecibels(key, ToDecibels(sliderValue));
}

void Settings_Handler::SetVolume_General(float v) {
    SetVolume(ProfileKeys::GeneralVol, v);
}
void Settings_Handler::SetVolume_Music(float v) {
    SetVolume(ProfileKeys::MusicVol, v);
}
void Settings_Handler::SetVolume_Driving(float v) {
    SetVolume(ProfileKeys::DrivingVol, v);
}
void Settings_Handler::SetVolume_Sfx(float v) {
    SetVolume(ProfileKeys::SfxVol, v);
}

void Settings_Handler::SetLabel(const Ref<Text>& label, const char* text) {
    if (label) label->text = text;
}

void Settings_Handler::PlayTween(const Ref<Image>& part, const char* id) {
    if (part) menu_services::RestartTweenById(part->gameObject(), id);
}

void Settings_Handler::Tint(const Ref<Image>& img, const Color& c) {
    if (img) img->color = c;
}

bool Settings_Handler::ApplyQuality(int choice) {
    static const struct {
        const char* label;
        int level;
    } kQuality[] = {{"High", 5}, {"Medium", 3}, {"Low", 1}};
    // An index outside the table changes neither label nor level and is reported as false. The
    // index is the stored choice, so reordering the rows would change what existing profiles mean.
    if (choice < 0 || choice > 2) return false;
    SetLabel(GraphicsQuality_Text, kQuality[choice].label);
    menu_services::SetQualityLevel(kQuality[choice].level);
    return true;
}

void Settings_Handler::SetQuality() {
    // Steps from the choice that CheckAllSettings loaded: High, Medium, Low, then High again.
    CurrentQuality = NextChoice(CurrentQuality, 3);
    if (GraphicsQuality_Text) menu_services::RestartTweenById(GraphicsQuality_Text->gameObject(), kScale);
    PlayerPrefs::SetInt(ProfileKeys::CurrentQuality, CurrentQuality);
    ApplyQuality(CurrentQuality);
}

void Settings_Handler::SetAntialiacing() {
    static const char* const kCycled[] = {"Disabled", "2x", "4x", "8x"};
    // NextChoice returns 0 to 3 here, which keeps the kCycled lookup in bounds. Its order must
    // match kSamples in ApplyAntialiacing, since one index selects both the label and the sample
    // count.
    CurrentAliacing = NextChoice(CurrentAliacing, 4);
    if (Antialiacing_Text) menu_services::RestartTweenById(Antialiacing_Text->gameObject(), kScale);
    PlayerPrefs::SetInt(ProfileKeys::CurrentAliacing, CurrentAliacing);
    SetLabel(Antialiacing_Text, kCycled[CurrentAliacing]);
    ApplyAntialiacing(CurrentAliacing);
}

void Settings_Handler::ApplyAntialiacing(int choice) {
    // The choice is the sample count of the label: off, 2x, 4x, 8x.
    static const int kSamples[] = {0, 2, 4, 8};
    // A stored value outside the table is ignored, leaving the current sampling as it is.
    if (choice >= 0 && choice <= 3) menu_services::SetAntiAliasing(kSamples[choice]);
}

void Settings_Handler::SetShadowSettings() {
    CurrentShadows = NextChoice(CurrentShadows, 2);
    if (Shadows_Text) menu_services::RestartTweenById(Shadows_Text->gameObject(), kScale);
    PlayerPrefs::SetInt(ProfileKeys::CurrentShadows, CurrentShadows);
    SetLabel(Shadows_Text, CurrentShadows == 1 ? "Enabled" : "Disabled");
}

void Settings_Handler::SetArrowControls() {
    // The first argument is the scheme to select; the other two are deselected.
    SelectScheme(Arrows(), SteeringWheel(), TiltScheme());
}
void Settings_Handler::SetSteeringControls() {
    SelectScheme(SteeringWheel(), Arrows(), TiltScheme());
}
void Settings_Handler::SetTiltControls() {
    SelectScheme(TiltScheme(), Arrows(), SteeringWheel());
}

// Makes x the active scheme and deselects y and z. The old flags of y and z decide which animation
// plays, so they are read before being cleared at the end.
void Settings_Handler::SelectScheme(const Scheme& x, const Scheme& y, const Scheme& z) {
    Tint(x.img, kSelectedTint);
    Tint(y.img, kIdleTint);
    Tint(z.img, kIdleTint);
    menu_services::SetMobileControlMode(x.mode);
    PlayerPrefs::SetInt(x.flag, 1);
    PlayTween(x.anim, kScaleOut);
    // Only the part that was selected before shrinks back.
    if (PlayerPrefs::GetInt(y.flag) == 1) {
        PlayTween(y.anim, kScaleIn);
    } else if (PlayerPrefs::GetInt(z.flag) != 1) {
        // Neither of the others was marked, as on a first run or when the active scheme is chosen
        // again, so both are sent to their shrunken state.
        PlayTween(y.anim, kScaleIn);
        PlayTween(z.anim, kScaleIn);
    } else {
        PlayTween(z.anim, kScaleIn);
    }
    // Clearing these after x is set completes the rule that one scheme flag is set.
    PlayerPrefs::SetInt(y.flag, 0);
    PlayerPrefs::SetInt(z.flag, 0);
}

void Settings_Handler::ShowLoadedScheme(const Scheme& x, const Scheme& y, const Scheme& z) {
    // Applies the scheme without writing any flag, because the profile already holds the choice.
    // There is no earlier selection to compare with on load, so both other parts shrink.
    menu_services::SetMobileControlMode(x.mode);
    Tint(x.img, kSelectedTint);
    PlayTween(x.anim, kScaleOut);
    PlayTween(y.anim, kScaleIn);
    PlayTween(z.anim, kScaleIn);
}

void Settings_Handler::CheckAllSettings() {
    // Setting a slider runs its change event, which applies the volume; an unchanged slider is applied
    // here, so the mixer matches the profile either way.
    const struct {
        const char* key;
        Ref<Slider> slider;
    } volumes[] = {{ProfileKeys::GeneralVol, GeneralVol_Slider},
                   {ProfileKeys::MusicVol, MusicVol_Sider},
                   {ProfileKeys::DrivingVol, DrivingVol_Slider},
                   {ProfileKeys::SfxVol, SfxVol_Sider}};
    for (const auto& v : volumes) {
        const float stored = PlayerPrefs::GetFloat(v.key);
        if (v.slider && v.slider->value() != stored) {
            v.slider->SetValue(stored);
        } else {
            // A missing slider also ends up here, so its volume still reaches the mixer.
            menu_services::SetMixerDecibels(v.key, ToDecibels(stored));
        }
    }

    const int quality = PlayerPrefs::GetInt(ProfileKeys::CurrentQuality);
    // An out-of-range value is kept as loaded: ApplyQuality ignores it, and the next press starts
    // the cycle at 0.
    CurrentQuality = quality;
    ApplyQuality(quality);

    static const char* const kLoaded[] = {"Diabled", "Endabled", "4x", "8x"};
    CurrentAliacing = PlayerPrefs::GetInt(ProfileKeys::CurrentAliacing);
    if (CurrentAliacing >= 0 && CurrentAliacing <= 3) SetLabel(Antialiacing_Text, kLoaded[CurrentAliacing]);
    ApplyAntialiacing(CurrentAliacing);

    CurrentShadows = PlayerPrefs::GetInt(ProfileKeys::CurrentShadows);
    if (CurrentShadows == 1) SetLabel(Shadows_Text, "Enabled");
    if (CurrentShadows == 0) SetLabel(Shadows_Text, "Disabled");

    // Must run before the flags are read below, otherwise a stored tilt choice would be applied on
    // a machine without a sensor.
    DropTiltWithoutSensor();
    // Tilt is tested first, then steering; arrows are the fallback, so a profile with no flag set
    // still gets a working scheme.
    if (PlayerPrefs::GetInt(ProfileKeys::Tilt) == 1)
        ShowLoadedScheme(TiltScheme(), Arrows(), SteeringWheel());
    else if (PlayerPrefs::GetInt(ProfileKeys::Steering) == 1)
        ShowLoadedScheme(SteeringWheel(), Arrows(), TiltScheme());
    else
        ShowLoadedScheme(Arrows(), SteeringWheel(), TiltScheme());
}

void Settings_Handler::ShowTiltChoice() {
    const bool tilt = Input::tiltSensorPresent();
    if (tilt_btn) tilt_btn->SetActive(tilt);
    // Two choices sit centred as a pair; with tilt the three share the row.
    const float x[] = {tilt ? -260.0f : -130.0f, tilt ? 0.0f : 130.0f};
    const Ref<GameObject> row[] = {arrows_btn, steering_btn};
    for (int i = 0; i < 2; ++i)
        if (row[i])
            if (auto* rt = row[i]->GetComponent<RectTransform>()) rt->anchoredPosition.x = x[i];
}

void Settings_Handler::DropTiltWithoutSensor() {
    // A profile carried over from a machine with a tilt sensor: without one the car could not be steered,
    // so the scheme falls back the way the stored flags are read (steering, else arrows), and exactly one
    // flag stays set.
    if (Input::tiltSensorPresent() || PlayerPrefs::GetInt(ProfileKeys::Tilt) != 1) return;
    const bool steering = PlayerPrefs::GetInt(ProfileKeys::Steering) == 1;
    Log::Info(std::string("Settings: no tilt sensor, using the ") + (steering ? "steering wheel" : "arrows"));
    // Only the stored flags change here; the caller, CheckAllSettings, reads them next and applies
    // the matching control mode.
    PlayerPrefs::SetInt(ProfileKeys::Tilt, 0);
    PlayerPrefs::SetInt(ProfileKeys::Steering, steering ? 1 : 0);
    PlayerPrefs::SetInt(ProfileKeys::Arrows, steering ? 0 : 1);
}
