#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

#include "WindowTest.h"
#include "garage/CarLamps.h"
#include "missions/CourseDriver.h"
#include "missions/CourseLibrary.h"
#include "missions/ParkourMission.h"
#include "missions/StuntsLevelFailed_Trigger.h"
#include "missions/StuntsMissionManager.h"
#include "missions/TimeManager.h"
#include "missions/Vehicle_Elements.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "platform/ParticleSystem.h"
#include "platform/PlayerPrefs.h"
#include "platform/Quality.h"
#include "platform/TrackMarks.h"
#include "platform/UI.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "props/CarEffects.h"
#include "render/Window.h"
#include "scenes/GameScenes.h"
#include "sdk/ads/HouseAds.h"
#include "support/GameHost.h"
#include "support/SdlEvents.h"
#include "support/ServiceSdks.h"

using namespace platform;

namespace {

// Stunt level 0 in the window on the offscreen driver, played with SDL key and mouse events.
struct GameplayWindow : testing_support::WindowTest {
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartAtMenu());
        testing_support::ServeTestRewardedVideos(*host, 1.0);
        ASSERT_TRUE(StartStuntLevel(false, 0));
        OpenWindow(30, ForPlay("DRIVE_SHOT_DIR"));
    }
    static StuntsMissionManager* mm() { return StuntsMissionManager::instance; }
    GameObject* car() { return mm()->currentPlayer.get(); }
    // The level timer in tenths of its seconds.
    static float TimerTenths() {
        const TimeManager* t = TimeManager::instance;
        return (t->minuteCount * 60.0f + t->secondCount) * 10.0f + t->milliCount;
    }
};

