#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace sdk::analytics {

using ParameterValue = std::variant<std::string, double, int64_t>;
struct Parameter {
    std::string name;
    ParameterValue value;
};

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
const char* StatusName(DependencyStatus status);

// The analytics SDK stand-in: each event becomes one JSON line ({"time", "event", "params"}) in a file
// of the data folder. Safe to call from any thread.
class AnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    // Where events go; empty: the data folder's kFileName.
    static void SetOutputFile(const std::string& path);
    static std::string OutputFile();
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    // Checks the SDK's dependencies on a worker thread and calls back there with the result.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onWorkerThread);
    // What the check reports (the stand-in has nothing to check).
    static void SetDependencyStatus(DependencyStatus status);
    // Joins the workers started so far.
    static void WaitForWorkers();
    static void Reset();
};

// The engine's own analytics service: custom events, written as JSON lines next to the SDK's.
class EngineAnalytics {
public:
    static constexpr const char* kFileName = "engine_analytics.jsonl";
    static void CustomData(const std::string& eventName);
};

}  // namespace sdk::analytics
