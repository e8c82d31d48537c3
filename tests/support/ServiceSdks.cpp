#include "support/ServiceSdks.h"

#include "platform/ads/DirectAds.h"
#include "platform/ads/HouseAds.h"
#include "platform/ads/MediationSdk.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/remoteconfig/RemoteConfigService.h"
#include "platform/sdk/MainLoopQueue.h"
#include "platform/watchdog/Watchdog.h"

namespace testing_support {

void ResetServiceSdks() {
    using namespace platform;
    sdk::MainLoopQueue::Clear();
    ads::MediationSdk::Reset();
    ads::DirectAds::Reset();
    ads::HouseAds::Reset();
    analytics::AnalyticsSdk::Reset();
    attribution::AttributionSdk::Reset();
    remoteconfig::RemoteConfigService::Reset();
    watchdog::Watchdog::Reset();
}

void FinishServiceSdks() {
    platform::watchdog::Watchdog::Reset();
    platform::analytics::AnalyticsSdk::WaitForWorkers();
    ResetServiceSdks();
}

}  // namespace testing_support
