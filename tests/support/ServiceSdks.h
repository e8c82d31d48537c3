#pragma once

namespace testing_support {

// The local ad networks, analytics, attribution, remote configuration and watchdog keep process-wide
// state; tests that build the services object start and end with a clean slate.
void ResetServiceSdks();

// Waits for the analytics worker, then resets: the end-of-test form.
void FinishServiceSdks();

}  // namespace testing_support

namespace testing_support {

// Local test networks in the data folder that fill rewarded videos at the given rate and never fill
// interstitials, then the services object on test units over them; steps two seconds so the networks
// have started and answered their first loads. For fixtures that play rewarded videos.
class GameHost;
void ServeTestRewardedVideos(GameHost& host, double rewardedFill);

}  // namespace testing_support
