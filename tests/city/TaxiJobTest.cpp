/*
 * Plays a taxi job from the marker's offer to the fare, along with a city reload in mid-job and a
 * marker index that names no job. The car is put in place and rolled into each spot, since the
 * markers and bays react to a car entering their volume. A job goes in a fixed order: accept,
 * start, fill the gauge at the pickup, wait for the passenger, drive to the drop-off, continue.
 * Its state is read from the city handler and from TaxiMission_Handler::instance, which is set
 * once a job has started.
 */
#include "CityJobsFixture.h"
#include "city/taxi/MissionTrigger.h"
#include "city/taxi/ParkingPoint.h"
#include "city/taxi/TaxiMission_Handler.h"
#include "city/taxi/TaxiMissions_Parent.h"
#include "city/taxi/Taxi_Girl.h"
#include "city/traffic/NavigationAgent.h"
#include "platform/vehicle/VehicleCamera.h"

using namespace platform;

namespace {
// Takes the parents into account, so a panel left on under a hidden parent counts as not shown.
bool Shown(const Ref<GameObject>& go) {
    return go && go->activeInHierarchy();
}
}  // namespace

// Adds ways to park the car and take a job on top of the shared job fixture. They lean on its
// Approach, which leaves a HoldSpeed on the car that keeps it rolling until it is told otherwise.
class TaxiJobTest : public CityJobsTest {
protected:
    // Rolls the car into a spot and stops it there, so the spot's volume sees it arrive.
    void ParkAt(const Ref<GameObject>& spot) {
        RollTo(spot->transform().position(), spot->transform().eulerAngles().y);
    }
    // Leaves whatever volume the car is in by moving it to a stretch of road away from the spots
    // used here.
    void ParkAway() { RollTo(Vec3(-150, 0, 80), 90); }
    void RollTo(const Vec3& at, float heading) {
        // 5.4 km/h is 1.5 m/s, so from 1.5 m back one second brings the car onto the spot. Setting
        // the held speed to 0 then stops it there, and three frames let the volume and the panels
        // respond.
        GameObject* car = Approach(at, heading, 1.5f, 5.4f);
        host->StepSeconds(1);
        car->GetComponent<HoldSpeed>()->kmh = 0;
        host->StepFrames(3);
    }
    // Marker 0 offered, accepted and started.
    TaxiMission_Handler* TakeJob() {
        Drive();
        ParkAt(Ref<GameObject>(host->Find("MissionTrigger_0")));
        // A function that returns a value cannot use the ASSERT macros, so failures here are only
        // recorded. The caller has to check the returned job for null.
        EXPECT_TRUE(Shown(city()->TaxiMissionStartPanel));
        EXPECT_TRUE(host->Click("TaxiAccept_Btn"));
        EXPECT_TRUE(host->Click("TaxiStart_Btn"));
        return TaxiMission_Handler::instance;
    }
    // Runs from 0 for empty to 1 for full, and is shared by the pickup bay of whichever job is
    // running.
    float Fill() const { return city()->ParkingImage->fillAmount; }
};

TEST_F(TaxiJobTest, AMarkerOffersItsJobAndAcceptingClearsTheCity) {
    Drive();
    auto markers = host->engine().FindObjectsOfType<MissionTrigger>();
    ASSERT_GE(markers.size(), 6u);
    ParkAt(Ref<GameObject>(host->Find("MissionTrigger_2")));
    EXPECT_TRUE(Shown(city()->TaxiMissionStartPanel));
    EXPECT_EQ(city()->MissionTriggerIndex, 2);
    ParkAway();
    EXPECT_FALSE(Shown(city()->TaxiMissionStartPanel));  // leaving the marker withdraws the offer

    ParkAt(Ref<GameObject>(host->Find("MissionTrigger_2")));
    host->StepSeconds(5);  // the traffic container is found by now
    ASSERT_TRUE(host->Click("TaxiAccept_Btn"));
    EXPECT_TRUE(city()->TaxiMissionActive);
    EXPECT_TRUE(city()->isMissionActive);
    EXPECT_TRUE(Shown(city()->TaxiInstructionPanel));
    // Other markers and the levels are put away when the job is accepted, before it has started,
    // so no second offer can come up during it.
    EXPECT_FALSE(Shown(city()->MissionTriggers));
    EXPECT_FALSE(Shown(city()->gameplaylevels));
    ASSERT_TRUE(host->Click("TaxiStart_Btn"));
    EXPECT_FALSE(Shown(city()->TaxiInstructionPanel));
    ASSERT_TRUE(TaxiMission_Handler::instance);
    EXPECT_EQ(TaxiMission_Handler::instance->gameObject()->name, "TaxiMission_2");
    // Only one of the two points shows at a time: the drop-off stays hidden until the passenger is
    // aboard.
    EXPECT_TRUE(Shown(TaxiMission_Handler::instance->PickupPoint));
    EXPECT_FALSE(Shown(TaxiMission_Handler::instance->DropoutPoint));
}

