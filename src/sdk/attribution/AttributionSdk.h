#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk::attribution {

struct ImpressionRecord {
    std::string adPlatform;
    std::string mediationPlatform;
    std::string adAppId;
    std::string adUnitId;
    int adType = 0;
    double ecpm = 0;
    std::string currency;
    bool rendered = false;
    std::vector<std::pair<std::string, std::variant<std::string, int>>> customProperties;
    std::string checkId;
};

struct SdkConfiguration {
    bool debugMode = false;
    bool logging = true;
    bool privacyFlags = false;  // every privacy and reporting switch, all off here
    double authorisationWaitInterval = 0;
    std::function<void(int errorCode, const std::map<std::string, std::string>* data)> onAttribution;
    std::function<void(int code)> onInitCompleted;
};

struct RemoteConfigSettings {
    bool enabled = false;
};

// The attribution SDK stand-in. Impressions go to a JSON-lines file of the data folder; the
// application key is held in memory only, never written or logged.
class AttributionSdk {
public:
    static constexpr const char* kFileName = "attribution.jsonl";
    static void PreInit(const std::string& appKey);
    // Completes on the main loop: the init callback, then the attribution callback.
    static void Init(const std::string& appKey, const SdkConfiguration& config,
                     const RemoteConfigSettings& remote);
    static bool IsInitialized();
    static void TrackAdImpression(const ImpressionRecord& record);
    static void SetOutputFile(const std::string& path);
    static std::string OutputFile();
    static void Reset();
};

}  // namespace sdk::attribution
