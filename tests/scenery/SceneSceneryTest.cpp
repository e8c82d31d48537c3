#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "city/CityFixture.h"
#include "missions/CourseBuilder.h"
#include "missions/StuntsFixture.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/vehicle/VehicleController.h"
#include "scenery/FC_Exhaust.h"
#include "scenery/ImageLookAt.h"
#include "scenery/RotatingBillboardScript.h"
#include "scenery/Scroll_Texture.h"

using namespace platform;

namespace {

class SceneSceneryTest : public StuntsTest {
protected:
    // The stored object, inactive ones too.
    GameObject* Any(const std::string& path) { return host->FindAny(path); }
    static VehicleController* Controller(GameObject* car) {
        return car ? car->GetComponent<VehicleController>() : nullptr;
    }
};

TEST_F(SceneSceneryTest, TheMenuBackdropTurnsItsBillboardAndItsSignStaysPutSilently) {
    Boot();
    GameObject* backdrop = host->Find("MenuBackdrop");
    ASSERT_NE(backdrop, nullptr) << "the environment loader did not create the backdrop";
    auto* board = backdrop->GetComponentInChildren<RotatingBillboardScript>();
    ASSERT_NE(board, nullptr);
    GameObject* sign = host->Find("MenuBackdrop/TurningSign/Board");
    ASSERT_NE(sign, nullptr);
    const Quat before = sign->transform().rotation();
    host->log().Clear();
    host->StepSeconds(6);
    // No session, no car: the sign does nothing and says nothing.
    EXPECT_EQ(host->log().Count("ImageLookAt"), 0);
    EXPECT_NEAR(std::fabs(glm::dot(sign->transform().rotation(), before)), 1.0f, 1e-6f);
    EXPECT_GT(board->AdvertisementParts.front()->transform().localEulerAngles().y, 1.0f);
}

TEST_F(SceneSceneryTest, TheCourseSignLooksAlongTheCarsHeading) {
    ASSERT_TRUE(StartLevel(false, 0));
    host->engine().SetFramesDrawn(true);  // the sign turns for the picture
    auto* sign = ImageLookAt::instance;
    ASSERT_NE(sign, nullptr);
    // Turn the car and let the sign follow it.
    car()->transform().SetRotation(math::Euler(0, 65, 0));
    host->StepFrames(3);
    const Vec3 signForward = sign->transform().forward(), carForward = car()->transform().forward();
    EXPECT_NEAR(glm::dot(signForward, carForward), 1.0f, 1e-3f);
    // The session's first frames had no car yet: said once, not every frame.
    EXPECT_LE(host->log().Count("ImageLookAt: the session has no player car yet"), 1);
}

TEST_F(SceneSceneryTest, TheFieldUnderTheCourseCastsNoShadowTheRoadOnItDoes) {
    ASSERT_TRUE(StartLevel(false, 3));
    // The road stands well above the field and shadows it; the field has nothing under it to shadow.
    const MaterialPtr grass = CourseBuilder::SharedMaterial("grass"),
                      road = CourseBuilder::SharedMaterial("road");
    int fields = 0, roads = 0;
    for (MeshRenderer* r : host->engine().FindObjectsOfType<MeshRenderer>()) {
        if (r->material() == grass) {
            ++fields;
            EXPECT_FALSE(r->castShadows) << r->gameObject()->name;
        }
        if (r->material() == road) {
            ++roads;
            EXPECT_TRUE(r->castShadows) << r->gameObject()->name;
        }
    }
    EXPECT_EQ(fields, 1);
    EXPECT_GT(roads, 0);
}

TEST_F(SceneSceneryTest, ASignWhoseSessionHasNoCarWaitsWithoutCrashing) {
    ASSERT_TRUE(StartLevel(false, 0));
    auto* sign = ImageLookAt::instance;
    ASSERT_NE(sign, nullptr);
    sign->player.reset();
    GameObject::Destroy(car());
    host->StepFrames(2);
    ASSERT_EQ(mm()->currentPlayer.get(), nullptr);
    const Quat before = sign->transform().rotation();
    host->StepFrames(30);
    EXPECT_NEAR(std::fabs(glm::dot(sign->transform().rotation(), before)), 1.0f, 1e-6f);
    // Said once for the whole session (its first frames may have said it already), not every frame.
    EXPECT_EQ(host->log().Count("ImageLookAt: the session has no player car yet"), 1);
}

TEST_F(SceneSceneryTest, TheExhaustFlameNeverBurnsWithTheEngineOff) {
    ASSERT_TRUE(StartLevel(false, 0));
    VehicleController* controller = Controller(car());
    ASSERT_NE(controller, nullptr);
    ASSERT_FALSE(controller->engineRunning());  // the level waits for the start button
    controller->inputSource = [] {
        VehicleInput in;
        in.boost = 1;
        return in;
    };
    GameObject* flame = Any("BoostFlame");
    ASSERT_NE(flame, nullptr);
    for (int i = 0; i < 60; ++i) {
        host->StepFrames(1);
        ASSERT_FALSE(flame->activeSelf()) << "frame " << i;
    }
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    host->StepFrames(3);
    EXPECT_TRUE(flame->activeSelf());  // the same boost with the engine running
    controller->inputSource = [] { return VehicleInput{}; };
    host->StepFrames(3);
    EXPECT_FALSE(flame->activeSelf());
}

TEST_F(SceneSceneryTest, TheExhaustPreviewLightsTheFlameOfARunningCar) {
    ASSERT_TRUE(StartLevel(false, 0));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    GameObject* flame = Any("BoostFlame");
    ASSERT_NE(VehicleExhaust::instance, nullptr);
    VehicleExhaust::instance->previewFlame = true;
    host->StepFrames(2);
    EXPECT_TRUE(flame->activeSelf());
    VehicleExhaust::instance->previewFlame = false;
    host->StepFrames(2);
    EXPECT_FALSE(flame->activeSelf());
}

TEST_F(SceneSceneryTest, ACarWithoutItsExhaustComponentLogsAndStillBoostsItsFlame) {
    ASSERT_TRUE(StartLevel(false, 0));
    ASSERT_TRUE(host->Click("EngineStart_Btn"));
    GameObject* exhaustObject = Any("Exhaust");
    ASSERT_NE(exhaustObject, nullptr);
    // A fresh exhaust object after the car's exhaust component is gone.
    GameObject::Destroy(car()->GetComponent<VehicleExhaust>());
    GameObject::Destroy(exhaustObject->GetComponent<FC_Exhaust>());
    host->StepFrames(1);
    ASSERT_EQ(VehicleExhaust::instance, nullptr);
    auto* fc = exhaustObject->AddComponent<FC_Exhaust>();
    fc->FlameParent = Any("BoostFlame");
    host->log().Clear();
    Controller(car())->inputSource = [] {
        VehicleInput in;
        in.boost = 1;
        return in;
    };
    host->StepFrames(3);
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "FC_Exhaust: no vehicle exhaust"));
    EXPECT_TRUE(Any("BoostFlame")->activeSelf());
}

