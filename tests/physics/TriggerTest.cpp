#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace physics_test;

namespace {

// Logs trigger and collision hooks as "<label>.<Hook>:<other object>@<step>".
struct EventLog : Component {
    std::vector<std::string>* log;
    std::string label;
    std::function<void(Collider&)> onEnter;
    EventLog(std::vector<std::string>* l, std::string n) : log(l), label(std::move(n)) {}
    int step() const { return static_cast<int>(Engine::Get().time() / Engine::Get().fixedDeltaTime() + 0.5); }
    void Add(const char* hook, GameObject* other) {
        log->push_back(label + "." + hook + ":" + other->name + "@" + std::to_string(step()));
    }
    void OnTriggerEnter(Collider& c) override {
        Add("Enter", c.gameObject());
        if (onEnter) onEnter(c);
    }
    void OnTriggerStay(Collider& c) override { Add("Stay", c.gameObject()); }
    void OnTriggerExit(Collider& c) override { Add("Exit", c.gameObject()); }
    void OnCollisionEnter(Collision& c) override { Add("Hit", c.gameObject()); }
};

int Count(const std::vector<std::string>& log, const std::string& prefix) {
    int n = 0;
    for (auto& s : log)
        if (s.rfind(prefix, 0) == 0) ++n;
    return n;
}

struct TriggerTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose teardown may still call hooks
    World world{0.02};
    GameObject* volume = nullptr;
    GameObject* mover = nullptr;
    GameObject* moverShape = nullptr;

    void SetUp() override {
        world.Ground();
        // A 1 m trigger cube resting on the ground: touching static scenery must raise nothing.
        volume = GameObject::Create("Volume");
        volume->transform().SetPosition(Vec3(0, 0.5f, 0));
        auto* box = volume->AddComponent<BoxCollider>();
        box->isTrigger = true;
        volume->AddComponent<EventLog>(&log, "volume");
        // A kinematic body whose solid box sits on a child: events reach the body's object too.
        mover = GameObject::Create("Mover");
        mover->AddComponent<Rigidbody>()->SetKinematic(true);
        mover->AddComponent<EventLog>(&log, "mover");
        moverShape = GameObject::Create("MoverShape", mover);
        moverShape->AddComponent<BoxCollider>()->size = Vec3(0.5f);
        Place(-3.02f);
    }
    void Place(float x) { mover->transform().SetPosition(Vec3(x, 0.5f, 0)); }
    // Sweeps the mover 0.1 m per fixed step along x.
    void Sweep(int steps, float fromX) {
        for (int k = 0; k < steps; ++k) {
            Place(fromX + 0.1f * float(k));
            world.Steps(1);
        }
    }
};

TEST_F(TriggerTest, SweepRaisesEnterStayEveryStepAndExitOnBothSides) {
    Sweep(61, -3.02f);  // centre from -3.02 to 2.98; overlapping while |x| < 0.75: steps 24 to 38
    for (std::string side : {"volume", "mover"}) {
        EXPECT_EQ(Count(log, side + ".Enter:"), 1) << side;
        EXPECT_EQ(Count(log, side + ".Stay:"), 14) << side;
        EXPECT_EQ(Count(log, side + ".Exit:"), 1) << side;
    }
    // Each side hears about the other collider's own object; the order is enter, stays, exit.
    std::vector<std::string> volumeLog;
    for (auto& s : log)
        if (s.rfind("volume.", 0) == 0) volumeLog.push_back(s);
    ASSERT_EQ(volumeLog.size(), 16u);
    EXPECT_EQ(volumeLog.front(), "volume.Enter:MoverShape@24");
    EXPECT_EQ(volumeLog[1], "volume.Stay:MoverShape@25");
    EXPECT_EQ(volumeLog.back(), "volume.Exit:MoverShape@39");
    EXPECT_EQ(Count(log, "mover.Enter:Volume"), 1);
    EXPECT_EQ(Count(log, "volume.Enter:Ground"), 0);
}

