#include "PhysicsFixture.h"
#include "platform/vehicle/VehicleCamera.h"
#include "platform/vehicle/VehicleSceneManager.h"

using namespace physics_test;

// A raised deck 4 m up; the car leaves it over an edge, reversing off the back or driving off the front.
// However it goes over, the chase camera is never inside the deck or under it: the cast from the car
// back to the camera keeps it on the car's side of the deck.
TEST(CameraCast, TheChaseCameraStaysAboveTheTrackWhenTheCarLeavesItOverAnEdge) {
    struct Case {
        const char* name;
        float startZ;
        VehicleInput input;
    } cases[] = {{"reversing off the back edge", 5.0f, VehicleInput{0, 1, 0, 0, 0}},
                 {"driving off the front edge", 20.0f, VehicleInput{1, 0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world(0.02);
        world.Ground();
        const Vec3 deckSize(14, 4, 30), deckCentre(0, 2, 15);
        GameObject* deck = GameObject::Create("Deck");
        deck->transform().SetPosition(deckCentre);
        deck->AddComponent<BoxCollider>()->size = deckSize;
        VehicleInput in = c.input;
        VehicleController* car = world.Car(Vec3(0, 4.05f, c.startZ), [in](int step) {
            return step < 50 ? VehicleInput{} : in;  // a second to settle
        });
        VehicleSceneManager::RegisterPlayerVehicle(car);
        auto* rig = GameObject::Create("VehicleCamera")->AddComponent<VehicleCamera>();
        Bounds solid;
        solid.center = deckCentre;
        solid.size = deckSize;
        bool leftTheDeck = false;
        for (int frame = 0; frame < 400; ++frame) {
            world.Steps(1);
            const Vec3 cam = rig->transform().position();
            const Vec3 p = car->transform().position();
            leftTheDeck = leftTheDeck || p.y < 2.0f;
            const bool overDeck = std::fabs(cam.x - deckCentre.x) < deckSize.x / 2 &&
                                  std::fabs(cam.z - deckCentre.z) < deckSize.z / 2;
            ASSERT_FALSE(overDeck && cam.y < 4.0f)
                << "camera under the deck at frame " << frame << ", camera (" << cam.x << " " << cam.y << " "
                << cam.z << ")";
            ASSERT_FALSE(solid.Contains(cam)) << "camera inside the deck at frame " << frame;
        }
        EXPECT_TRUE(leftTheDeck) << "the car never went over the edge";
        VehicleSceneManager::RegisterPlayerVehicle(nullptr);
    }
}
