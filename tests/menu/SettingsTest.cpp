/*
 * Checks that a choice made in the settings panel reaches the stored preferences, the labels and
 * tints, and the mixer or quality settings behind them. The fixture tests launch the menu first,
 * because the handler and its buttons are reached through it, and then act by clicks, by handler
 * and slider calls or by writing preferences directly. Written preferences are picked up when the
 * settings are read again, through a second Launch, ReturnToMenu or CheckAllSettings. The decibel
 * conversion is plain arithmetic and is tested without a menu.
 */
#include <cmath>
#include <limits>

#include "MenuFixture.h"
#include "platform/Input.h"
#include "platform/PlayerPrefs.h"
#include "shell/MenuServices.h"
#include "shell/Settings_Handler.h"

using namespace platform;

namespace {

class SettingsTest : public MenuTest {
protected:
    float Mixer(const char* parameter) {
        // 1234 is a level none of the tests expect, so if the lookup fails and leaves db alone,
        // the caller's comparison fails too.
        float db = 1234;
        EXPECT_TRUE(AudioMixer::Main().GetFloat(parameter, db)) << parameter;
        return db;
    }
    // The instance is looked up on each call, so a test that launches the menu twice reads the
    // current handler and not one kept from before.
    Settings_Handler& Settings() {
        EXPECT_NE(Settings_Handler::instance, nullptr);
        return *Settings_Handler::instance;
    }
};

TEST_F(SettingsTest, FreshProfileTakesTheSliderPositionsAndTheDefaults) {
    Launch();
    const struct {
        const char* key;
        float slider;
    } volumes[] = {{"GeneralVol", 1.0f}, {"MusicVol", 0.7f}, {"DrivingVol", 0.8f}, {"SfxVol", 1.0f}};
    // The preference keeps the slider position while the mixer gets decibels: 0.7 is stored as 0.7
    // and heard at about -3.1 dB, 0.8 at about -1.9 dB. The fallback of -1 makes a key that was
    // never written fail.
    for (const auto& v : volumes) {
        EXPECT_FLOAT_EQ(host->PrefFloat(v.key, -1), v.slider) << v.key;
        EXPECT_NEAR(Mixer(v.key), 20 * std::log10(v.slider), 1e-4) << v.key;
    }
    EXPECT_EQ(host->PrefInt("VolumeSet"), 1);
    EXPECT_EQ(host->PrefInt("Arrows"), 1);
    EXPECT_EQ(host->PrefInt("Steering"), 0);
    EXPECT_EQ(host->PrefInt("Tilt"), 0);
    EXPECT_EQ(Text("GraphicsQuality_Text"), "High");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
    EXPECT_EQ(Text("Antialiacing_Text"), "Diabled");
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
    EXPECT_EQ(Text("Shadows_Text"), "Disabled");
    EXPECT_EQ(Settings().arrows_img->color, Settings_Handler::kSelectedTint);
    EXPECT_EQ(menu_services::MobileControlMode(), 0);
}

TEST_F(SettingsTest, ChoicesAreStoredAndAppliedAgainOnTheNextStart) {
    Launch();
    ASSERT_TRUE(host->Click("Settings_Btn"));
    // A tenth of full volume is 20 * log10(0.1) = -20 dB.
    Settings().MusicVol_Sider->SetValue(0.1f);
    EXPECT_NEAR(Mixer("MusicVol"), -20.0f, 1e-4);
    ASSERT_TRUE(host->Click("Steering_Btn"));
    // One click moves one step on from the default, so quality goes from High to Medium and the
    // two switches leave their disabled state.
    ASSERT_TRUE(host->Click("GraphicsQuality"));
    ASSERT_TRUE(host->Click("Antialiacing"));
    EXPECT_EQ(Text("Antialiacing_Text"), "2x");
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);  // the switch multisamples the 3D picture
    ASSERT_TRUE(host->Click("Shadows"));
    EXPECT_EQ(Text("Shadows_Text"), "Enabled");