TEST_F(TaxiJobTest, PickUpDriveAndDropOffPaysTheFareOnce) {
    TaxiMission_Handler* job = TakeJob();
    ASSERT_TRUE(job);
    Taxi_Girl& girl = *job->taxi_girl;
    // Driving through her before the gauge is full does not take her on.
    Approach(girl.transform().position(), 90, 6, 15);
    host->StepSeconds(1);
    EXPECT_FALSE(girl.boarded());

    // Into the bay to 80 %, out, and back: the gauge starts again from 0.
    ParkAt(job->PickupPoint);
    // Stopping short of full matters: a full gauge would hold the car and begin the boarding.
    ASSERT_TRUE(host->RunUntil([&] { return Fill() >= 0.8f; }, 15));
    ParkAway();
    EXPECT_EQ(Fill(), 0);
    EXPECT_FALSE(city()->ParkingImage->gameObject()->activeSelf());
    Approach(job->PickupPoint->transform().position(), job->PickupPoint->transform().eulerAngles().y, 1.5f,
             5.4f);
    ASSERT_TRUE(host->RunUntil([&] { return city()->ParkingImage->gameObject()->activeSelf(); }, 2));
    // The wait looks once a frame and a frame may hold more than one physics step, so up to two
    // steps of filling are allowed. A gauge that had kept its 80 % would be far above that.
    EXPECT_LE(Fill(), 2 * ParkingPoint::kFillPerStep);
    EXPECT_TRUE(city()->ParkingAudio->isPlaying());
    ParkAt(job->PickupPoint);

    // Full: the car is held, the controls go, she walks over and gets in.
    ASSERT_TRUE(host->RunUntil([&] { return !Shown(job->PickupPoint); }, 15));
    auto* body = city()->currentPlayer->GetComponent<Rigidbody>();
    // A kinematic body is not moved by forces, so the car stays put while she walks to it. It is
    // released when she has boarded.
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(Shown(city()->MobileControls));
    EXPECT_TRUE(girl.animator->GetBool("CanWalk"));
    ASSERT_TRUE(host->RunUntil([&] { return girl.boarded(); }, 15));
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(Shown(city()->MobileControls));
    ASSERT_TRUE(Shown(job->DropoutPoint));

    // The read-out counts down as the car nears the drop-off.
    host->StepFrames(1);
    const Vec3 drop = job->DropoutPoint->transform().position();
    // A speed of 0 places the car 60 m short of the drop-off and keeps it there, so the distance
    // can be read as an exact figure.
    Approach(drop, 90, 60, 0);
    host->StepFrames(2);
    EXPECT_EQ(host->TextOf("TaxiCheckPointDestination").value_or(""), "Distance: 60M");
    EXPECT_TRUE(Shown(city()->TaxiDestination_BG));
    Approach(drop, 90, 25.7f, 0);
    host->StepFrames(2);
    // 25.7 reads as 25, so the distance is cut to whole metres and not rounded.
    EXPECT_EQ(host->TextOf("TaxiCheckPointDestination").value_or(""), "Distance: 25M");
    EXPECT_EQ(host->TextOf("Distance").value_or(""), "Distance = 25M");

    // Read just before arrival, so the difference below is the fare alone.
    const int before = Cash();
    ParkAt(job->DropoutPoint);
    EXPECT_EQ(Cash(), before + 100);
    EXPECT_TRUE(Shown(city()->TaxiMissionCompletePanel));
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(city()->PlayerCamera->mode(), VehicleCamera::Mode::Cinematic);
    // This count goes up at the drop-off, while the job's own mark, checked further down, is
    // looked for after CONTINUE.
    EXPECT_EQ(host->PrefInt(ProfileKeys::TaxiMissionCompleted), 1);
    host->StepSeconds(2.5);
    EXPECT_TRUE(city()->MissionComplete->isPlaying());
    // Out of the volume and in again while the panel shows: the fare is paid once.
    body->SetKinematic(false);
    ParkAway();
    ParkAt(job->DropoutPoint);
    EXPECT_EQ(Cash(), before + 100);

    ASSERT_TRUE(host->Click("TaxiContinue_Btn"));
    EXPECT_EQ(host->PrefInt("TaxiMission_0"), 1);
    EXPECT_FALSE(Shown(Ref<GameObject>(job->gameObject())));
    EXPECT_FALSE(Shown(city()->TaxiDestination_BG));
    EXPECT_FALSE(city()->TaxiMissionActive);
    EXPECT_FALSE(city()->isMissionActive);
    EXPECT_TRUE(Shown(city()->MobileControls));
    EXPECT_EQ(city()->PlayerCamera->mode(), VehicleCamera::Mode::Chase);
    // The marker used stays gone; the others are back.
    EXPECT_FALSE(host->IsActive("MissionTrigger_0"));
    // The number after the check names the marker that failed.
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(host->IsActive("MissionTrigger_" + std::to_string(i))) << i;
    EXPECT_TRUE(Shown(city()->gameplaylevels));
}

TEST_F(TaxiJobTest, ARestartZoneDuringAJobReloadsTheCity) {
    ASSERT_TRUE(TakeJob());
    // The old handler has to be seen to go, because the city before the reload would meet the rest
    // of the condition already.
    Ref<Gameplay_Handler> first(city());
    city()->currentPlayer->transform().SetPosition(Vec3(0, -6, 400));
    ASSERT_TRUE(host->RunUntil([&] { return !first && city() && city()->currentPlayer; }, 30));
    EXPECT_FALSE(city()->TaxiMissionActive);
    // The job was never finished, so its marker is on offer again in the new city.
    EXPECT_TRUE(host->IsActive("MissionTrigger_0"));
    // Either outcome will do: no job handler at all, or one whose object is switched off.
    EXPECT_FALSE(TaxiMission_Handler::instance &&
                 TaxiMission_Handler::instance->gameObject()->activeInHierarchy());
}

TEST_F(TaxiJobTest, AMarkerNamingNoJobLogsAndStartsNothing) {
    Drive();
    // A marker normally sets this index when the car enters it. Writing 42 by hand reaches the
    // failure without a broken marker in the city.
    city()->MissionTriggerIndex = 42;
    host->log().Clear();
    city()->Start_TaxiMission();
    EXPECT_TRUE(host->log().Contains(LogLevel::Error, "no taxi mission at index 42"));
    // The handler must still be empty, which shows that the bad index stopped the start before any
    // job was switched on.
    EXPECT_FALSE(TaxiMission_Handler::instance);
}
