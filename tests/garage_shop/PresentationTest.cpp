/*
 * Tests the moving and coloured parts of the garage one component at a time, in a bare engine with
 * hand-built objects rather than the whole game. Each test creates an Engine first, wires up the
 * fields the component needs, calls it or steps frames, and then reads back the state. Several
 * cases leave parts, paths or colours out, because the components must cope with cars and scenes
 * that lack them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "garage/CameraPathAnimator.h"
#include "garage/Canvas3D_Trigger.h"
#include "garage/CanvasGarage_3D.h"
#include "garage/Clutch_Script.h"
#include "garage/ColorLerp_WithTime.h"
#include "garage/Door.h"
#include "garage/DoorsHandler.h"
#include "garage/Garage_Customization.h"
#include "garage/VehicleParts.h"
#include "garage/VehicleSelection.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/UI.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {
// Advances game time in fixed steps, so results do not depend on the speed of the machine. With
// the default step, 30 frames are half a second.
void Frames(Engine& e, int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) e.Step(dt);
}
}  // namespace

TEST(Presentation, CamPathsAlternateAndFewerThanTwoNeverHang) {
    for (int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        Engine engine;
        auto* shop = GameObject::Create("Shop")->AddComponent<Garage_Customization>();
        std::vector<CameraPathAnimator*> paths;
        for (int i = 0; i < count; ++i) {
            auto* p = GameObject::Create("Path" + std::to_string(i))->AddComponent<CameraPathAnimator>();
            p->gameObject()->SetActive(false);
            shop->AnimationPaths.emplace_back(p);
            paths.push_back(p);
        }
        int previous = -1;
        for (int call = 0; call < 6; ++call) {
            shop->PlayCamAnimation();
            // With no paths there is no index to check, and it is enough that the call returns.
            if (count == 0) continue;
            const int now = shop->currentAnimIndex;
            EXPECT_EQ(shop->previousAnimIndex, now);
            if (count == 2) {
                // With two paths the six calls must give 1, 0, 1, 0, 1, 0. The starting value of
                // -1 matches no path, so this check only starts to bite on the second call.
                EXPECT_NE(now, previous) << "a different path each time";
                if (call == 0) {
                    EXPECT_EQ(now, 1) << "the first call avoids path 0";
                }
            } else {
                EXPECT_EQ(now, 0);
            }
            EXPECT_TRUE(paths[static_cast<size_t>(now)]->playOnStart);
            // Playing one path leaves all of them active. Only StopCamAnimation switches the
            // objects off again.
            for (auto* p : paths) EXPECT_TRUE(p->gameObject()->activeSelf());
            previous = now;
        }
        shop->StopCamAnimation();
        for (auto* p : paths) {
            EXPECT_FALSE(p->gameObject()->activeSelf());
            EXPECT_FALSE(p->isPlaying || p->playOnStart);
        }
    }
}

TEST(Presentation, ColourCycleAlternatesAfterFadingFromTheDrawnColour) {
    Engine engine;
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    auto* cycle = GameObject::Create("Cycle")->AddComponent<ColorLerp_WithTime>();
    const Color red = Color::Red(), blue = Color::Blue();
    cycle->Colors = {red, blue};
    cycle->ToChangeColors = {Ref<Text>(text)};
    cycle->lerpTime = 0.25f;
    std::vector<Color> reached;
    Color last = cycle->currentcolor;
    for (int i = 0; i < 60 * 4; ++i) {
        Frames(engine, 1);
        // The assignment inside push_back moves last along, so a colour held for many frames is
        // recorded once and the list holds changes only.
        if (!(cycle->currentcolor == last)) reached.push_back(last = cycle->currentcolor);
    }
    ASSERT_GE(reached.size(), 6u);
    EXPECT_TRUE(reached[0] == red || reached[0] == blue) << "a colour drawn from the list";
    EXPECT_TRUE(reached[1] == Color::Clear()) << "the first blend ends in transparent black";
    // The opening colour and the blend to clear come first, so the check for strict alternation
    // starts at the fourth entry, which is compared with the third.
    for (size_t i = 3; i < reached.size(); ++i) {
        EXPECT_FALSE(reached[i] == reached[i - 1]);
        EXPECT_TRUE(reached[i] == red || reached[i] == blue);
    }
}

TEST(Presentation, ColourCycleWithOneColourKeepsItWithoutHanging) {
    Engine engine;
    auto* text = GameObject::Create("Label")->AddComponent<Text>();
    auto* cycle = GameObject::Create("Cycle")->AddComponent<ColorLerp_WithTime>();
    // Two equal entries are the hard case: the list has more than one element, yet a search for a
    // colour that differs from the current one could never succeed.
    cycle->Colors = {Color::Green(), Color::Green()};
    cycle->ToChangeColors = {Ref<Text>(text)};
    cycle->lerpTime = 0;
    Frames(engine, 120);
    EXPECT_TRUE(text->color == Color::Green());
    EXPECT_EQ(engine.ActiveRoutineCount(), 0) << "the cycle ended instead of drawing forever";
}

TEST(Presentation, DoorsSwingToTheirOpenAngleAndBack) {
    struct Case {
        float open;
        float eulerWhenOpen;
    };
    // Euler angles are read back in the range 0 to 360, so a door opened to -45 degrees reports
    // 315.
    for (const Case& c : {Case{45, 45}, Case{-45, 315}}) {
        SCOPED_TRACE(c.open);
        Engine engine;
        GameObject* hinge = GameObject::Create("Hinge");
        auto* door = hinge->AddComponent<Door>();
        door->door = hinge;
        door->rotationAngleY = c.open;
        door->OpenDoor();
        Frames(engine, 30);
        // The flag is down again once the swing has finished, and half a second of frames must be
        // enough for that. The second OpenDoor call then closes the door.
        EXPECT_FALSE(door->isButtonPressed);
        EXPECT_TRUE(door->isOpened);
        EXPECT_NEAR(hinge->transform().localEulerAngles().y, c.eulerWhenOpen, 0.01f);
        door->OpenDoor();
        Frames(engine, 30);
        EXPECT_FALSE(door->isOpened);
        const float y = hinge->transform().localEulerAngles().y;
        // A closed door may rest a rounding error below zero, which reads as almost 360, so both
        // ends of the range count as closed.
        EXPECT_TRUE(y < 0.01f || y > 359.99f) << y;
    }
}

TEST(Presentation, DoorButtonsActOnlyOnPartsTheShownCarHas) {
    Engine engine;
    GameObject* car = GameObject::Create("Car");
    auto* parts = car->AddComponent<VehicleParts>();
    GameObject* left = GameObject::Create("LeftDoor", car);
    auto* leftDoor = left->AddComponent<Door>();
    leftDoor->door = left;
    parts->leftDoor = left;
    parts->leftDoorModel = left;
    auto* selection = GameObject::Create("Showroom")->AddComponent<VehicleSelection>();
    selection->Vehicles.emplace_back(car);
    selection->carindex = 0;
    auto* doors = selection->gameObject()->AddComponent<DoorsHandler>();
    doors->vehicleSelection = selection;

    doors->HoodBtn();   // no bonnet on this car
    doors->TrunkBtn();  // nor a boot
    EXPECT_FALSE(leftDoor->isButtonPressed);
    doors->LeftDoorBtn();
    EXPECT_TRUE(leftDoor->isButtonPressed);
    // The showroom holds one car, so index 5 points past the list. There is nothing to compare
    // afterwards; the call just has to return.
    selection->carindex = 5;  // outside the showroom
    doors->RightDoorBtn();
}

TEST(Presentation, MarkersOfMissingPartsAreHidden) {
    Engine engine;
    auto marker = [](const std::string& name) {
        return GameObject::Create(name)->AddComponent<CanvasGarage_3D>();
    };
    auto* hoodMarker = marker("HoodMarker");
    auto* doorMarker = marker("DoorMarker");
    GameObject* car = GameObject::Create("Car");
    // The car stays inactive while its parts are filled in. Switching it on afterwards lets
    // VehicleParts decide about the markers with every field set: there is no hood, so that marker
    // goes, while the left door keeps its own.
    car->SetActive(false);
    auto* parts = car->AddComponent<VehicleParts>();
    parts->hoodButton = hoodMarker;
    parts->leftDoorButton = doorMarker;
    parts->leftDoor = GameObject::Create("LeftDoor", car);
    car->SetActive(true);
    EXPECT_FALSE(hoodMarker->gameObject()->activeSelf());
    EXPECT_TRUE(doorMarker->gameObject()->activeSelf());
}

TEST(Presentation, TheSpinningPartFollowsTheTangentOfItsTimer) {
    Engine engine;
    GameObject* part = GameObject::Create("Clutch");
    auto* clutch = part->AddComponent<Clutch_Script>();
    clutch->rotation = 20;
    for (int i = 0; i < 600; ++i) {
        // The timer is read before the frame, because the rotation set in that frame comes from
        // the value the timer had at its start.
        const float t = clutch->timer;
        Frames(engine, 1);
        // The tangent grows without bound near a quarter turn, so the angle is reduced to less
        // than one full turn before it becomes a quaternion.
        const float expected = std::fmod(std::tan(t) * 20.0f, 360.0f);
        const Quat want = glm::angleAxis(expected * math::kDeg2Rad, Vec3(0, 0, 1));
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::fabs(glm::dot(part->transform().rotation(), want)), 1.0f, 1e-4f) << i;
    }
}

TEST(Presentation, WorldSpaceDoorButtonsShowNearTheCameraOnlyForPartsTheCarHas) {
    struct Case {
        const char* name;
        bool hood, leftdoor;
        bool shown;
    };
    for (const Case& c : {Case{"bonnet button, car without bonnet", true, false, false},
                          Case{"door button, car with the door", false, true, true}}) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject* car = GameObject::Create("Car");
        // The car gets a left door and nothing else, so the hood case must stay hidden even with
        // the camera inside the volume.
        car->AddComponent<VehicleParts>()->leftDoor = GameObject::Create("LeftDoor", car);
        auto* selection = GameObject::Create("Showroom")->AddComponent<VehicleSelection>();
        selection->Vehicles.emplace_back(car);
        GameObject* volume = GameObject::Create("Volume");
        volume->transform().SetPosition(Vec3(0, 5, 0));
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        // The trigger is 2 units wide around x = 0, so it reaches from -1 to 1. The camera at x =
        // 10 is well outside it.
        box->size = Vec3(2);
        GameObject* button = GameObject::Create("Button");
        button->SetActive(false);
        auto* trigger = volume->AddComponent<Canvas3D_Trigger>();
        trigger->button = button;
        trigger->vehicleSelection = selection;
        trigger->hood = c.hood;
        trigger->leftdoor = c.leftdoor;
        GameObject* cam = GameObject::Create("GarageCam");
        cam->tag = "GarageCam";
        // A kinematic body still sets off triggers but does not fall, so the camera stays where
        // the test puts it.
        cam->AddComponent<Rigidbody>()->SetKinematic(true);
        cam->AddComponent<BoxCollider>()->size = Vec3(0.3f);
        cam->transform().SetPosition(Vec3(10, 5, 0));
        Frames(engine, 3, 0.02);
        cam->transform().SetPosition(Vec3(0, 5, 0));
        // The overlap is only noticed when physics steps, so a few steps must follow each move
        // before the button is read.
        Frames(engine, 3, 0.02);
        EXPECT_EQ(button->activeSelf(), c.shown);
        cam->transform().SetPosition(Vec3(10, 5, 0));
        Frames(engine, 3, 0.02);
        EXPECT_FALSE(button->activeSelf());
    }
}