    // Mixer and quality are put back before the second start. Otherwise the values set by the
    // clicks could still be in place, and the checks below would pass even if the stored choices
    // were never applied.
    AudioMixer::Main().Reset();
    QualitySettings::Reset();
    Launch();
    EXPECT_FLOAT_EQ(Settings().MusicVol_Sider->value(), 0.1f);
    EXPECT_NEAR(Mixer("MusicVol"), -20.0f, 1e-4);
    EXPECT_NEAR(Mixer("GeneralVol"), 0.0f, 1e-4);
    EXPECT_EQ(Settings().steering_img->color, Settings_Handler::kSelectedTint);
    EXPECT_EQ(menu_services::MobileControlMode(), 2);
    EXPECT_EQ(Text("GraphicsQuality_Text"), "Medium");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_EQ(Text("Antialiacing_Text"), "Endabled");  // the loading label of choice 1
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(Text("Shadows_Text"), "Enabled");
}

TEST_F(SettingsTest, QualityCyclesThroughTheThreeLevels) {
    Launch();
    ASSERT_TRUE(host->Click("Settings_Btn"));
    const struct {
        const char* label;
        int level;
    } steps[] = {{"Medium", 3}, {"Low", 1}, {"High", 5}};
    // A fresh profile starts at High, so three clicks pass Medium and Low and come back to High.
    // The quality levels 3, 1 and 5 are not the stored value, which is only the position in the
    // cycle.
    for (const auto& s : steps) {
        ASSERT_TRUE(host->Click("GraphicsQuality"));
        EXPECT_EQ(Text("GraphicsQuality_Text"), s.label);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), s.level);
    }
    // High is stored as 0, so the fallback is -1 to tell a stored 0 from a missing key.
    EXPECT_EQ(host->PrefInt("CurrentQuality", -1), 0);
}

TEST_F(SettingsTest, UnknownStoredChoicesLeaveLabelsAndQualityAlone) {
    Launch();
    PlayerPrefs::SetInt("CurrentQuality", 7);
    PlayerPrefs::SetInt("CurrentAliacing", -3);
    PlayerPrefs::SetInt("CurrentShadows", 4);
    // The question marks, and quality level 2 below, are values that no known choice produces
    // (those give levels 5, 3 and 1), so a write by CheckAllSettings would show up.
    Settings().GraphicsQuality_Text->text = "?";
    Settings().Antialiacing_Text->text = "?";
    Settings().Shadows_Text->text = "?";
    QualitySettings::SetQualityLevel(2);
    Settings().CheckAllSettings();
    EXPECT_EQ(Text("GraphicsQuality_Text"), "?");
    EXPECT_EQ(Text("Antialiacing_Text"), "?");
    EXPECT_EQ(Text("Shadows_Text"), "?");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    // Cycling from an unknown value starts the cycle again instead of storing another unknown one.
    ASSERT_TRUE(host->Click("Settings_Btn"));
    ASSERT_TRUE(host->Click("GraphicsQuality"));
    // The stored 7 becomes 0, the first choice, and not 8.
    EXPECT_EQ(host->PrefInt("CurrentQuality"), 0);
    EXPECT_EQ(Text("GraphicsQuality_Text"), "High");
}

TEST_F(SettingsTest, ExactlyOneControlSchemeIsSelected) {
    Launch();
    // The sensor has to be present before the panel is used, because Tilt_Btn cannot be pressed
    // without one.
    Input::SetTiltSensorPresent(true);
    ASSERT_TRUE(host->Click("Settings_Btn"));
    host->StepFrames(1);
    const struct {
        const char* button;
        const char* flag;
        int mode;
    } schemes[] = {{"Steering_Btn", "Steering", 2},
                   {"Tilt_Btn", "Tilt", 1},
                   {"Arrows_Btn", "Arrows", 0},
                   {"Tilt_Btn", "Tilt", 1}};
    // Tilt comes up twice so that it is entered once from Steering and once from Arrows. After
    // each click the two other flags must read 0, not merely be missing, which the fallback of -1
    // would reveal.
    for (const auto& s : schemes) {
        ASSERT_TRUE(host->Click(s.button));
        for (const char* flag : {"Arrows", "Steering", "Tilt"})
            EXPECT_EQ(host->PrefInt(flag, -1), std::string(flag) == s.flag ? 1 : 0)
                << s.button << " " << flag;
        EXPECT_EQ(menu_services::MobileControlMode(), s.mode);
        const Ref<Image> imgs[] = {Settings().arrows_img, Settings().steering_img, Settings().tilt_img};
        int green = 0;
        // Each comparison adds 0 or 1, so the sum is the number of tinted images. A tint left on
        // the previous scheme would make it 2.
        for (const auto& img : imgs) green += img->color == Settings_Handler::kSelectedTint;
        EXPECT_EQ(green, 1) << s.button;
    }
}

