/*
 * Boots the whole game on a data folder, opens the garage and lets tests press buttons and read
 * records. Construction order matters: SDK state is reset, the advert settings are written, the
 * game boots, and then the services object is replaced before the garage opens. Lookups that fail
 * mark the test as failed and return a blank record, so the test can carry on.
 */
#include "GarageHost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "garage/Data_Info_Handler.h"
#include "garage/VehicleDataManager.h"
#include "garage/VehicleSelection.h"
#include "sdk/MainLoopQueue.h"
#include "sdk/ads/AdNetworkSettings.h"
#include "sdk/ads/DirectAds.h"
#include "sdk/ads/HouseAds.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "sdk/watchdog/Watchdog.h"
#include "services/ServicesObject.h"
#include "support/ServiceSdks.h"

using namespace platform;
using testing_support::GameHost;

namespace {

// The boot's services object carries no ad units yet; the garage's videos need a network that serves
// them, so the run gets the full services object with test units.
void ServeVideos(GameHost& host) {
    // The old object is destroyed and a frame run before its replacement is built, so the two do
    // not overlap.
    if (GameObject* old = GameObject::Find("Services")) GameObject::Destroy(old);
    host.StepFrames(1);
    ServicesSettings s;
    s.MaxSdkKey = "test-sdk-key";
    s.Max_RewardedAdUnitId = "max-rewarded";
    s.Max_InterstitialAdUnitId = "max-inter";
    s.AdmobRewardedID = "direct-rewarded";
    s.AdmobInterstitialID = "direct-inter";
    BuildServicesObject(s);
    // Covers the 0.1 s start and 0.2 s load set in the advert settings file.
    host.StepSeconds(1);
}
}  // namespace

GarageHost::~GarageHost() {
    // The game goes first, while the state it uses still exists; left to the member destructors,
    // it would outlive the resets below.
    host_.reset();
    sdk::watchdog::Watchdog::Reset();
    sdk::analytics::AnalyticsSdk::WaitForWorkers();
    testing_support::ResetServiceSdks();
}

GarageHost::GarageHost(const Options& options) {
    testing_support::ResetServiceSdks();
    // A fresh folder is held by temp_ for the life of this object. A given folder belongs to the
    // caller, which lets a second host start from the same saves.
    if (options.dataDir.empty()) {
        temp_ = std::make_unique<testing_support::TempDir>();
        dataDir_ = temp_->str();
    } else {
        dataDir_ = options.dataDir;
    }
    const double fill = options.videosFill ? 1.0 : 0.0;
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // game boots. With videosFill false both networks get a fillRate of 0.
    std::ofstream(dataDir_ + "/" + sdk::ads::AdNetworkSettings::kFileName)
        << R"({"seed": 7, "mediation": {"loadLatency": 0.2, "initLatency": 0.1, "rewardedSeconds": 1, "fillRate": )"
        << fill
        << R"(}, "direct": {"loadLatency": 0.2, "initLatency": 0.1, "rewardedSeconds": 1, "fillRate": )"
        << fill << "}}";
    GameHost::Options o;
    o.dataDir = dataDir_;
    host_ = std::make_unique<GameHost>(o);
    // A constructor cannot use the ASSERT macros, so a failed boot is recorded and setup goes on.
    EXPECT_TRUE(host_->RunUntilScene("MainMenu", 30));
    ServeVideos(*host_);
    Press("Garage_Btn");
    host_->StepSeconds(1);
}

void GarageHost::Press(const std::string& name) {
    EXPECT_TRUE(host_->Click(name)) << "could not press " << name;
    host_->StepFrames(1);
}

void GarageHost::Wait(double seconds) {
    host_->StepSeconds(seconds);
}

void GarageHost::WatchVideo(const std::string& button) {
    Press(button);
    // The reward takes 1 second, so 1.5 leaves half a second to spare before the advert is closed.
    host_->StepSeconds(1.5);
    sdk::ads::HouseAds::CloseFullScreen();
    host_->StepFrames(2);
}

std::string GarageHost::Text(const std::string& name) {
    return host_->TextOf(name).value_or("<none>");
}

VehicleData& GarageHost::Current() {
    // Static because a reference to it is returned.
    static VehicleData none;
    if (!VehicleDataManager::instance || !VehicleDataManager::instance->data) {
        ADD_FAILURE() << "no car on show";
        return none;
    }
    return *VehicleDataManager::instance->data;
}

VehicleData& GarageHost::Record(int car) {
    static VehicleData none;
    VehicleSelection* vs = VehicleSelection::instance;
    // The checks run left to right: a negative index is rejected before it is cast to size_t, and
    // the slot is read only once the index is in range.
    if (!vs || car < 0 || car >= static_cast<int>(vs->Vehicles.size()) || !vs->Vehicles[size_t(car)]) {
        ADD_FAILURE() << "no showroom car " << car;
        return none;
    }
    auto* m = vs->Vehicles[size_t(car)]->GetComponent<VehicleDataManager>();
    if (!m || !m->data) {
        ADD_FAILURE() << "showroom car " << car << " has no record";
        return none;
    }
    return *m->data;
}

std::string GarageHost::VehicleFolder(int car) {
    return dataDir_ + "/" + Data_Info_Handler::instance->PathName + "/" + Record(car).name;
}

void GarageHost::BreakSaveFolder(int car) {
    const std::string folder = VehicleFolder(car);
    // The folder has to go first, as a file cannot be opened for writing where a folder stands.
    std::filesystem::remove_all(folder);
    std::ofstream(folder) << "not a folder";
}

void GarageHost::RepairSaveFolder(int car) {
    const std::string folder = VehicleFolder(car);
    // Removes the plain file, which would block creating the folder. The new folder starts empty,
    // so earlier saves do not come back.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}