TEST_F(TriggerTest, SwitchedOffVolumeRaisesNothingAndReentersWhenOn) {
    Sweep(25, -3.02f);  // inside now (x = -0.62)
    ASSERT_EQ(Count(log, "volume.Enter:"), 1);
    log.clear();
    volume->GetComponent<BoxCollider>()->SetEnabled(false);
    Sweep(10, -0.52f);  // through and out while off
    Sweep(10, 0.48f);
    EXPECT_TRUE(log.empty()) << log.front();
    // Back inside and switched on: a fresh enter, no exit for the time it was off.
    Place(0.0f);
    world.Steps(1);
    volume->GetComponent<BoxCollider>()->SetEnabled(true);
    world.Steps(2);
    EXPECT_EQ(Count(log, "volume.Enter:"), 1);
    EXPECT_EQ(Count(log, "volume.Stay:"), 1);
    EXPECT_EQ(Count(log, "volume.Exit:"), 0);
    // Deactivating the mover's object also ends the overlap silently.
    log.clear();
    mover->SetActive(false);
    world.Steps(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TriggerTest, HandlerThatSwitchesTheVolumeOffOrDestroysItStopsFurtherEvents) {
    auto* handler = volume->GetComponent<EventLog>();
    handler->onEnter = [this](Collider&) { volume->GetComponent<BoxCollider>()->SetEnabled(false); };
    Sweep(61, -3.02f);
    EXPECT_EQ(Count(log, "volume.Enter:"), 1);
    EXPECT_EQ(Count(log, "volume."), 1);
    EXPECT_EQ(Count(log, "mover.Enter:"), 1);
    EXPECT_EQ(Count(log, "mover."), 1);

    log.clear();
    volume->GetComponent<BoxCollider>()->SetEnabled(true);
    handler->onEnter = [this](Collider&) { GameObject::Destroy(volume); };
    Sweep(61, -3.02f);
    EXPECT_EQ(Count(log, "volume."), 1);
    EXPECT_EQ(Count(log, "mover."), 1);
}

// Where the bounds overlap but the shapes do not (or only just do), the shapes decide: a turned box
// near a cube's corner, a box beside a sphere's bounds, and boxes a centimetre apart inside each other's
// padded broadphase bounds.
TEST_F(TriggerTest, ShapesNotTheirBoundsDecideWhetherABodyIsInside) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition(Vec3(10, 0.5f, 0));
    auto* sphere = ball->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.5f;
    ball->AddComponent<EventLog>(&log, "ball");
    struct Case {
        const char* what;
        Vec3 at;
        float yaw;
        const char* hears;  // the trigger expected to raise Enter, or none
    };
    const Case cases[] = {
        {"turned box off the cube's corner", Vec3(0.8f, 0.5f, 0.8f), 45, nullptr},
        {"turned box into the cube's corner", Vec3(0.65f, 0.5f, 0.65f), 45, "volume"},
        {"box 1 cm beside the cube", Vec3(0.76f, 0.5f, 0), 0, nullptr},
        {"box 1 cm into the cube", Vec3(0.74f, 0.5f, 0), 0, "volume"},
        {"box corner off the sphere", Vec3(10.65f, 0.5f, 0.65f), 0, nullptr},
        {"box corner in the sphere", Vec3(10.55f, 0.5f, 0.55f), 0, "ball"},
        {"box face deep in the sphere", Vec3(10.7f, 0.5f, 0), 0, "ball"},
    };
    for (const Case& c : cases) {
        mover->transform().SetPositionAndRotation(Vec3(5, 0.5f, 5), Quat(1, 0, 0, 0));
        world.Steps(2);
        log.clear();
        mover->transform().SetPositionAndRotation(c.at, math::Euler(0, c.yaw, 0));
        world.Steps(1);
        EXPECT_EQ(Count(log, "volume.Enter:MoverShape"), c.hears && std::string(c.hears) == "volume")
            << c.what;
        EXPECT_EQ(Count(log, "ball.Enter:MoverShape"), c.hears && std::string(c.hears) == "ball") << c.what;
    }
}

// A volume moved by code (itself or through its parent), or a solid block switched to a trigger, meets
// the parked mover where they now are at the next step, and lets go of it once moved away again.
TEST_F(TriggerTest, AVolumeMovedOrSwitchedToATriggerMeetsTheMoverWhereItNowIs) {
    Place(6.0f);
    GameObject* holder = GameObject::Create("Holder");
    volume->transform().SetParent(&holder->transform(), true);
    GameObject* block = GameObject::Create("Block");
    block->transform().SetPosition(Vec3(6, 0.5f, 0));
    auto* blockBox = block->AddComponent<BoxCollider>();
    block->AddComponent<EventLog>(&log, "block");
    world.Steps(2);
    ASSERT_TRUE(log.empty()) << log.front();
    auto moveVolume = [&](float x) { return [&, x] { volume->transform().SetPosition(Vec3(x, 0.5f, 0)); }; };
    auto moveHolder = [&](float x) { return [&, x] { holder->transform().SetPosition(Vec3(x, 0, 0)); }; };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* heard;  // the one event the step raises on the trigger's side, or none
    };
    const Case cases[] = {
        {"volume moved onto the mover", moveVolume(6), "volume.Enter:MoverShape"},
        {"volume kept there", [] {}, "volume.Stay:MoverShape"},
        {"volume moved away", moveVolume(0), "volume.Exit:MoverShape"},
        {"holder moved under the mover", moveHolder(6), "volume.Enter:MoverShape"},
        {"holder moved back", moveHolder(0), "volume.Exit:MoverShape"},
        {"solid block switched to a trigger", [&] { blockBox->isTrigger = true; }, "block.Enter:MoverShape"},
        {"holder moved with nothing there", moveHolder(-20), "block.Stay:MoverShape"},
    };
    for (const Case& c : cases) {
        log.clear();
        c.act();
        world.Steps(1);
        int heard = 0;
        for (const std::string& s : log)
            if (s.rfind("volume.", 0) == 0 || s.rfind("block.", 0) == 0)
                heard += s.find(c.heard) == 0 ? 1 : 100;
        EXPECT_EQ(heard, 1) << c.what << ": " << (log.empty() ? "nothing" : log.front());
    }
}