TEST_F(SceneSceneryTest, AnExhaustWithoutACarLogsAndKeepsItsFlameOut) {
    host = std::make_unique<testing_support::GameHost>(testing_support::GameHost::EngineOnly());
    GameObject* flame = GameObject::Create("Flame");
    auto* fc = GameObject::Create("Exhaust")->AddComponent<FC_Exhaust>();
    fc->FlameParent = flame;
    host->StepFrames(3);
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "FC_Exhaust: no vehicle controller"));
    EXPECT_FALSE(flame->activeSelf());
}

TEST_F(SceneSceneryTest, WaterUnderAMegaRampFlows) {
    ASSERT_TRUE(StartLevel(true, 0));
    host->engine().SetFramesDrawn(true);  // the water flows in the picture
    Scroll_Texture* scroll = Scroll_Texture::instance;
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->material, nullptr);
    EXPECT_NE(scroll->material->mainTexture(), nullptr);
    const Vec2 a = scroll->material->GetTextureOffset("_MainTex");
    host->StepSeconds(1);
    const Vec2 b = scroll->material->GetTextureOffset("_MainTex");
    EXPECT_GT(glm::length(b - a), 0.05f);
}

}  // namespace

namespace {

TEST(SceneryShowcaseTest, TheWelcomePanelOpensTheShowcaseWhoseButtonsLeaveIt) {
    testing_support::GameHost::Options o;
    o.firstScene = scenes::kSplash;  // a first run, as a player starts it: the welcome panel shows
    testing_support::GameHost host(o);
    ASSERT_TRUE(host.RunUntilScene(scenes::kMainMenu, 10));
    host.StepFrames(2);
    ASSERT_TRUE(host.Click("SceneryDemo_Btn"));
    ASSERT_TRUE(host.RunUntilScene(scenes::kDemo, 2));
    host.StepFrames(2);
    // The billboard names the order it turns in and moves on to the next after each turn.
    auto label = host.TextOf("SceneryShowcase/Billboard_Showcase/OrderLabel");
    ASSERT_TRUE(label.has_value());
    EXPECT_EQ(*label, "Left to right");
    host.StepSeconds(5);
    EXPECT_EQ(host.TextOf("SceneryShowcase/Billboard_Showcase/OrderLabel").value_or(""), "Right to left");

    ASSERT_TRUE(host.Click("CloseDemo_Btn"));
    EXPECT_TRUE(host.engine().quitRequested());
    // Straight back to the menu, no loading screen on the way.
    ASSERT_TRUE(host.Click("Next_Btn"));
    EXPECT_TRUE(host.RunUntilScene(scenes::kMainMenu, 0.1));
}

}  // namespace

namespace {

class CitySceneryTest : public CityTest {};

TEST_F(CitySceneryTest, TheBuildingSiteShowsOnlyWhileTheCarIsNearAndIsHeardOnlyOnIt) {
    ASSERT_TRUE(StartCity(false));
    GameObject* site = host->FindAny("City/Scenery/BuildingSite");
    GameObject* zone = host->FindAny("City/Scenery/ShowNear_BuildingSite");
    GameObject* sound = host->FindAny("City/Scenery/BuildingSiteSound");
    ASSERT_TRUE(site && zone && sound);
    EXPECT_FALSE(site->activeSelf());  // the car starts far off
    GameObject* car = city()->currentPlayer.get();
    auto* rb = car->GetComponent<Rigidbody>();
    auto place = [&](const Vec3& at) {
        car->transform().SetPosition(at);
        rb->SetVelocity(Vec3(0));
        host->StepFrames(4);
    };
    auto* audio = sound->GetComponent<AudioSource>();
    place(zone->transform().position() + Vec3(0, -4, 70));  // inside the zone, off the site
    EXPECT_TRUE(site->activeSelf());
    EXPECT_FALSE(audio->isPlaying());
    place(sound->transform().position() + Vec3(0, -3, 0));
    EXPECT_TRUE(audio->isPlaying());
    place(Vec3(0, 1, 0));  // back in the middle of the city
    EXPECT_FALSE(site->activeSelf());
    EXPECT_FALSE(audio->isPlaying());
}

}  // namespace