TEST_F(SettingsTest, TiltWinsOverSteeringWhenBothAreStored) {
    Launch();
    Input::SetTiltSensorPresent(true);
    PlayerPrefs::SetInt("Tilt", 1);
    PlayerPrefs::SetInt("Steering", 1);
    PlayerPrefs::SetInt("Arrows", 0);
    // The contradictory flags were written behind the menu's back, and coming back to the menu is
    // what makes it read them.
    ReturnToMenu();
    EXPECT_EQ(menu_services::MobileControlMode(), 1);
    EXPECT_EQ(Settings().tilt_img->color, Settings_Handler::kSelectedTint);
    EXPECT_NE(Settings().steering_img->color, Settings_Handler::kSelectedTint);
}

TEST_F(SettingsTest, TiltIsOfferedOnlyWithATiltSensor) {
    const struct {
        bool sensor;
        int tilt, steering, arrows;  // stored
        const char* selected;        // the one flag set afterwards
        int mode;
    } cases[] = {{false, 1, 0, 0, "Arrows", 0},
                 {false, 1, 1, 0, "Steering", 2},
                 {false, 0, 1, 0, "Steering", 2},
                 {true, 1, 0, 0, "Tilt", 1}};
    Launch();
    // Without a sensor a stored Tilt gives way to Steering if that is stored as well (mode 2), and
    // otherwise to Arrows (mode 0). The flags are rewritten to match, so Tilt ends at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selected) + (c.sensor ? " with sensor" : " without sensor"));
        Input::SetTiltSensorPresent(c.sensor);
        PlayerPrefs::SetInt("Tilt", c.tilt);
        PlayerPrefs::SetInt("Steering", c.steering);
        PlayerPrefs::SetInt("Arrows", c.arrows);
        ReturnToMenu();
        ASSERT_TRUE(host->Click("Settings_Btn"));
        host->StepFrames(1);
        EXPECT_EQ(Active("Tilt_Btn"), c.sensor);
        EXPECT_EQ(host->Click("Tilt_Btn"), c.sensor) << "a hidden choice cannot be pressed";
        // With a sensor the click above has just selected Tilt, so its image is rightly tinted and
        // the last check of the loop would fail.
        if (c.sensor) continue;
        for (const char* flag : {"Arrows", "Steering", "Tilt"})
            EXPECT_EQ(host->PrefInt(flag, -1), std::string(flag) == c.selected ? 1 : 0) << flag;
        EXPECT_EQ(menu_services::MobileControlMode(), c.mode);
        EXPECT_NE(Settings().tilt_img->color, Settings_Handler::kSelectedTint);
    }
}

TEST(SettingsVolumeTest, SliderValuesMapToFiniteDecibels) {
    const struct {
        float value;
        float db;
    } cases[] = {{1.0f, 0.0f},
                 {0.1f, -20.0f},
                 {0.5f, 20 * std::log10(0.5f)},
                 {0.0f, -80.0f},
                 {-0.5f, -80.0f},
                 {1e-6f, -80.0f},
                 {std::numeric_limits<float>::quiet_NaN(), -80.0f}};
    // Zero has no finite logarithm and a negative value has none at all, so both take the floor of
    // -80 dB, as does NaN. 1e-6 would come to -120 dB and is raised to the same floor, while 0.5
    // passes through at about -6 dB.
    for (const auto& c : cases) {
        const float db = Settings_Handler::ToDecibels(c.value);
        EXPECT_TRUE(std::isfinite(db)) << c.value;
        EXPECT_NEAR(db, c.db, 1e-4) << c.value;
    }
}

TEST_F(SettingsTest, SliderAtZeroSetsTheFloorOnTheMixer) {
    Launch();
    Settings().SetVolume_General(0.0f);
    // The preference keeps the slider's own 0, so the floor exists only on the mixer side.
    EXPECT_FLOAT_EQ(host->PrefFloat("GeneralVol", -1), 0.0f);
    EXPECT_FLOAT_EQ(Mixer("GeneralVol"), Settings_Handler::kMinDecibels);
}

}  // namespace