TEST(CollisionTest, DroppedBoxHitsTheGroundOnceOnBothSides) {
    std::vector<std::string> log;
    World world(0.02);
    GameObject* ground = world.Ground();
    ground->AddComponent<EventLog>(&log, "ground");
    GameObject* crate = GameObject::Create("Crate");
    crate->transform().SetPosition(Vec3(0, 2, 0));
    crate->AddComponent<BoxCollider>();
    crate->AddComponent<Rigidbody>()->SetMass(20);
    struct Normal : Component {
        Vec3 normal{0};
        void OnCollisionEnter(Collision& c) override { normal = c.normal; }
    };
    auto* n = crate->AddComponent<Normal>();
    crate->AddComponent<EventLog>(&log, "crate");
    world.Seconds(2);
    EXPECT_EQ(Count(log, "crate.Hit:Ground"), 1);
    EXPECT_EQ(Count(log, "ground.Hit:Crate"), 1);
    EXPECT_GT(n->normal.y, 0.9f);  // points at the receiver: up, out of the ground
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

TEST(CastTest, LayerMaskSelectsHitsAndTriggersAreNeverHit) {
    World world(0.02);
    auto box = [](const char* name, float z, int layer, bool trigger) {
        GameObject* g = GameObject::Create(name);
        g->layer = layer;
        g->transform().SetPosition(Vec3(0, 0, z));
        g->AddComponent<BoxCollider>()->isTrigger = trigger;
        return g;
    };
    box("Zone", 2, 0, true);
    box("Near", 5, 0, false);
    box("Far", 10, 8, false);
    struct Case {
        int mask;
        const char* hit;
        float distance;
    } cases[] = {{kAllLayers, "Near", 4.5f}, {1 << 8, "Far", 9.5f}, {1 << 3, nullptr, 0}};
    for (auto& c : cases) {
        RaycastHit hit;
        bool found = Physics::Raycast(Vec3(0), Vec3(0, 0, 1), &hit, 100, c.mask);
        ASSERT_EQ(found, c.hit != nullptr) << c.mask;
        if (!found) continue;
        EXPECT_EQ(hit.gameObject()->name, c.hit);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    }
    EXPECT_FALSE(Physics::Linecast(Vec3(0), Vec3(0, 0, 4.4f)));
    EXPECT_TRUE(Physics::Linecast(Vec3(0), Vec3(0, 0, 4.6f)));
    auto all = Physics::RaycastAll(Vec3(0), Vec3(0, 0, 1), 100);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject()->name, "Near");
}

// A cast that looks past a body (the chase camera past its own car): the body's two colliders, one the
// ray starts inside, are passed over and the nearest other solid is hit; nothing else is ignored.
TEST(CastTest, ACastPastABodyHitsTheNearestSolidThatIsNotOnIt) {
    World world(0.02);
    GameObject* car = GameObject::Create("Car");
    auto* body = car->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    car->AddComponent<BoxCollider>()->size = Vec3(2, 2, 4);
    GameObject* boot = GameObject::Create("Boot", car);
    boot->transform().SetLocalPosition(Vec3(0, 0, 3));
    boot->AddComponent<BoxCollider>();
    for (float z : {8.0f, 6.0f}) {
        GameObject* wall = GameObject::Create("Wall" + std::to_string(int(z)));
        wall->transform().SetPosition(Vec3(0, 0, z));
        wall->AddComponent<BoxCollider>();
    }
    world.Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::RaycastPast(body, Vec3(0), Vec3(0, 0, 1), &hit, 20));
    EXPECT_EQ(hit.gameObject()->name, "Wall6");
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    ASSERT_TRUE(Physics::RaycastPast(nullptr, Vec3(0), Vec3(0, 0, 1), &hit, 20));
    EXPECT_EQ(hit.gameObject()->name, "Boot");
    EXPECT_FALSE(Physics::RaycastPast(body, Vec3(0), Vec3(0, 0, 1), &hit, 5.4f));
}

}  // namespace
