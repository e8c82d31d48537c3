#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Event.h"

namespace sdk::remoteconfig {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;

enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

struct ConfigResponse {
    ConfigOrigin requestOrigin = ConfigOrigin::Default;
};

// The remote-configuration service stand-in: the "service" is a JSON object in a file of the data folder
// ({"assignmentId": "...", "settings": {key: value}} or a flat {key: value}). A good answer is also kept
// as a cache; when the file is missing the cache answers, and with neither the defaults do. The shipped
// answer (when set) fills in every key the answer leaves out. Answers arrive on the main loop.
class RemoteConfigService {
public:
    static constexpr const char* kFileName = "remote_config.json";
    static constexpr const char* kCacheFileName = "remote_config.cache.json";

    static void SetSourceFile(const std::string& path);  // empty: the data folder's kFileName
    // The service's own shipped answer, under every other: keys the file or cache leave out take its values.
    static void SetShippedFile(const std::string& path);
    static void InitializeServices(std::function<void(bool ok)> done);
    static bool IsSignedIn();
    static void SignInAnonymously(std::function<void(bool ok)> done);
    static Event<const ConfigResponse&>& FetchCompleted();
    static void FetchConfigs(const nlohmann::json& userAttributes, const nlohmann::json& appAttributes);

    // Typed reads of the last answer; a missing key or a value of another type gives the default.
    static bool GetBool(const std::string& key, bool defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static bool HasKey(const std::string& key);
    static std::string assignmentId();

    // Parses a configuration document; false (with the reason) when it is not one.
    static bool ParseDocument(const std::string& text, nlohmann::json& settings, std::string& assignmentId,
                              std::string& why);

    // Makes the next InitializeServices, SignInAnonymously or FetchConfigs fail (an unreachable service).
    static void SetFailure(bool initialise, bool signIn, bool fetch);
    static void Reset();
};

}  // namespace sdk::remoteconfig
