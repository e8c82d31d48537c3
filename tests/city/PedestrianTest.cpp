#include "CityFixture.h"
#include "city/CityActors.h"
#include "city/FemalePadestrian.h"
#include "city/MalePadestrian.h"
#include "city/RagdollConverter.h"
#include "platform/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {
// Holds the car at a steady speed along its heading, engine off, so the dashboard reads a known figure.
class Cruise : public Component {
public:
    float kmh = 0;
    void FixedUpdate() override {
        auto* rb = gameObject()->GetComponent<Rigidbody>();
        Vec3 v = transform().forward() * (kmh / 3.6f);
        if (rb) rb->SetVelocity(Vec3(v.x, rb->velocity().y, v.z));
    }
};

int CountNamed(Engine& engine, const std::string& name) {
    int n = 0;
    for (auto& o : engine.AllObjects()) n += o->IsAlive() && o->name == name;
    return n;
}
}  // namespace

class PedestrianTest : public CityTest {
protected:
    // The city with its own walkers and traffic away, and the car rolling along its lane.
    GameObject* CarAt(float kmh) {
        EXPECT_TRUE(StartCity(false));
        city()->PadestriansParent->SetActive(false);
        city()->TransficSpawner->SetActive(false);
        host->StepFrames(2);
        GameObject* car = city()->currentPlayer.get();
        car->AddComponent<Cruise>()->kmh = kmh;
        return car;
    }
    // A pedestrian standing `ahead` metres in front of the car.
    GameObject* PedestrianAhead(GameObject* car, float ahead) {
        GameObject* p = GameObject::Instantiate(people);
        p->transform().SetPosition(car->transform().position() + car->transform().forward() * ahead);
        return p;
    }
    // Men and women in turn, as the city's spawner places them.
    Template people = CityActors::PedestrianTemplate();
};

TEST_F(PedestrianTest, KnockedDownAtTwentyButNotAtNineteen) {
    struct Case {
        float kmh;
        bool knocked;
    };
    for (Case c : {Case{20.4f, true}, Case{19.6f, false}}) {
        SCOPED_TRACE(c.kmh);
        GameObject* car = CarAt(c.kmh);
        Ref<GameObject> walker(PedestrianAhead(car, 8));
        bool shouted = false;
        for (int i = 0; i < 180; ++i) {
            host->StepFrames(1);
            shouted = shouted || city()->StreetFx->isPlaying();
        }
        EXPECT_EQ(!walker, c.knocked);
        // Every collider of the car passes through the volume; the swap makes one body, not one each.
        EXPECT_EQ(CountNamed(host->engine(), "Ragdoll"), c.knocked ? 1 : 0);
        EXPECT_EQ(shouted, c.knocked);  // the same pass makes them shout
    }
}

TEST_F(PedestrianTest, ASecondShoutWhileTheFirstPlaysStaysSilent) {
    GameObject* car = CarAt(30);
    // The man first, the woman two metres on: she is reached a quarter of a second into his shout.
    GameObject* first = PedestrianAhead(car, 8);
    GameObject* second = PedestrianAhead(car, 10);
    second->GetComponent<RagdollConverter>()->SetEnabled(false);
    first->GetComponent<RagdollConverter>()->SetEnabled(false);
    auto* man = first->GetComponent<MalePadestrian>();
    auto* woman = second->GetComponent<FemalePadestrian>();
    ASSERT_TRUE(man && woman);
    AudioSource* fx = city()->StreetFx.get();
    AudioClipPtr shout;
    double last = 0;
    bool restarted = false;
    for (int i = 0; i < 90; ++i) {
        host->StepFrames(1);
        if (!fx->isPlaying()) continue;
        if (!shout) shout = fx->clip;
        restarted = restarted || fx->time() + 1e-9 < last || fx->clip != shout;
        last = fx->time();
    }
    EXPECT_GE(man->speed, 20);
    EXPECT_GE(woman->speed, 20);  // she heard the car coming
    ASSERT_TRUE(shout);
    EXPECT_FALSE(restarted);
    auto& men = city()->MenFx;
    EXPECT_NE(std::find(men.begin(), men.end(), shout), men.end());  // his shout, not hers
}
