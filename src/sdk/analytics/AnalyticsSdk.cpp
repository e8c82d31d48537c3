/*
 * Writes analytics events as JSON lines and answers dependency checks on worker threads. LogEvent
 * builds a record, resolves the target path and appends one line under the mutex of the shared
 * AnalyticsState, so records from different threads do not interleave. EngineAnalytics shares that
 * mutex and the append helper but has its own file. The mutex is not recursive, so a method that
 * needs another locking method calls it before taking the lock.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/persist/AppendFile.h"

namespace sdk::analytics {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;
namespace {
struct AnalyticsState {
    std::mutex mutex;
    std::string file;
    DependencyStatus status = DependencyStatus::Available;
    std::vector<std::thread> workers;
    // Destroying a std::thread that is still joinable ends the process, so leftover workers are
    // joined here. The mutex is destroyed after this body, so a worker may still log meanwhile.
    ~AnalyticsState() {
        for (auto& t : workers)
            if (t.joinable()) t.join();
    }
};
AnalyticsState& S() {
    static AnalyticsState s;
    return s;
}

std::string DataFile(const char* name) {
    std::string dir = Engine::HasInstance() ? Engine::Get().dataDir() : std::string();
    return (std::filesystem::path(dir.empty() ? "." : dir) / name).string();
}

double Now() {
    return Engine::HasInstance() ? Engine::Get().realtimeSinceStartup() : 0.0;
}

void AppendLine(const std::string& path, const nlohmann::ordered_json& record) {
    std::string error;
    if (!platform::persist::AppendToFile(path, record.dump() + '\n', error))
        Log::Error("Analytics: cannot write the event file: " + error);
}
}  // namespace

const char* StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "UnavailableOther";
}

void AnalyticsSdk::SetOutputFile(const std::string& path) {
    std::lock_guard lock(S().mutex);
    S().file = path;
}

std::string AnalyticsSdk::OutputFile() {
    std::lock_guard lock(S().mutex);
    return S().file.empty() ? DataFile(kFileName) : S().file;
}

void AnalyticsSdk::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json record;
    record["time"] = Now();
    record["event"] = name;
    // Starts as an object so that an event without parameters writes {} and not null. A repeated
    // parameter name keeps the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    record["params"] = params;
    // Resolved before the lock below, because OutputFile takes the same mutex.
    const std::string path = OutputFile();
    std::lock_guard lock(S().mutex);
    AppendLine(path, record);
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onWorkerThread) {
    std::lock_guard lock(S().mutex);
    // Copied at the call: a later SetDependencyStatus does not change a check already started.
    const DependencyStatus status = S().status;
    S().workers.emplace_back([status, cb = std::move(onWorkerThread)] {
        if (cb) cb(status);
    });
}

void AnalyticsSdk::SetDependencyStatus(DependencyStatus status) {
    std::lock_guard lock(S().mutex);
    S().status = status;
}

void AnalyticsSdk::WaitForWorkers() {
    // The workers are moved out under the lock and joined without it, since a callback that logs
    // needs the mutex to finish. A callback must not call this, as it would join its own thread.
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(S().mutex);
        workers.swap(S().workers);
    }
    for (auto& t : workers)
        if (t.joinable()) t.join();
}

void AnalyticsSdk::Reset() {
    WaitForWorkers();
    std::lock_guard lock(S().mutex);
    S().file.clear();
    S().status = DependencyStatus::Available;
}

// Always writes to the data folder: SetOutputFile has no effect here.
void EngineAnalytics::CustomData(const std::string& eventName) {
    nlohmann::ordered_json record;
    record["time"] = Now();
    record["event"] = eventName;
    std::lock_guard lock(S().mutex);
    AppendLine(DataFile(kFileName), record);
}

}  // namespace sdk::analytics