TEST_F(GameplayWindow, TheAcceleratorStartsTheEngineEscPausesAndResumesBoostAndLightsKeysAct) {
    auto* controller = car()->GetComponent<VehicleController>();
    ASSERT_FALSE(controller->engineRunning());
    Press(SDLK_UP);
    EXPECT_TRUE(controller->engineRunning());
    EXPECT_FALSE(host->IsActive("EngineStart_Btn"));
    EXPECT_TRUE(TimeManager::instance->StartTimer);
    Frames(30);

    Press(SDLK_ESCAPE);
    EXPECT_TRUE(host->IsActive("PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 0.0);
    const float paused = TimerTenths();
    Frames(60);
    EXPECT_EQ(TimerTenths(), paused);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(host->IsActive("PauseScreen"));
    EXPECT_EQ(Time::timeScale(), 1.0);
    Frames(30);
    EXPECT_GT(TimerTenths(), paused);

    // The boost key fires the NOS button's boost: the speed lines and a push.
    ASSERT_FALSE(mm()->speedParticles->activeSelf());
    const float speedBefore = glm::length(car()->GetComponent<Rigidbody>()->velocity());
    Press(SDLK_LSHIFT, 2);
    EXPECT_TRUE(mm()->speedParticles->activeSelf());
    EXPECT_GT(glm::length(car()->GetComponent<Rigidbody>()->velocity()), speedBefore + 1);

    // The lights key switches the lamps on and off; driving with keys fades the touch controls.
    Vehicle_Elements* lamps = car()->GetComponent<Vehicle_Elements>();
    ASSERT_NE(lamps, nullptr);
    EXPECT_FALSE(lamps->lightsOn()) << "headlights start off in a level";
    CarLamps* glass = car()->GetComponent<CarLamps>();
    ASSERT_NE(glass, nullptr);
    EXPECT_FALSE(glass->lit());
    Press(SDLK_l);
    EXPECT_TRUE(lamps->lightsOn());
    EXPECT_TRUE(host->IsActive("FrontLights"));
    EXPECT_TRUE(glass->lit()) << "the lights key lights the lamps themselves";
    EXPECT_GT(glass->headLamps->GetColor("_EmissionColor").r, 1.0f);
    EXPECT_EQ(host->Find("PlayerControls")->GetComponent<CanvasGroup>()->alpha, 0.0f);
    if (const char* keep = std::getenv("DRIVE_SHOT_DIR")) Frames(2, std::string(keep) + "/lights_on.png");
    Click("Lights_Btn");  // the first click brings the controls back and presses the button
    EXPECT_FALSE(lamps->lightsOn());
    EXPECT_FALSE(glass->lit());
    EXPECT_EQ(host->Find("PlayerControls")->GetComponent<CanvasGroup>()->alpha, 1.0f);
}

TEST_F(GameplayWindow, AHandbrakeTurnSmokesAndMarksTheRoadAndTheLampsGlowAboveTheLowLevels) {
    auto* fx = car()->GetComponent<CarEffects>();
    ASSERT_NE(fx, nullptr) << "the player's car carries its effects";
    Press(SDLK_l);
    EXPECT_TRUE(window->sceneBloom()) << "lit lamps glow at the default level";
    sdl_events::Key(SDLK_UP, true);  // starts the engine, then drives
    Frames(100);
    const char* keep = std::getenv("DRIVE_SHOT_DIR");
    if (keep) Frames(1, std::string(keep) + "/effects_launch.png");
    const float laid = fx->skids()->head();
    sdl_events::Key(SDLK_SPACE, true);
    sdl_events::Key(SDLK_LEFT, true);
    Frames(35);
    EXPECT_GT(fx->smoke()->aliveCount(), 5u);
    EXPECT_GT(fx->skids()->head(), laid + 3);
    Frames(1, keep ? std::string(keep) + "/effects_slide.png" : "");
    for (SDL_Keycode k : {SDLK_UP, SDLK_SPACE, SDLK_LEFT}) sdl_events::Key(k, false);
    QualitySettings::SetQualityLevel(1);
    Frames(2);
    EXPECT_FALSE(window->sceneBloom()) << "the low levels go without it, lamps lit or not";
}

TEST_F(GameplayWindow, ARevivedFailLeavesTheTimerWhereItWasAndAPauseUnderTheVideoHolds) {
    Press(SDLK_RETURN);  // Enter starts the engine too
    ASSERT_TRUE(car()->GetComponent<VehicleController>()->engineRunning());
    Frames(120);
    // Off the course into the fail zone.
    car()->transform().SetPosition(ParkourMission::instance->levelFailTrigger->transform().position());
    Frames(10);
    ASSERT_TRUE(host->IsActive("MissionFailedScreen"));
    const float atFail = TimerTenths();

    Click("Revive_Btn");
    ASSERT_TRUE(sdk::ads::HouseAds::IsFullScreenShowing());
    Frames(6 * 60);  // the video runs out and grants the revive under the advert
    EXPECT_FALSE(mm()->isMissionFailed);
    EXPECT_NEAR(TimerTenths(), atFail, 0.5f) << "no star time passes under the video";
    // The player switches away and back while the video still covers the level: the level pauses,
    // and closing the advert (the back key) leaves it paused instead of resuming it.
    sdl_events::Focus(false);
    Frames(2);
    sdl_events::Focus(true);
    Frames(2);
    EXPECT_TRUE(host->IsActive("PauseScreen"));
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(sdk::ads::HouseAds::IsFullScreenShowing()) << "the back key closes the advert";
    EXPECT_TRUE(host->IsActive("PauseScreen")) << "and does not reach the level under it";
    Frames(30);
    EXPECT_NEAR(TimerTenths(), atFail, 0.5f) << "still paused after the advert";
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(host->IsActive("PauseScreen"));
    Frames(30);
    EXPECT_GT(TimerTenths(), atFail + 2) << "the clock runs again once the player resumes";
}

TEST_F(GameplayWindow, ACoinsPopUpIsDrawnInTheViewAboveTheCoin) {
    Press(SDLK_UP);
    GameObject* coin = host->Find("Coin_0");
    ASSERT_NE(coin, nullptr);
    GameObject* popup = coin->transform().Find("Reward")->gameObject();
    Vec2 a, b;
    Frames(2);
    EXPECT_FALSE(window->DrawnRect(popup, a, b)) << "hidden until the coin is taken";
    // The car reaches the coin.
    car()->transform().SetPosition(coin->transform().position() - Vec3(0, 0.3f, 0));
    Frames(20);
    ASSERT_TRUE(popup->activeInHierarchy());
    const char* keep = std::getenv("DRIVE_SHOT_DIR");
    Frames(1, keep ? std::string(keep) + "/coin_popup.png" : "");
    ASSERT_TRUE(window->DrawnRect(popup, a, b)) << "the +10 is drawn";
    // Over the coin as the view camera sees it, at a size that shrinks with the distance.
    const Vec3 screen =
        Camera::main()->WorldToScreenPoint(popup->transform().position(), window->width(), window->height());
    const Vec2 centre = (a + b) * 0.5f;
    EXPECT_NEAR(centre.x, screen.x, 3);
    EXPECT_NEAR(centre.y, window->height() - screen.y, 3);
    EXPECT_LT(b.x - a.x, window->width() / 2.0f);
}

// The strongest reverb send of what is sounding now.
float ReverbSend() {
    float most = 0;
    for (const AudioVoice& v : AudioSource::CollectAll()) most = std::max(most, v.reverb);
    return most;
}

// Drives stunt level 0 on the arrow keys alone, the course driver saying which to hold, the way a player's
// fingers would; each frame calls watch, and the drive stops once it returns true or the time is up.
void DriveOnKeys(GameplayWindow& t, const std::function<bool()>& watch, int maxFrames) {
    CourseData course;
    std::string error;
    ASSERT_TRUE(CourseLibrary::LoadCourse(CourseLibrary::kStuntsFolder, 0, course, error)) << error;
    auto* coach = t.car()->AddComponent<CourseDriver>();
    coach->line = CourseDriver::LineOf(course);
    for (DriverPoint& p : coach->line)
        p.position = ParkourMission::instance->transform().TransformPoint(p.position);
    const SDL_Keycode keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
    bool held[4] = {};
    for (int i = 0; i < maxFrames; ++i) {
        const VehicleInput want = coach->Decide();
        const bool press[4] = {want.throttle > 0.2f, want.brake > 0.3f, want.steer<-0.15f, want.steer> 0.15f};
        for (int k = 0; k < 4; ++k)
            if (press[k] != held[k]) sdl_events::Key(keys[k], held[k] = press[k]);
        t.Frames(1);
        if (watch()) break;
    }
    for (SDL_Keycode k : keys) sdl_events::Key(k, false);
    t.Frames(2);
}

TEST_F(GameplayWindow, TheTunnelEchoesOnlyWhileTheCarIsInsideAndTheMarkerOnTheWayChimesOnce) {
    Press(SDLK_UP);  // the engine
    GameObject* zone = host->FindAny("ReverbZone");
    GameObject* tunnel = host->FindAny("Tunnel_0");
    GameObject* chime = host->FindAny("CheckPointChime_0");
    ASSERT_TRUE(zone && tunnel && chime && host->FindAny("CheckPoint_0"));
    auto* chimeSound = chime->GetComponent<AudioSource>();
    EXPECT_FALSE(zone->activeSelf());
    Frames(5);
    EXPECT_EQ(ReverbSend(), 0.0f) << "in the open nothing echoes";
    bool echoed = false, echoOutside = false, wasChiming = false;
    int chimes = 0;
    DriveOnKeys(
        *this,
        [&] {
            // The tunnel is 24 m long: well clear of its middle the car is out of it.
            const float away = math::Distance(car()->transform().position(), tunnel->transform().position());
            const float send = ReverbSend();
            if (zone->activeInHierarchy()) echoed = echoed || send > 0;
            if (away > 25) echoOutside = echoOutside || send > 0;
            const bool chiming = chimeSound->isPlaying();
            chimes += chiming && !wasChiming;
            wasChiming = chiming;
            return chimes > 0 && !chiming;  // the chime heard out
        },
        60 * 60);
    EXPECT_TRUE(echoed) << "inside the tunnel the sounds go to the room's reverb";
    EXPECT_FALSE(echoOutside) << "and only there";
    EXPECT_FALSE(zone->activeInHierarchy());
    EXPECT_EQ(chimes, 1) << "the marker's chime is heard, once";
    EXPECT_EQ(host->FindAny("CheckPoint_0"), nullptr) << "the marker is gone once taken";
}

TEST_F(GameplayWindow, OnAMegaRampTheSlopeViewTakesOverDownTheRampAndHandsBackAtItsFoot) {
    PlayerPrefs::SetInt("stunts", 0);
    PlayerPrefs::SetInt("megastunts", 1);
    PlayerPrefs::SetInt("CurrentSelectedMegaStuntEvent", 0);
    host->engine().LoadScene(scenes::kStunts);
    Frames(2);
    ASSERT_TRUE(host->RunUntil([] { return mm() && mm()->currentPlayer; }, 5));
    Frames(10);
    GameObject* rig = host->Find("PlayerCamera");
    ASSERT_NE(rig, nullptr);
    Camera* chase = rig->GetComponent<Camera>();
    Camera* slope = rig->transform().Find("SlopeCam")->gameObject()->GetComponent<Camera>();
    EXPECT_EQ(Camera::main(), chase);
    Press(SDLK_UP);
    bool slopeSeen = false;
    sdl_events::Key(SDLK_UP, true);
    // Straight down the in-run: the slope's volumes stand at 42 m and 102 m.
    for (int i = 0; i < 60 * 20 && car()->transform().position().z < 108; ++i) {
        Frames(1);
        const float z = car()->transform().position().z;
        if (z > 50 && z < 95) slopeSeen = slopeSeen || Camera::main() == slope;
    }
    sdl_events::Key(SDLK_UP, false);
    ASSERT_GT(car()->transform().position().z, 104) << "the car did not reach the ramp's foot";
    EXPECT_TRUE(slopeSeen) << "down the ramp the view is the slope camera's";
    Frames(5);
    EXPECT_EQ(Camera::main(), chase) << "past the exit the chase view is back";
    EXPECT_FALSE(slope->enabled());
}

// A game controller that SDL reports as plugged in; the test sets its buttons and axes.
struct VirtualPad {
    VirtualPad() {
        // The offscreen window never has the keyboard focus, and SDL drops a pad's presses without it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc d{};
        d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        d.naxes = SDL_CONTROLLER_AXIS_MAX;
        d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        d.name = "Test pad";
        // Every button and axis present, in SDL's order, so SDL maps it as a standard controller.
        d.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        d.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        index = SDL_JoystickAttachVirtualEx(&d);
        if (index >= 0) stick = SDL_JoystickOpen(index);
        // A trigger at rest is the axis at its low end.
        if (stick) Trigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0), Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    }
    ~VirtualPad() {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    void Button(SDL_GameControllerButton b, bool down) {
        SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0);
    }
    // pull 0..1: the raw axis runs from its low end (released) to its high end.
    void Trigger(SDL_GameControllerAxis a, float pull) {
        SDL_JoystickSetVirtualAxis(stick, a, Sint16(-32768 + pull * 65535));
    }
    int index = -1;
    SDL_Joystick* stick = nullptr;
};

TEST_F(GameplayWindow, APadStartsTheEngineDrivesBoostsSwitchesTheLampsAndPausesAndResumes) {
    VirtualPad pad;
    if (!pad.stick) GTEST_SKIP() << "SDL cannot make a virtual controller here: " << SDL_GetError();
    Frames(5);  // the window sees the controller arrive and opens it
    auto tap = [&](SDL_GameControllerButton b) {
        pad.Button(b, true);
        Frames(3);
        pad.Button(b, false);
        Frames(3);
    };
    auto* controller = car()->GetComponent<VehicleController>();
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(controller->engineRunning()) << "pad A starts the engine";

    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Frames(90);
    pad.Trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    EXPECT_GT(controller->dashboardSpeed(), 15) << "the right trigger is the accelerator";
    EXPECT_EQ(host->Find("PlayerControls")->GetComponent<CanvasGroup>()->alpha, 0.0f)
        << "the on-screen controls stand aside for the pad";

    const struct {
        SDL_GameControllerButton button;
        const char* what;
        std::function<bool()> done;
    } presses[] = {
        {SDL_CONTROLLER_BUTTON_X, "X boosts", [&] { return mm()->speedParticles->activeSelf(); }},
        {SDL_CONTROLLER_BUTTON_Y, "Y lights the lamps",
         [&] { return car()->GetComponent<Vehicle_Elements>()->lightsOn(); }},
        {SDL_CONTROLLER_BUTTON_B, "B pauses", [&] { return host->IsActive("PauseScreen"); }},
        {SDL_CONTROLLER_BUTTON_B, "B again resumes", [&] { return !host->IsActive("PauseScreen"); }},
    };
    for (const auto& p : presses) {
        tap(p.button);
        EXPECT_TRUE(p.done()) << p.what;
    }
}

}  // namespace
