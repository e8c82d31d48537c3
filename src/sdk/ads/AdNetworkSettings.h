#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "sdk/ads/AdTypes.h"

namespace sdk::ads {

// How one local test network behaves. The defaults fill every request.
struct NetworkBehaviour {
    double fillRate = 1.0;                         // chance that a load succeeds
    std::map<std::string, double> formatFillRate;  // per-format override, keyed by FormatKey
    double loadLatency = 0.5;                      // seconds of real time until a load answers
    double initLatency = 0.2;                      // seconds until initialisation completes
    bool initThrows = false;                       // initialisation raises instead of completing
    double displayFailRate = 0.0;                  // chance that showing a ready ad fails
    std::string failureCode = "NoFill";            // error reported by a load that does not fill
    double rewardedSeconds = 5.0;                  // rewarded countdown; the reward is earned at 0
    double interstitialCloseDelay = 2.0;           // close button of interstitials appears after this
    double bannerRefreshSeconds = 30.0;            // the network's own retry of a failed banner
    bool duplicateRewardEvent = false;             // deliver the earned-reward event twice
    double revenuePerImpression = 0.002;           // in dollars

    double FillFor(AdFormat format) const;
};

// The settings file of the local networks ("ad_networks.json" in the data folder).
struct AdNetworkSettings {
    uint32_t seed = 1;
    NetworkBehaviour mediation;
    NetworkBehaviour direct;

    static constexpr const char* kFileName = "ad_networks.json";
    // A missing file gives the defaults; a malformed one gives the defaults and logs why.
    static AdNetworkSettings Load(const std::string& path);
    static AdNetworkSettings FromJsonText(const std::string& text, std::string* error);
};

// Deterministic draws for one network, so a seed reproduces every fill and failure.
class NetworkDice {
public:
    void Seed(uint32_t seed) { rng_.seed(seed); }
    // True with the given probability; 1 always hits, 0 never does.
    bool Roll(double probability);
    int Pick(int count);

private:
    std::mt19937 rng_{1};
};

}  // namespace sdk::ads
