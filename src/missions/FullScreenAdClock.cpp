#include "missions/FullScreenAdClock.h"

#include "platform/Engine.h"
#include "sdk/ads/HouseAds.h"
#include "shell/LoadingManager.h"

using namespace platform;

void FullScreenAdClock::LateUpdate() {
    // After every Update of the frame: an advert opened this frame holds the clock from the next one.
    const bool leaving = LoadingManager::instance && LoadingManager::instance->isLoading();
    Time::SetClockHeld(!leaving && sdk::ads::HouseAds::IsFullScreenShowing());
}

void FullScreenAdClock::OnDisable() {
    Time::SetClockHeld(false);
}
